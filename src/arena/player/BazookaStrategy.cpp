/*
 * Names the bazooka's shooting state by type, for the caller to switch to.
 */
#include "arena/player/BazookaStrategy.h"

#include "arena/player/PlayerShootBazookaState.h"

namespace Game {

std::type_index BazookaStrategy::GetShootStateType() const {
    return typeid(PlayerShootBazookaState);
}

} // namespace Game
