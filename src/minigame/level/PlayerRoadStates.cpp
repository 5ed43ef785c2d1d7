/*
 * Drives the character from the reload, over the roll and the landing, along the mini-game road,
 * and sets up its physical fall on death. The reload ends by raising an event rather than choosing
 * a state; the roll creates the landing state, which in turn names the run as its successor.
 * Camera following starts from angles each state captures on entry and is stepped by tween updates
 * in the roll and by POST_TICK in the landing. States that scale the unit's speed undo it in
 * Dispose, so the two must stay paired.
 */
#include "minigame/level/PlayerRoadStates.h"

#include "arena/fog/FogController.h"
#include "arena/fog/PedestalView.h"
#include "arena/level/LevelView.h"
#include "arena/paths/Path.h"
#include "arena/units/PlayerController.h"
#include "arena/units/UnitView.h"
#include "core/timer/Timer.h"
#include "game/config/GameConfig.h"
#include "game/manager/GameManager.h"
#include "minigame/level/MiniGameSteps.h"
#include "platform/scene/Transform.h"
#include "platform/time/Clock.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Canvas.h"
#include "ui/CameraOrbit.h"
#include "ui/GameView.h"
#include "ui/InputManager.h"

namespace Game::MiniGame::Level {

using Config::GameParam;
using Core::Action;

// The run and the jump both use this test to choose their road points. They have to agree, or the
// jump would set off toward points that don't belong to the run's end.
bool HasMiniGameEnemies(const GameManager& gameManager) {
    return gameManager.Model.Level.MiniGameCountEnemy >= 1;
}

// ---------------------------------------------------------------- reload

void PlayerReloadState::Injections(Injection::Fields& fields) {
    fields.Add(_gameManager);
    UnitState::Injections(fields);
}

void PlayerReloadState::Initialize() {
    _unit->View()->PlayAnimation(AnimationType::Reloading);
    // The tween's id is this state, so leaving before the wait ends cancels the event as well.
    Engine::TweenManager::Current().Wait(kTimeReloading).SetId(this).OnComplete([this] { SetNextState(); });
}

// Only announces the end of the reload; the switch to another state is left to whoever handles the
// event.
void PlayerReloadState::SetNextState() {
    _gameManager->FireEndTransition();
}

void PlayerReloadState::Dispose() {
    Engine::TweenManager::Current().Kill(this);
}

// ---------------------------------------------------------------- roll to the road

void PlayerRollToRoadState::Injections(Injection::Fields& fields) {
    fields.Add(_config);
    fields.Add(_gameManager);
    fields.Add(_gameView);
    UnitState::Injections(fields);
}

void PlayerRollToRoadState::Initialize() {
    _unit->Speed = _config->GetValue(GameParam::PlayerSpeed);
    Engine::Transform& transform = _unit->View()->GetTransform();
    // The turn is relative to the angles at entry, and the camera follows from the tween's own
    // updates, so no timer subscription needs removing later.
    Engine::TweenManager::Current()
        .Rotate(transform, transform.EulerAngles() + Engine::Vector3{0.0f, kEulerAngel, 0.0f}, kTimeRotate)
        .SetUpdate(Engine::TweenPhase::Late)
        .SetEase(Engine::Ease::Linear)
        .SetId(this)
        .OnUpdate([this] { OnCameraPOST_TICK(); })
        .OnComplete([this] { OnRunOnRoadState(); });
    // Taken from the orbit camera rather than the character, so the follow eases away from the
    // present view instead of jumping to a new one.
    _euler = _gameView->CameraOrbit()->GetTransform().EulerAngles();
}

void PlayerRollToRoadState::OnCameraPOST_TICK() {
    FollowCamera(_euler, *_unit, *_gameView, *_config, kMultiplyPositionCamera);
}

void PlayerRollToRoadState::OnRunOnRoadState() {
    _unit->View()->PlayAnimation(AnimationType::RollToUp);
    // A second tween continues the camera follow while the roll animation plays. It has the same
    // id, so one Kill in Dispose covers both phases.
    Engine::TweenManager::Current()
        .Wait(kTimeToLanding)
        .SetUpdate(Engine::TweenPhase::Late)
        .SetEase(Engine::Ease::Linear)
        .SetId(this)
        .OnUpdate([this] { OnCameraPOST_TICK(); })
        .OnComplete([this] { OnChangeState(); });
}

void PlayerRollToRoadState::OnChangeState() {
    _unit->SwitchToState(std::make_unique<PlayerLandingOnStartRoadState>());
}

void PlayerRollToRoadState::Dispose() {
    Engine::TweenManager::Current().Kill(this);
}

// ---------------------------------------------------------------- landing on the road's start

void PlayerLandingOnStartRoadState::Initialize() {
    UnitMovementState::Initialize();
    _inputManager->SetActive(true);
    _unit->Speed = _config->GetValue(GameParam::PlayerSpeed);
    _unit->SetAngle(kUnitSide);
    // The character is put on the first point before the path is set, so position and path start
    // agree.
    const Engine::Vector3 start = RoadPoint(*_gameView, kStartFallRoadPoint);
    _unit->SetPosition(start);
    _unit->SetPath({start, RoadPoint(*_gameView, kStartRoadPoint)});
    Engine::Transform& transform = _unit->View()->GetTransform();
    // Read after SetAngle, so that the follow begins from the new facing.
    _euler = transform.EulerAngles();
    _gameView->CameraOrbit()->InitForState(transform, *_config, kMultiplyPositionCamera);
    // The multiplier is applied to the fresh config speed and divided out in Dispose, so the two
    // lines have to use the same constant.
    _unit->Speed *= kMultiplySpeed;
    SetNextState<PlayerRunOnRoadState>();
    HidePedestal();
    _timer->POST_TICK.Add(Action<>::Of<&PlayerLandingOnStartRoadState::OnCameraPOST_TICK>(this));
}

void PlayerLandingOnStartRoadState::HidePedestal() {
    PedestalView* pedestal = LevelOf(*_gameView).PedestalView();
    if (pedestal == nullptr) return;
    // The pedestal is moved away rather than destroyed. The placement is fixed, so the second call
    // from Dispose gives the same result.
    pedestal->SetPosition({kPedestalPosition, kPedestalPosition, kPedestalPosition});
    pedestal->GetTransform().LookAt(Engine::Vector3::Zero());
}

void PlayerLandingOnStartRoadState::OnCameraPOST_TICK() {
    FollowCamera(_euler, *_unit, *_gameView, *_config, kStartMultiplyPositionCamera);
    FogController* fog = _gameManager->Fog;
    // The centre is held at x = 0, z = 0 with its radius unchanged. The next call then takes the
    // radius toward kFogRadius as `_factor` advances.
    fog->SetFogPosition({0.0f, 0.0f, fog->FogRadius()});
    fog->ChangeFogRadius(_factor, fog->FogRadius(), kFogRadius);
}

void PlayerLandingOnStartRoadState::Dispose() {
    // The base class's Initialize was called on entry, so its Dispose is called here to match.
    UnitMovementState::Dispose();
    _unit->Speed /= kMultiplySpeed;
    _inputManager->SetActive(false);
    _timer->POST_TICK.Remove(Action<>::Of<&PlayerLandingOnStartRoadState::OnCameraPOST_TICK>(this));
    HidePedestal();
}

// ---------------------------------------------------------------- the run

void PlayerRunOnRoadState::Injections(Injection::Fields& fields) {
    fields.Add(_gameManager);
    fields.Add(_timer);
    fields.Add(_config);
    fields.Add(_gameView);
    fields.Add(_inputManager);
    UnitState::Injections(fields);
}

void PlayerRunOnRoadState::Initialize() {
    _unit->View()->PlayAnimation(AnimationType::RunWithGun);
    _unit->Speed = _config->GetValue(GameParam::PlayerSpeed);
    _unit->SetAngle(kUnitSide);
    const bool enemies = HasMiniGameEnemies(*_gameManager);
    // The path starts wherever the landing left the character, which avoids a jump at the change
    // of state.
    _unit->SetPath(
        {_unit->Position(), RoadPoint(*_gameView, enemies ? kEndFallRoadPoint : kFastEndFallRoadPoint)});
    // The old distance belongs to the previous path and would place the character partway along
    // this one.
    _unit->SetDistance(0.0f);
    // The divisor is stored so that Dispose multiplies by the very number used here. Without
    // enemies it is 1 and the speed stays as configured.
    _divisor = enemies ? kMultiplySpeed : 1.0f;
    _unit->Speed /= _divisor;
    _factor = 0.0f;
    // The delay also applies to the first shot, so a touch right at the start of the run doesn't
    // fire.
    _endTime = Engine::Clock::Current().Time() + kDelayAfterShootMin;
    _timer->TICK.Add(Action<>::Of<&PlayerRunOnRoadState::OnTICK>(this));
}

void PlayerRunOnRoadState::OnTICK() {
    const Game::Path* path = _unit->Path();
    const float total = path->TotalDistance();
    // Progress is taken before this tick's move: 5 of 20 gives 0.25. An empty path counts as
    // finished, which avoids dividing by zero. At 1 the character stops, but the shooting below
    // goes on.
    _factor = total > 0.0f ? _unit->Distance() / total : 1.0f;
    if (_factor < 1.0f) {
        _unit->SetDistance(_unit->Distance() + _unit->Speed * Engine::Clock::Current().DeltaTime());
        _unit->MoveWithOutAngel(_unit->Distance(), *path);
    }

    const float now = Engine::Clock::Current().Time();
    const bool pressed = _inputManager->IsPressedTouch();
    // A shot needs a new press after the delay, and not one on a canvas. Holding the touch fires
    // once.
    if (now > _endTime && pressed && !_isPressed && !_inputManager->IsTouchedByView<Engine::Canvas>()) {
        _isPressed = pressed;
        _endTime = now + kDelayAfterShootMin;
        _gameManager->FireAddNewBullet(WeaponType::Sniper, _unit);
    }
    // Recorded on every tick, even when no shot was allowed. A press begun during the delay or on
    // a canvas therefore can't fire later just by being held.
    _isPressed = pressed;
}

void PlayerRunOnRoadState::Dispose() {
    _unit->Speed *= _divisor;
    _timer->TICK.Remove(Action<>::Of<&PlayerRunOnRoadState::OnTICK>(this));
}

// ---------------------------------------------------------------- death

void PlayerDieState::Initialize() {
    UnitView* view = _unit->View();
    // The animator is switched off before physics takes over, since otherwise both would drive the
    // body's pose. The collider is also set up before physics is turned on.
    view->SetActiveAnimator(false);
    view->SetStartCollider();
    _unit->SetIsPhysic(true);
}

} // namespace Game::MiniGame::Level
