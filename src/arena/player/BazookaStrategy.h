#pragma once
// The bazooka of the helicopter ending: a tap fires one rocket (PlayerShootBazookaState).
#include "arena/player/WeaponStrategy.h"

namespace Game {

class BazookaStrategy final : public WeaponStrategy {
public:
    std::type_index GetShootStateType() const override;
    Game::WeaponType GetWeaponType() const override { return Game::WeaponType::Bazooka; }
};

} // namespace Game
