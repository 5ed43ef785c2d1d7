/*
 * Ties the sniper weapon to its shooting state by type alone.
 */
#include "arena/player/SniperStrategy.h"

#include "arena/player/PlayerShootSniperState.h"

namespace Game {

// Names only the type; no state is created here.
std::type_index SniperStrategy::GetShootStateType() const {
    return typeid(PlayerShootSniperState);
}

} // namespace Game
