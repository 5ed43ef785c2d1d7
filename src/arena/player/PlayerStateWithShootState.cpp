/*
 * Gives the player's states their common fields and the step from a tap to a shot: OnShootClicked
 * checks the waiting time, asks the weapon strategy for a state type and switches the unit to it.
 */
#include "arena/player/PlayerStateWithShootState.h"

#include "arena/player/PlayerShootBazookaState.h"
#include "arena/player/PlayerShootSniperState.h"
#include "arena/player/WeaponStrategy.h"
#include "arena/units/PlayerController.h"
#include "game/config/GameConfig.h"
#include "game/manager/GameManager.h"
#include "platform/base/Assert.h"
#include "platform/time/Clock.h"
#include "ui/GameView.h"
#include "ui/InputManager.h"

namespace Game {

void PlayerStateWithShootState::Injections(Injection::Fields& fields) {
    fields.Add(_unit);
    fields.Add(_gameView);
    fields.Add(_gameManager);
    fields.Add(_config);
    fields.Add(_inputManager);
    UnitState::Injections(fields);
}

void PlayerStateWithShootState::OnShootClicked() {
    const float now = Engine::Clock::Current().Time();
    // The comparison is strict, so a tap at exactly _endTime is still dropped, without being
    // queued.
    if (!(_endTime < now)) return;
    WeaponStrategy* strategy = _unit->WeaponStrategy();
    Engine::Ensure(strategy != nullptr,
                   "PlayerStateWithShootState::OnShootClicked(): the player has no weapon strategy");
    // Set on the state that took the tap, so it still holds when the unit comes back to it: a shot
    // at 10 with a delay of 2 blocks taps until the clock is past 12.
    if (strategy->GetWeaponType() == WeaponType::Bazooka)
        _endTime = now + _config->GetValue(Config::GameParam::DelayAfterBazookaShootTime);
    // The strategies name their state by type; the unit's machine must know how to make it.
    _unit->RegisterState<PlayerShootSniperState>();
    _unit->RegisterState<PlayerShootBazookaState>();
    _unit->SwitchToState(strategy->GetShootStateType());
}

} // namespace Game
