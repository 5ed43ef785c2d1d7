/*
 * Slows time for a bullet replay or an exploding prop and brings both to the same ending.
 * OnStartSlowMotion and OnItemExplosive are the ways in; from there a chain of tweens takes over:
 * the camera stages if there are any, a hold, OnResetCamera and SlowMotionEnd. The tweens carry
 * the module as their id, and a new stage or hold kills that id first, so a replaced step can't
 * complete later. The detector's IsPlaySlowMotion shuts both ways in during a bullet replay, while
 * a replay may take over a prop's slow-down. CheckOnSlowMo has to run before the event, because
 * the effect depends on the shot times it stores.
 */
#include "combat/slowmo/SlowMotionModule.h"

#include "arena/fog/FogController.h"
#include "arena/helicopter/HelicopterController.h"
#include "arena/units/PlayerController.h"
#include "arena/units/UnitController.h"
#include "arena/units/UnitView.h"
#include "combat/bullets/BaseBulletController.h"
#include "combat/bullets/BulletView.h"
#include "combat/slowmo/SlowMoSkip.h"
#include "core/listeners/Action.h"
#include "core/timer/Timer.h"
#include "game/manager/GameManager.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Transform.h"
#include "platform/time/Clock.h"
#include "platform/tween/TweenManager.h"
#include "ui/CameraOrbit.h"
#include "ui/GameView.h"
#include "ui/InputManager.h"

