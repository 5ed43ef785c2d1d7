/*
 * Fires one sniper shot on entry, raising the bullet event and counting the tap, and then stays
 * active until ProcessEndTime, called on POST_TICK, sends the unit back to idle. Each Initialize
 * needs its matching Dispose to end that subscription.
 */
#include "arena/player/PlayerShootSniperState.h"

#include "arena/units/PlayerController.h"
#include "arena/units/UnitView.h"
#include "core/timer/Timer.h"
#include "game/config/GameConfig.h"
#include "game/manager/GameManager.h"
#include "platform/time/Clock.h"

namespace Game {

void PlayerShootSniperState::Injections(Injection::Fields& fields) {
    fields.Add(_timer);
    PlayerShootState::Injections(fields);
}

void PlayerShootSniperState::Initialize() {
    PlayerShootState::Initialize();
    _unit->View()->PlayAnimation(AnimationType::FastShoot);

    const float delay = _config->GetValue(Config::GameParam::DelayAfterShootTime);
    // Replaces the base's provisional end, so it must come after the base call. A configured delay
    // of 0 becomes kDelayAfterShootMin.
    _endTime = Engine::Clock::Current().Time() + (delay == 0.0f ? kDelayAfterShootMin : delay);
    _timer->POST_TICK.Add(Core::Action<>::Of<&PlayerShootSniperState::ProcessEndTime>(this));

    _gameManager->FireTutorialComplete();
    _gameManager->FireRemoveUnitHints();
    _gameManager->FireAddNewBullet(WeaponType::Sniper, _unit);

    // Each shot counts once, for the part of the game being played; in parts other than these two
    // nothing is counted.
    if (_gameManager->GamePartType == States::GamePartType::Arena)
        ++_gameManager->Model.CountTapArena;
    else if (_gameManager->GamePartType == States::GamePartType::Parachutist)
        ++_gameManager->Model.CountTapParachutist;
}

void PlayerShootSniperState::Dispose() {
    PlayerShootState::Dispose();
    _timer->POST_TICK.Remove(Core::Action<>::Of<&PlayerShootSniperState::ProcessEndTime>(this));
}

} // namespace Game
