#pragma once
// What the player's weapon makes of a tap: which shooting state the idle state switches to, and
// which weapon that is. The same idle state serves the sniper rifle (arena, mini-game) and the
// bazooka (the helicopter ending); the player holds one strategy at a time
// (PlayerController::WeaponStrategy), and whoever hands over a new one keeps the view's weapon and
// the model's item slot equal to it.
#include "game/manager/GameEnums.h"

#include <typeindex>

namespace Game {

class WeaponStrategy {
public:
    virtual ~WeaponStrategy() = default;

    virtual std::type_index GetShootStateType() const = 0;
    virtual Game::WeaponType GetWeaponType() const = 0;

protected:
    WeaponStrategy() = default;
};

} // namespace Game