namespace Game::Modules {

using Managers::SlowMotionEffect;

namespace {
// A shorter vector becomes zero instead of being divided by a length close to nothing.
constexpr float kMinDirectionLength = 0.00001f;
// A parachutist flight counts the bullet as on its way once the camera has covered this share.
constexpr float kBulletProcessShare = 0.3f;
// The offsets are laid out for a player looking along the world's back axis (yaw 180): +z is
// behind it, -x to its right. Other pedestals turn them with the player.
constexpr float kShotYaw = 180.0f;

// A unit's position is at its feet; the camera frames its body, half-way up to the head.
Engine::Vector3 BodyCentre(const UnitController& unit) {
    return (unit.Position() + unit.View()->GetHeadPosition()) * 0.5f;
}
} // namespace

// Half a unit to the player's right, a quarter above its position and one unit behind it, before
// InPlayerFrame turns it.
SlowMotionModule::SlowMotionModule() : kStartPosition(-0.5f, 0.25f, 1.0f) {}

SlowMotionModule::~SlowMotionModule() = default;

void SlowMotionModule::Injections(Injection::Fields& fields) {
    fields.Add(_gameManager);
    fields.Add(_inputManager);
    fields.Add(_gameView);
    fields.Add(_slowMoDetectionManager);
    fields.Add(_timer);
}

void SlowMotionModule::Initialize() {
    _slowMoDetectionManager->START_SLOW_MOTION.Add(
        Core::Action<BaseBulletController*>::Of<&SlowMotionModule::OnStartSlowMotion>(this));
    // Kept so that Dispose unsubscribes from this same player, whatever the game manager points to
    // by then.
    _player = _gameManager->Player;
    if (_player != nullptr)
        _player->ROCKET_EXPLOSIVE.Add(
            Core::Action<Engine::Vector3, bool>::Of<&SlowMotionModule::OnItemExplosive>(this));
    _timer->FIXED_TICK.Add(Core::Action<>::Of<&SlowMotionModule::OnFIXED_TICK>(this));
    _subscribed = true;
}

void SlowMotionModule::Dispose() {
    // The tween callbacks hold a bare `this`; one left pending would run on a module already taken
    // down.
    Engine::TweenManager::Current().Kill(this);
    if (_subscribed) {
        _slowMoDetectionManager->START_SLOW_MOTION.Remove(
            Core::Action<BaseBulletController*>::Of<&SlowMotionModule::OnStartSlowMotion>(this));
        if (_player != nullptr)
            _player->ROCKET_EXPLOSIVE.Remove(
                Core::Action<Engine::Vector3, bool>::Of<&SlowMotionModule::OnItemExplosive>(this));
        _timer->FIXED_TICK.Remove(Core::Action<>::Of<&SlowMotionModule::OnFIXED_TICK>(this));
        _subscribed = false;
    }
    _player = nullptr;
    // A slow-down may be cut off here, and with FIXED_TICK gone nobody would step the world by
    // hand any more.
    SetAutoSimulation(true);
}

Engine::Transform& SlowMotionModule::Camera() const {
    return _gameView->CameraOrbit()->GetTransform();
}

void SlowMotionModule::SetTimeScale(float scale) {
    _gameManager->Model.SetTimeScaleWithSave(scale);
}

void SlowMotionModule::SetAutoSimulation(bool on) {
    if (Engine::PhysicsWorld* world = Engine::PhysicsWorld::TryCurrent()) world->SetAutoSimulation(on);
}

void SlowMotionModule::OnFIXED_TICK() {
    Engine::PhysicsWorld* world = Engine::PhysicsWorld::TryCurrent();
    // Steps only while automatic stepping is off, or the world would advance twice. The step is
    // the same at every time scale.
    if (world != nullptr && !world->AutoSimulation()) world->Simulate(kTimeStep);
}

void SlowMotionModule::OnItemExplosive(Engine::Vector3 position, bool isItem) {
    // During a bullet replay a prop must not start its own slow-down: it would save a camera pose
    // from mid-flight and kill the replay's tweens.
    if (!isItem || _slowMoDetectionManager->IsPlaySlowMotion) return;
    // Keeps CheckSpotSlowMotion from acting on a tap, so a prop's slow-down runs its full length.
    _isSkip = false;
    StartSlowMotion();
}

void SlowMotionModule::StartSlowMotion() {
    // A second prop during the slow-down starts the hold afresh; the camera has not moved.
    SavePositionAndRotation();
    SetTimeScale(kTimeScale);
    SetAutoSimulation(false);
    _resetCamera = kResetCamera;
    _isSlowed = true;
    // 0.7 s of game time at scale 0.2 lasts 3.5 real seconds.
    SetTimerToDefault(kDefaultAnimationTime);
}

void SlowMotionModule::OnStartSlowMotion(BaseBulletController* bullet) {
    if (_slowMoDetectionManager->IsPlaySlowMotion) return;
    const SlowMotionEffect effect = _slowMoDetectionManager->GetSlowMotionEffect();
    SetTimeScale(effect == SlowMotionEffect::AnimationParachutist ? kTimeScaleParachutist : kTimeScale);

    _inputManager->SetActive(false);
    // Set before the target is looked up: if the replay is cancelled, SlowMotionEnd reads this
    // flag to know that input has to be given back.
    _slowMoDetectionManager->IsPlaySlowMotion = true;
    _isSlowed = true;
    SavePositionAndRotation();
    _currentSlowMotionEffect = effect;
    _resetCamera = kResetCamera;

    // The replay shows this bullet's own target; an older entry may name another enemy.
    UnitController* enemy = nullptr;
    // The search compares bullet pointers and passes over dead units. It runs to the end of the
    // list, so if two live enemies share the bullet, the later entry wins. A null bullet matches
    // nothing and cancels the replay.
    for (const auto& [unit, aimed] : _slowMoDetectionManager->TargetAndBulletMap)
        if (bullet != nullptr && aimed == bullet && unit->IsAlive()) enemy = unit;
    if (enemy == nullptr) {
        CancelSlowMotion();
        return;
    }

    UnitView* view = enemy->View();
    view->SetStartCollider();
    const FogController* fog = _gameManager->Fog;
    const HelicopterController* helicopter = _gameManager->Helicopter;
    const Engine::Vector3 position = enemy->Position();
    // The fog gets a margin of kFogDistance: with a radius of 30, a target 32 units from its
    // centre still counts as visible and one at 33 does not. Without a fog controller only a
    // climbing target or a destroyed helicopter lets the replay go on.
    const bool visible =
        (fog != nullptr && Engine::Vector3::Distance(fog->GetPosition(position.y), position) <=
                               fog->FogRadius() + kFogDistance) ||
        enemy->IsClimb || (helicopter != nullptr && helicopter->IsDestroy());
    if (!visible) {
        CancelSlowMotion();
        return;
    }

    Engine::Transform& bulletTransform = bullet->View()->GetTransform();
    const Engine::Vector3 from = bulletTransform.Position();
    if (Engine::Collider* part = view->GetColliderPartInAllColliders(from)) {
        // The aim is the point of the part closest to the part's own origin, not the one closest
        // to the bullet. When no part is found, the bullet keeps the ray it was fired with.
        const Engine::Vector3 aim = part->ClosestPoint(part->GetTransform().Position());
        Engine::Vector3 direction = aim - from;
        direction =
            direction.Magnitude() <= kMinDirectionLength ? Engine::Vector3::Zero() : direction.Normalized();
        bullet->SetRay(Engine::Ray(from, direction));
        bulletTransform.LookAt(aim);
    }
    // The bullet's ray and the camera's end point are worked out once from where the target is
    // now; a target that walked on would leave both behind.
    enemy->Speed = 0.0f;

    if (effect == SlowMotionEffect::Default) {
        // With no flight before the hold, a tap counts from its first update.
        _isSkip = true;
        SetTimerToDefault(kDefaultAnimationTime);
        return;
    }
    // The way back from a camera flight takes 0.05 s instead of 0.1 s.
    _resetCamera *= 0.5f;
    // Must be set before the Start stage is launched, whose completion reads it to pick the
    // flight.
    _nextStage = effect == SlowMotionEffect::AnimationParachutist ? ExplosionStage::BulletTargetParachutist
                                                                  : ExplosionStage::BulletTarget;
    if (effect == SlowMotionEffect::AnimationParachutist) _gameManager->FireSpeedUpBullets();
    _isBulletProcessOn = false;
    SetAnimationStage(ExplosionStage::Start, enemy);
    SetAutoSimulation(false);
}

void SlowMotionModule::CancelSlowMotion() {
    Engine::TweenManager& tweens = Engine::TweenManager::Current();
    // Comes before the wait below is created, since it would take that one with it too. The camera
    // has not left its place yet, so no flight back is needed.
    tweens.Kill(this);
    SetTimeScale(kDefaultTimeScale);
    // A prop's slow-down may have been running: its end was just killed with it.
    SetAutoSimulation(true);
    _inputManager->SetActive(true);
    // GAME_END on the next update, not inside the shot: the rest of the burst still sees the
    // replay as running and leaves it alone.
    tweens.Wait(0.0f).SetUpdate(Engine::TweenPhase::Late).SetId(this).OnComplete([this] { SlowMotionEnd(); });
}

// OnResetCamera returns to this pose, so it has to be taken before the first stage moves the
// camera.
void SlowMotionModule::SavePositionAndRotation() {
    Engine::Transform& camera = Camera();
    _defaultPosition = camera.Position();
    _defaultRotation = camera.EulerAngles();
}

void SlowMotionModule::SetTimerToDefault(float timer) {
    // Only one hold ends the slow-down: a new one replaces the one running. A plain wait rather
    // than a sequence with an interval: it needs no storage of its own.
    Engine::TweenManager& tweens = Engine::TweenManager::Current();
    tweens.Kill(this);
    // Taps are tested only while a hold runs, through this update callback.
    tweens.Wait(timer).SetId(this).OnUpdate([this] { CheckSpotSlowMotion(); }).OnComplete([this] {
        OnResetCamera();
    });
}

// Only the yaw is used. At yaw 180, or without a player, the offset stays as it is; at yaw 270 it
// turns by 90 degrees, so (-0.5, 0.25, 1) becomes (1, 0.25, 0.5).
Engine::Vector3 SlowMotionModule::InPlayerFrame(Engine::Vector3 origin, Engine::Vector3 offset) const {
    const float yaw = _player != nullptr ? _player->View()->GetTransform().EulerAngles().y : kShotYaw;
    return origin + Engine::Quaternion::Euler(0.0f, yaw - kShotYaw, 0.0f) * offset;
}

void SlowMotionModule::SetAnimationStage(ExplosionStage stage, UnitController* enemy) {
    Engine::TweenManager& tweens = Engine::TweenManager::Current();
    tweens.Kill(this);
    _target = enemy;
    Engine::Transform& camera = Camera();
    // Half the camera's present height, added to the height of the station's origin. With the
    // player at 10 and the target at 0, the camera starts at 10.25, so the flight ends at 5 +
    // 5.125 = 10.125.
    const float height = camera.Position().y * 0.5f;
    switch (stage) {
    case ExplosionStage::Start: {
        const Engine::Vector3 playerPosition =
            _gameManager->Player != nullptr ? _gameManager->Player->Position() : camera.Position();
        // A tween of zero length makes the jump, so its completion can lead on to the flight.
        tweens.Move(camera, InPlayerFrame(playerPosition, kStartPosition), 0.0f)
            .SetEase(Engine::Ease::Linear)
            .SetUpdate(Engine::TweenPhase::Late)
            .SetId(this)
            .OnUpdate([this] { LookPlayer(); })
            .OnComplete([this] { SetAnimationStage(_nextStage, _target); });
        break;
    }
    case ExplosionStage::BulletTarget: {
        const Engine::Vector3 playerPosition =
            _gameManager->Player != nullptr ? _gameManager->Player->Position() : camera.Position();
        const Engine::Vector3 middle = (playerPosition + _target->Position()) * 0.5f;
        // For a target 40 units straight ahead the flight ends 23 units from the player: 20 to the
        // middle and 3 beyond. It takes 2.5 real seconds at scale 0.2.
        BulletTarget(InPlayerFrame(middle, {-1.0f, height, kHeightAnimation}), kDurationAnimation);
        break;
    }
    case ExplosionStage::BulletTargetParachutist: {
        // The end point lies 5 units past the target as the player looks, so the camera finishes
        // by looking back at it. At scale 0.25 the flight takes 4 real seconds.
        const Engine::Vector3 point =
            InPlayerFrame(_target->Position(), {-1.0f, height, kHeightAnimation - kBackOffset});
        _startDistance = Engine::Vector3::Distance(camera.Position(), point);
        BulletTarget(point, kDurationParachuteAnimation);
        break;
    }
    }
}

void SlowMotionModule::BulletTarget(Engine::Vector3 point, float duration) {
    Engine::TweenManager::Current()
        .Move(Camera(), point, duration)
        .SetEase(Engine::Ease::Linear)
        .SetUpdate(Engine::TweenPhase::Late)
        .SetId(this)
        .OnUpdate([this] { LookTarget(); })
        .OnComplete([this] { StopOnTarget(); });
}

void SlowMotionModule::LookTarget() {
    if (_target == nullptr) return;
    Engine::Transform& camera = Camera();
    // Repeated on each update because the camera's own movement changes the angle to the target.
    camera.LookAt(BodyCentre(*_target));
    _isSkip = true;
    if (_nextStage == ExplosionStage::BulletTargetParachutist && !_isBulletProcessOn &&
        _startDistance > 0.0f &&
        Engine::Vector3::Distance(camera.Position(), _target->Position()) / _startDistance <=
            kBulletProcessShare)
        _isBulletProcessOn = true;
}

void SlowMotionModule::LookPlayer() {
    if (_gameManager->Player != nullptr) Camera().LookAt(BodyCentre(*_gameManager->Player));
}

void SlowMotionModule::StopOnTarget() {
    // Scaling by the current time scale makes the hold last 2 real seconds in either replay: 0.4 s
    // of game time at 0.2, 0.5 s at 0.25.
    SetTimerToDefault(2.0f * Engine::Clock::Current().TimeScale());
}

void SlowMotionModule::OnResetCamera() {
    SetAutoSimulation(true);
    if (_gameManager->Helicopter != nullptr && _gameManager->Helicopter->IsDestroy())
        for (UnitController* enemy : _gameManager->Enemies) enemy->SetIsPhysic(!enemy->IsAlive());
    // Done before the flight back starts, so its duration passes at normal speed.
    SetTimeScale(kDefaultTimeScale);

    Engine::TweenManager& tweens = Engine::TweenManager::Current();
    Engine::Transform& camera = Camera();
    tweens.Move(camera, _defaultPosition, _resetCamera)
        .SetEase(Engine::Ease::Linear)
        .SetUpdate(Engine::TweenPhase::Late)
        .SetId(this);
    // Both tweens last equally long; only this one carries the completion, so the ending runs
    // once.
    tweens.Rotate(camera, _defaultRotation, _resetCamera)
        .SetEase(Engine::Ease::Linear)
        .SetUpdate(Engine::TweenPhase::Late)
        .SetId(this)
        .OnComplete([this] { SlowMotionEnd(); });
}

void SlowMotionModule::SlowMotionEnd() {
    // Read before it is cleared, as the input decision below depends on it.
    const bool replay = _slowMoDetectionManager->IsPlaySlowMotion;
    _slowMoDetectionManager->IsPlaySlowMotion = false;
    _isSkip = false;
    _isSlowed = false;
    _target = nullptr;
    // The replay took input away; whatever GAME_END starts takes it again if it must (the
    // helicopter phase does). Without this, a replay whose kill did not end the stage would
    // leave the player unable to shoot. The prop slow-down never took it.
    if (replay) _inputManager->SetActive(true);
    // Comes last: the end-of-stage check waits while the replay flag is up, and a listener that
    // takes input away must not have it handed back afterwards.
    _gameManager->FireEndGame();
}

void SlowMotionModule::CheckSpotSlowMotion() {
    if (!_isSkip || !SlowMoSkip::IsTapped(*_inputManager)) return;
    // A tap doesn't end the hold, it lets the rest pass at normal speed: 0.3 s left at scale 0.2
    // takes 0.3 real seconds instead of 1.5.
    SetTimeScale(kDefaultTimeScale);
    _isSkip = false;
}

} // namespace Game::Modules
