/*
 * Carries a rocket from the shot to its end along one of two paths: a delay counted down by the
 * timer's tick, or a chain of camera tweens in which each stage starts the next. The constructor
 * picks the path, so a controller is already running when it is returned. Both paths come back
 * through callbacks that hold this object, so Dispose has to run before it is destroyed. The end
 * is only flagged in IsDestroy; the owner polls it and does the removal.
 */
#include "combat/rockets/RocketController.h"

#include "analytics/AnalyticManager.h"
#include "arena/helicopter/HelicopterController.h"
#include "arena/parachutists/LandingState.h"
#include "arena/player/SniperStrategy.h"
#include "arena/units/PlayerController.h"
#include "arena/units/UnitModel.h"
#include "arena/units/UnitView.h"
#include "combat/rockets/RocketView.h"
#include "combat/slowmo/SlowMoDetectionManager.h"
#include "combat/weapons/BazookaWeaponView.h"
#include "core/timer/Timer.h"
#include "game/config/GameConfig.h"
#include "game/manager/GameManager.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Clock.h"
#include "platform/tween/TweenManager.h"
#include "ui/CameraOrbit.h"
#include "ui/GameView.h"
#include "ui/HudManager.h"
#include "ui/InputManager.h"
#include "ui/hud/EscapeEnemyHudMediator.h"
#include "ui/hud/HelicopterProgressMediator.h"

#include <algorithm>
#include <memory>

