/*
 * Turns an EnemyRifle shot into a camera sequence driven by tweens. OnAddBullet fixes the geometry
 * of the shot once, then a tween keeps calling SetCameraFlyFactor, which advances the bullet, may
 * slow time and places the camera. Completion callbacks lead on through PlayerFall to
 * OnZoomOutComplete. The tweens use this module as their id and their callbacks capture it, so
 * Dispose has to cancel them before the module goes away.
 */
#include "minigame/MiniGamePlayerDieModule.h"

#include "arena/units/PlayerController.h"
#include "arena/units/UnitView.h"
#include "combat/weapons/WeaponView.h"
#include "core/listeners/Action.h"
#include "core/utilities/MathUtil.h"
#include "game/config/GameConfig.h"
#include "game/manager/GameManager.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/time/Clock.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"
#include "ui/CameraOrbit.h"
#include "ui/GameView.h"

#include <algorithm>
#include <cmath>

namespace Game::MiniGame {

using Core::Action;

void MiniGamePlayerDieModule::Injections(Injection::Fields& fields) {
    fields.Add(_gameManager);
    fields.Add(_config);
    fields.Add(_gameView);
}

void MiniGamePlayerDieModule::Initialize() {
    _gameManager->ADD_NEW_BULLET.Add(
        Action<WeaponType, UnitController*>::Of<&MiniGamePlayerDieModule::OnAddBullet>(this));
}

void MiniGamePlayerDieModule::Dispose() {
    Engine::TweenManager::Current().Kill(this);
    _gameManager->ADD_NEW_BULLET.Remove(
        Action<WeaponType, UnitController*>::Of<&MiniGamePlayerDieModule::OnAddBullet>(this));
    if (_cameraTarget != nullptr) {
        Engine::Scene::Current().Destroy(_cameraTarget);
        _cameraTarget = nullptr;
    }
}

void MiniGamePlayerDieModule::OnAddBullet(WeaponType type, UnitController* unit) {
    if (type != WeaponType::EnemyRifle || unit == nullptr || _gameManager->Player == nullptr) return;
    UnitView* player = _gameManager->Player->View();
    const Engine::Vector3 own = _gameManager->Player->Position();
    // The aim point is the collider part the view returns for the character's own position; with
    // no such part, the head is used.
    const Engine::Collider* part = player->GetColliderPartInAllColliders(own);
    _hitPosition = part != nullptr ? part->GetTransform().Position() : player->GetHeadPosition();
    if (_cameraTarget == nullptr) {
        _cameraTarget = Engine::Scene::Current().CreateGameObject("CameraTarget", &_gameView->GetTransform());
    }

    const WeaponView* weapon = unit->WeaponView();
    _muzzlePosition = weapon != nullptr ? weapon->GetMuzzlePosition() : unit->View()->GetHeadPosition();
    // The end place is the hit point moved along z only, by at most 1.5. An angle of 70 gives
    // sin(90) x 1.5 = 1.5; an angle of -20 gives 0.
    const float angle = ::Utilities::MathUtil::GetAngle(_hitPosition, _muzzlePosition);
    _targetPosition = {_hitPosition.x, _hitPosition.y,
                       _hitPosition.z +
                           std::sin((angle + kCameraDegree) * Engine::kDeg2Rad) * kCameraMultiplyOffset};
    _bulletPosition = _muzzlePosition;
    // Both resets follow the positions, which the call reads, and precede the tween, which takes
    // its starting value of 0 from the stored factor.
    _isTimeScaleChange = false;
    SetCameraFlyFactor(0.0f);

    const float duration = Engine::Clock::Current().TimeScale() * kTimeToEndAnimationLostGame;
    Engine::TweenManager::Current()
        .To([this] { return CameraFlyFactor(); }, [this](float v) { SetCameraFlyFactor(v); }, 1.0f, duration)
        .SetUpdate(Engine::TweenPhase::Late)
        .SetId(this)
        .OnComplete([this] { PlayerFall(); });
}

void MiniGamePlayerDieModule::SetCameraFlyFactor(float value) {
    _cameraFlyFactor = value;
    const float speed = _config->GetValue(Config::GameParam::MiniGameBulletSpeed);
    // The bullet moves by speed and frame time, not by `value`, so an extra call moves it an extra
    // step. MoveTowards stops it at the hit point.
    _bulletPosition = Engine::Vector3::MoveTowards(_bulletPosition, _hitPosition,
                                                   speed * Engine::Clock::Current().DeltaTime());
    // The distance is taken to the camera's end place, not to the hit point. The flag limits the
    // slowdown to once per shot.
    if (!_isTimeScaleChange &&
        Engine::Vector3::Distance(_bulletPosition, _targetPosition) <= kCameraMultiplyOffset) {
        _gameManager->Model.SetTimeScaleWithSave(kCloseTimeScale);
        _isTimeScaleChange = true;
    }
    if (_cameraTarget == nullptr) return;
    Engine::Transform& target = _cameraTarget->GetTransform();
    target.SetPosition(
        Engine::Vector3::Lerp(_bulletPosition, _targetPosition, std::clamp(value, 0.0f, 1.0f)));
    target.LookAt(_bulletPosition);
    _gameView->CameraOrbit()->InitForState(target, *_config, kCameraForward);
}

void MiniGamePlayerDieModule::PlayerFall() {
    // The scale is read as the wait begins: at 0.4 the wait is 2 x 0.4 = 0.8.
    Engine::TweenManager::Current()
        .Wait(Engine::Clock::Current().TimeScale() * kTimeToFall)
        .SetId(this)
        .OnComplete([this] { OnZoomOutComplete(); });
}

void MiniGamePlayerDieModule::OnZoomOutComplete() {
    // Normal time is set before the event, so its listeners don't start in slow motion.
    _gameManager->Model.SetTimeScaleWithSave(1.0f);
    _gameManager->FireLostGame();
}

} // namespace Game::MiniGame
