#pragma once
// The sniper rifle: a tap fires a burst of bullets (PlayerShootSniperState).
#include "arena/player/WeaponStrategy.h"

namespace Game {

class SniperStrategy final : public WeaponStrategy {
public:
    std::type_index GetShootStateType() const override;
    Game::WeaponType GetWeaponType() const override { return Game::WeaponType::Sniper; }
};

} // namespace Game