namespace Game::Modules {

using Config::GameParam;
using Controller = RocketsModule::RocketController;

RocketsModule::RocketController::RocketController(RocketView* rocketView, UI::GameView* gameView,
                                                  Config::GameConfig* config, GameManager* gameManager,
                                                  Managers::HudManager* hudManager,
                                                  Managers::Analytic::AnalyticManager* analyticManager,
                                                  Managers::InputManager* inputManager, Core::Timer* timer,
                                                  Engine::Vector2 screenPosition,
                                                  Managers::SlowMoDetectionManager* slowMoDetectionManager)
    : _gameView(gameView), _config(config), _gameManager(gameManager), _hudManager(hudManager),
      _inputManager(inputManager), _timer(timer), _slowMoDetectionManager(slowMoDetectionManager),
      _analyticManager(analyticManager), _rocketView(rocketView) {
    // Kept as a member because the ray may be cast twice: first against enemies, then against the
    // floor.
    _saveRay = _gameView->GetScreenRay(screenPosition);
    const Engine::Vector3 from = _gameManager->Player != nullptr ? _gameManager->Player->Position()
                                                                 : _rocketView->GetTransform().Position();
    const Engine::Vector3 to =
        _gameManager->Helicopter != nullptr ? _gameManager->Helicopter->Position() : from;
    // 60 units at a speed of 20 give 3 s. Without a helicopter both ends are the same point and
    // the time is 0. The speed is a divisor, so the configured value must not be zero.
    _rocketTime = Engine::Vector3::Distance(to, from) / _config->GetValue(GameParam::RocketSpeed);

    _timer->TICK.Add(Core::Action<>::Of<&Controller::OnTICK>(this));
    _subscribed = true;

    Engine::RaycastHit hit;
    // The order of the tests matters: hit is read only after a successful cast, and TryToHitSlowMo
    // starts the kill-cam itself when it returns true. The floor path is taken in the other cases,
    // so exactly one path is started.
    if (!_gameView->RaycastEnemy(_saveRay, hit) || !TryToHitSlowMo(hit)) AimAtFloorOrNothing();
    IsDestroy = false;
}

// Detaches nothing. The tick, delay and tween callbacks are cut in Dispose.
RocketsModule::RocketController::~RocketController() = default;

void Controller::AimAtFloorOrNothing() {
    Engine::RaycastHit hit;
    if (_gameView->RaycastFloor(_saveRay, hit)) {
        _outcome = Outcome::Floor;
        const Engine::Vector3 point = hit.point;
        // A flight time of 3 s sets the explosion at 2.6 s. The point is captured by value because
        // hit is gone when the delay runs out.
        _timerDelayer.DelayAction(_rocketTime - kTimePreHit, [this, point] { TryToHitFloor(point); });
    } else {
        _outcome = Outcome::Nothing;
        _timerDelayer.DelayAction(kTimeToExplosion, [this] { DestroyRocket(); });
    }
}

// Drives the delay set by AimAtFloorOrNothing; without this tick neither the floor explosion nor
// the timeout would come.
void Controller::OnTICK() {
    _timerDelayer.Tick();
}

// Raises the flag and leaves the object alive, because the caller is a callback that belongs to
// this controller.
void Controller::DestroyRocket() {
    IsDestroy = true;
}

void Controller::TryToHitFloor(Engine::Vector3 point) {
    _gameManager->SetExplosion(point, false);
    IsDestroy = true;
}

// A unit collider that is not a hit on the helicopter (its rope, a helicopter already hit) leaves
// the rocket to the floor or to its timeout: a rocket with no end would stay in flight, and in the
// pool's count, for the rest of the stage.
bool Controller::TryToHitSlowMo(const Engine::RaycastHit& hit) {
    HelicopterController* helicopter = _gameManager->Helicopter;
    // Comes before any change of state, so a refusal leaves nothing to undo and the caller can go
    // on to the floor.
    if (helicopter == nullptr || !helicopter->IsHitted(hit.collider)) return false;
    _outcome = Outcome::Helicopter;
    _isKillCam = true;

    _gameManager->Model.SetTimeScaleWithSave(kStartTimeScale);
    // RocketView flies along its forward axis, so this turn replaces the direction of the tap with
    // a course to the helicopter.
    _rocketView->GetTransform().LookAt(helicopter->Position());
    _inputManager->SetActive(false);
    _hudManager->HideAdditional<UI::Hud::HelicopterProgressMediator>();
    _hudManager->HideAdditional<UI::Hud::EscapeEnemyHudMediator>();
    helicopter->StopHelicopter();
    if (PlayerController* player = _gameManager->Player) {
        if (auto* bazooka = dynamic_cast<BazookaWeaponView*>(player->WeaponView())) bazooka->SetRocket(false);
    }

    Engine::Transform& camera = _gameView->CameraOrbit()->GetTransform();
    // The camera pose has to be saved before the first stage moves it; DestroyHelicopter returns
    // the camera to these values.
    _defaultPosition = camera.Position();
    _defaultRotation = camera.Rotation();
    SetAnimationStage(ExplosionStage::Start);
    return true;
}

// With d = 1 and realSeconds = 2 the scale is 0.5, so one game second lasts two real ones. A
// current scale of 1 or more counts as normal speed when keepNormal is set. A zero or negative
// realSeconds gives 1 instead of a division by zero.
float Controller::StageTimeScale(float d, float realSeconds, bool keepNormal) const {
    if (keepNormal && _gameManager->Model.CurrentTimeScale >= kEndTimeScale) return kEndTimeScale;
    return realSeconds > 0.0f ? d / realSeconds : kEndTimeScale;
}

// The stages run Start, RocketTarget, Parachutist, StartExplosionTarget, EndExplosionTarget, which
// is not the order of the enum's numbers; the next argument of each CameraMove sets it. The
// helicopter is read without a null check, so it has to exist until the chain ends.
void Controller::SetAnimationStage(ExplosionStage stage) {
    // Stage tweens share this id, so the last one is removed before another starts to move the
    // same camera.
    Engine::TweenManager::Current().Kill(this);
    // Three stages last d each and together fill the flight time: 3 s gives three moves of 1 s.
    // The explosion follows them, when the rocket has had its time to arrive.
    const float d = _rocketTime / kThirdPart;
    Engine::Transform& camera = _gameView->CameraOrbit()->GetTransform();
    const Engine::Vector3 helicopter = _gameManager->Helicopter->Position();
    // Taken anew at each stage, so it shifts towards the helicopter as the rocket closes in. With
    // the two at 60 and 20 along a line it is 40. Within a stage the camera's target stays fixed.
    const Engine::Vector3 mid = (helicopter + _rocketView->GetTransform().Position()) * 0.5f;
    const float camY = camera.Position().y;
    // Half the camera's height at the start of the stage, so a camera at 4 adds 2 to the target's
    // height.
    const Engine::Vector3 up{0.0f, camY * 0.5f, 0.0f};
    // The offsets are those of a player looking along +z; our stages face every way round the
    // ring, so they turn with the player.
    const float yaw = _gameManager->Player != nullptr ? _gameManager->Player->Angle() : 0.0f;
    const Engine::Quaternion frame = Engine::Quaternion::Euler(0.0f, yaw, 0.0f);
    // The second component of a flat offset goes to z: (-1, -3) becomes (-1, 0, -3) before the
    // turn.
    const auto flat = [&](Engine::Vector2 offset) {
        return frame * Engine::Vector3(offset.x, 0.0f, offset.y);
    };

    switch (stage) {
    case ExplosionStage::Start: {
        const Engine::Vector3 player =
            _gameManager->Player != nullptr ? _gameManager->Player->Position() : camera.Position();
        // A duration of 0 puts the camera in place without a visible move. No new time scale is
        // requested here, so the one set in TryToHitSlowMo holds.
        CameraMove(
            player + frame * kStartPositionOffset, 0.0f, [](Controller& c) { c.LookPlayer(); },
            ExplosionStage::RocketTarget, false);
        break;
    }
    case ExplosionStage::RocketTarget:
        // The first request of the chain passes false, so it sets its scale whatever the current
        // one is. Later requests pass true and leave normal speed alone.
        _slowMoDetectionManager->SceneSlowMotion(
            StageTimeScale(d, _config->GetValue(GameParam::RocketMove), false));
        CameraMove(
            mid + flat(kRocketTargetOffset) + up, d, [](Controller& c) { c.LookRocket(); },
            ExplosionStage::Parachutist, false);
        break;
    case ExplosionStage::Parachutist:
        _slowMoDetectionManager->SceneSlowMotion(
            StageTimeScale(d, _config->GetValue(GameParam::ParachutistJump), true));
        CameraMove(
            mid + flat(kParachutistOffset) + up, d, [](Controller& c) { c.LookRocket(); },
            ExplosionStage::StartExplosionTarget, false);
        break;
    case ExplosionStage::StartExplosionTarget:
        _slowMoDetectionManager->SceneSlowMotion(
            StageTimeScale(d, _config->GetValue(GameParam::HelicopterExplosion), true));
        ExplosionTarget();
        CameraMove(
            mid + frame * kStartExplosionOffset, d, [](Controller& c) { c.LookMiddleHelicopterAndRocket(); },
            ExplosionStage::EndExplosionTarget, false);
        break;
    case ExplosionStage::EndExplosionTarget:
        // Comes before the camera move, so the blast is seen during the 0.2 s swing.
        Explosion();
        // The Start given as next stage is not used: with toDestroy set, completion calls
        // DestroyHelicopter and the chain ends.
        CameraMove(
            mid + frame * kEndExplosionOffset, kTimeToMoveEndExplosion,
            [](Controller& c) { c.LookMiddleHelicopterAndRocket(); }, ExplosionStage::Start, true);
        break;
    }
}

void Controller::CameraMove(Engine::Vector3 to, float duration, void (*look)(Controller&),
                            ExplosionStage next, bool toDestroy) {
    Engine::Transform& camera = _gameView->CameraOrbit()->GetTransform();
    Engine::TweenManager::Current()
        .Move(camera, to, duration)
        .SetEase(Engine::Ease::Linear)
        .SetUpdate(Engine::TweenPhase::Late)
        .SetId(this)
        .OnUpdate([this, look] { look(*this); })
        .OnComplete([this, next, toDestroy] {
            if (toDestroy)
                DestroyHelicopter();
            else
                SetAnimationStage(next);
        });
}

// The escapees leave the helicopter: the hidden enemies of the block go, the parachute module makes
// the parachutists, and from here on one count holds everyone in the air.
void Controller::ExplosionTarget() {
    _hudManager->ShowAdditional<UI::Hud::EscapeEnemyHudMediator>(UI::Hud::Position::Left);
    std::vector<UnitController*>& enemies = _gameManager->Enemies;
    for (std::size_t i = enemies.size(); i-- > 0;) {
        // Guards against Dispose shortening the list. If it falls from five entries to two at
        // index 4, indices 3 and 2 are passed over and the loop goes on at 1.
        if (i >= enemies.size()) continue;
        enemies[i]->Dispose();
    }
    enemies.clear();
    // Fired after the clear, so units that a listener adds to the list are kept.
    _gameManager->FireEscapeFromHelicopter();
    GameModel& model = _gameManager->Model;
    // Counts of 3 and 2 become 5 and 0. Zeroing the second keeps the sum in DestroyHelicopter from
    // counting anyone twice.
    model.EnemyEscapedInHelicopterDefault += model.EnemyEscapedInHelicopterTank;
    model.EnemyEscapedInHelicopterTank = 0;
}

void Controller::Explosion() {
    // Only hides the rocket; the view stays with this controller until the module releases it.
    _rocketView->GetGameObject().SetActive(false);
    if (PlayerController* player = _gameManager->Player)
        player->FireRocketExplosive(_gameManager->Helicopter->Position(), false);
}

void Controller::DestroyHelicopter() {
    Engine::TweenManager& tweens = Engine::TweenManager::Current();
    tweens.Kill(this);
    HelicopterController* helicopter = _gameManager->Helicopter;
    helicopter->FireHit();
    helicopter->FireKill();

    GameModel& model = _gameManager->Model;
    // The level index is reported one higher, so 0 is sent as 1, and the arena time loses its
    // fraction: 12.9 becomes 12.
    _analyticManager->EventHelicopterDestroyed(model.LevelIndex + 1, static_cast<int>(model.GetArenaTime()));
    model.SetTimeScaleWithSave(kEndTimeScale);

    Engine::Transform& camera = _gameView->CameraOrbit()->GetTransform();
    tweens.Move(camera, _defaultPosition, kTimeToMoveDefaultPosition)
        .SetEase(Engine::Ease::Linear)
        .SetId(this);
    // Both tweens last equally long, so one completion handler serves for the pair. The kill-cam
    // flag stays set until then.
    tweens.Rotate(camera, _defaultRotation, kTimeToMoveDefaultPosition)
        .SetEase(Engine::Ease::Linear)
        .SetId(this)
        .OnComplete([this] {
            _isKillCam = false;
            DestroyRocket();
        });

    if (PlayerController* player = _gameManager->Player) {
        UnitView* view = player->View();
        view->PlayAnimation(AnimationType::Aiming);
        view->ChangeWeapon(WeaponType::Sniper);
        UnitModel unitModel = player->Model(); // shares the view's record
        unitModel[UnitAppearance::Item] = static_cast<int>(WeaponType::Sniper);
        player->SetWeaponStrategy(std::make_shared<SniperStrategy>());
    }

    // With nobody left in the air no landing can end the play, so it is ended here.
    if (model.EnemyEscapedInHelicopterDefault + model.EnemyEscapedInHelicopterTank <= 0)
        _gameManager->GAME_END.Invoke();

    // The list may have been emptied by the end of the play under GAME_END.
    std::vector<UnitController*>& enemies = _gameManager->Enemies;
    for (std::size_t i = enemies.size(); i-- > 0;) {
        if (i >= enemies.size()) continue;
        if (enemies[i]->IsAlive()) enemies[i]->SwitchToState(std::make_unique<LandingState>());
    }
    // If the module's input delay ran out during the kill-cam, RestoreInput held back and will not
    // try again, so this call is what returns input.
    _inputManager->SetActive(true);
}

void Controller::LookRocket() {
    _gameView->CameraOrbit()->GetTransform().LookAt(_rocketView->GetTransform().Position());
}

void Controller::LookPlayer() {
    if (_gameManager->Player != nullptr)
        _gameView->CameraOrbit()->GetTransform().LookAt(_gameManager->Player->Position());
}

// Turns towards the helicopter alone; the rocket's position is not used. The turn is gradual: a
// frame of 0.02 s covers half of the remaining angle, since 0.02 * 25 = 0.5.
void Controller::LookMiddleHelicopterAndRocket() {
    Engine::Transform& camera = _gameView->CameraOrbit()->GetTransform();
    const Engine::Vector3 direction = _gameManager->Helicopter->Position() - camera.Position();
    // A camera exactly at the helicopter has no direction to look in, so it keeps its rotation.
    if (direction.SqrMagnitude() <= 0.0f) return;
    const Engine::Quaternion target = Engine::Quaternion::LookRotation(direction, Engine::Vector3::Up());
    const float t = Engine::Clock::Current().DeltaTime() * kSpeedToRotate;
    camera.SetRotation(Engine::Quaternion::Slerp(camera.Rotation(), target, t));
}

// Cuts the delay, the tick and the tweens, after which no callback reaches this object. The flag
// makes a second call harmless to the subscription.
void Controller::Dispose() {
    _timerDelayer.Reset();
    if (_subscribed) {
        _timer->TICK.Remove(Core::Action<>::Of<&Controller::OnTICK>(this));
        _subscribed = false;
    }
    Engine::TweenManager::Current().Kill(this);
    _isKillCam = false;
}

} // namespace Game::Modules
