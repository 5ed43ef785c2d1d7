/*
 * Supplies the entry, exit and time check that the shooting states share. A derived Initialize
 * calls this one first and then sets its own _endTime, and the time check runs once the derived
 * state has subscribed it.
 */
#include "arena/player/PlayerShootState.h"

#include "arena/player/PlayerIdleState.h"
#include "arena/player/WeaponStrategy.h"
#include "arena/units/PlayerController.h"
#include "arena/units/UnitModel.h"
#include "arena/units/UnitView.h"
#include "platform/time/Clock.h"

namespace Game {

void PlayerShootState::Initialize() {
    _endTime = Engine::Clock::Current().Time() + 1.0f;
    const WeaponType modelWeapon = _unit->Model().WeaponType();
    if (_unit->WeaponStrategy()->GetWeaponType() != modelWeapon) _unit->View()->ChangeWeapon(modelWeapon);
}

void PlayerShootState::Dispose() {
    // The pose follows the strategy's weapon, not the model's; a type other than these two leaves
    // the animation as it is.
    const bool sniper = _unit->WeaponStrategy()->GetWeaponType() == WeaponType::Sniper;
    const bool bazooka = _unit->WeaponStrategy()->GetWeaponType() == WeaponType::Bazooka;
    if (sniper)
        _unit->View()->PlayAnimation(AnimationType::Aiming);
    else if (bazooka)
        _unit->View()->PlayAnimation(AnimationType::BazookaAiming);
}

void PlayerShootState::ProcessEndTime() {
    if (Engine::Clock::Current().Time() > _endTime) _unit->SwitchToState<PlayerIdleState>();
}

} // namespace Game
