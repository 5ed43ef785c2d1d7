/*
 * Carries out one bazooka shot on entry: it sets the end time, starts the animation and raises the
 * rocket event, then leaves it to ProcessEndTime on POST_TICK to return to idle. Dispose ends that
 * subscription, so a finished shot no longer switches the unit's state.
 */
#include "arena/player/PlayerShootBazookaState.h"

#include "arena/units/PlayerController.h"
#include "arena/units/UnitView.h"
#include "combat/weapons/WeaponView.h"
#include "core/timer/Timer.h"
#include "game/config/GameConfig.h"
#include "game/manager/GameManager.h"
#include "platform/time/Clock.h"
#include "ui/GameView.h"
#include "ui/InputManager.h"

namespace Game {

void PlayerShootBazookaState::Injections(Injection::Fields& fields) {
    fields.Add(_timer);
    PlayerShootState::Injections(fields);
}

void PlayerShootBazookaState::Initialize() {
    PlayerShootState::Initialize();
    // Has to follow the base Initialize, whose provisional end of one second would otherwise
    // overwrite this one.
    _endTime =
        Engine::Clock::Current().Time() + _config->GetValue(Config::GameParam::DelayAfterBazookaShootTime);
    _unit->View()->PlayAnimation(AnimationType::BazookaShoot);
    _timer->POST_TICK.Add(Core::Action<>::Of<&PlayerShootBazookaState::ProcessEndTime>(this));

    const Engine::Vector3 screen = _inputManager->ScreenPosition();
    const Engine::Vector2 position{screen.x, screen.y};
    const Engine::Ray ray = _gameView->GetScreenRay(position);
    Game::WeaponView* weapon = _unit->WeaponView();
    // With no weapon view in hand, the rocket starts from the unit's own position.
    const Engine::Vector3 muzzle = weapon != nullptr ? weapon->GetMuzzlePosition() : _unit->Position();

    _gameManager->FireAddNewRocket(muzzle, ray, position);
    _gameManager->FireRemoveHelicopterHints();
    _gameManager->FireTutorialComplete();
}

void PlayerShootBazookaState::Dispose() {
    PlayerShootState::Dispose();
    _timer->POST_TICK.Remove(Core::Action<>::Of<&PlayerShootBazookaState::ProcessEndTime>(this));
}

} // namespace Game
