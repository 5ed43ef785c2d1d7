/*
 * Fixes the end point and arrival time at firing, then waits for the clock rather than for
 * contact. The first Process at or after arrival resolves the shot, with props and enemies tested
 * before the player and the floor. A lingering bullet passes through Process a second time, where
 * _isHit ends it.
 */
#include "combat/bullets/BulletController.h"

#include "combat/bullets/BulletView.h"
#include "game/config/GameConfig.h"
#include "game/manager/GameManager.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Clock.h"
#include "ui/GameView.h"

namespace Game {

BulletController::BulletController(BulletView* view, GameManager* gameManager, Config::GameConfig* config,
                                   UI::GameView* gameView, const Engine::Ray& ray,
                                   Engine::Vector3 muzzlePosition)
    : BaseBulletController(view, gameManager, config, gameView, ray) {
    Engine::RaycastHit hit;
    _rayCastHitPosition =
        _gameView->RaycastAll(_ray, hit) ? hit.point : _ray.GetPoint(UI::GameView::kRayDistance);
    _horizontalForceItem = _config->GetValue(Config::GameParam::HorizontalForceItem);
    // 30 units at Speed 60 take 0.5 s, so a shot at time 10 arrives at 10.5. A later change of
    // Speed does not move this time.
    _duration = Engine::Vector3::Distance(muzzlePosition, _rayCastHitPosition) / _view->Speed;
    _endTime = Engine::Clock::Current().Time() + _duration;
    _view->GetTransform().LookAt(_rayCastHitPosition);
}

bool BulletController::Process() {
    if (Engine::Clock::Current().Time() < _endTime) return false;
    if (_isHit) return true;

    // Frame steps rarely end exactly on the point, so the bullet is placed there before its
    // effects are raised.
    _view->GetTransform().SetPosition(_rayCastHitPosition);

    Engine::RaycastHit hit;
    if (_gameView->RaycastItemAndEnemy(_ray, hit)) {
        if (hit.collider->GetGameObject().Layer() != kUnitLayer) {
            _gameManager->FireItemHitEffect(hit.point);
            _gameManager->FireItemHit(hit, _ray.direction * _horizontalForceItem);
            return true;
        }
        RaiseUnitHit(hit);
        // Linger writes to this bullet after the event, so a handler that disposes of it must not
        // destroy it at once.
        return Linger();
    }
    if (_gameView->RaycastPlayer(_ray, hit)) {
        RaiseUnitHit(hit);
        return Linger();
    }
    if (_gameView->RaycastFloor(_ray, hit)) {
        _gameManager->FireFloorHit(hit.point);
        return true;
    }
    return Linger();
}

void BulletController::RaiseUnitHit(const Engine::RaycastHit& hit) {
    UNIT_HIT.Invoke(this, _ray, hit);
}

// Counts from the planned arrival: 10.5 becomes 12.5. Returning false keeps the view out of the
// pool until then.
bool BulletController::Linger() {
    _isHit = true;
    _endTime += kLingerTime;
    return false;
}

} // namespace Game
