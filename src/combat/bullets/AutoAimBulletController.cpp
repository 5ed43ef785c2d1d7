/*
 * Steers a bullet after a moving unit. Move turns it to the aim point and steps towards it, then
 * Process measures the distance left to an aim point computed the same way. An arrival is tested
 * before the reasons to drop the bullet, so it wins when both occur in one frame.
 */
#include "combat/bullets/AutoAimBulletController.h"

#include "arena/units/PlayerController.h"
#include "arena/units/UnitController.h"
#include "arena/units/UnitView.h"
#include "combat/bullets/BulletView.h"
#include "game/manager/GameManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Clock.h"

namespace Game {

AutoAimBulletController::AutoAimBulletController(BulletView* view, GameManager* gameManager,
                                                 Config::GameConfig* config, UI::GameView* gameView,
                                                 const Engine::Ray& ray, Engine::Vector3 muzzlePosition,
                                                 const Engine::RaycastHit& hit, UnitController* unit)
    : BaseBulletController(view, gameManager, config, gameView, ray), _target(unit->View()),
      _enemyController(unit), _hitPoint(hit.point), _raycastHit(hit) {
    Engine::Transform& transform = _view->GetTransform();
    transform.SetPosition(muzzlePosition);
    transform.LookAt(_hitPoint);
}

Engine::Vector3 AutoAimBulletController::AimPoint() const {
    const Engine::Vector3 target = _target->GetTransform().Position();
    // A target at (4, 1, 7) first struck at height 1.5 gives the aim (4, 1.5, 7).
    return Engine::Vector3(target.x, 0.0f, target.z) + Engine::Vector3::Up() * _hitPoint.y;
}

void AutoAimBulletController::Move() {
    _view->SetRotateForward(kRotateForward);
    const Engine::Vector3 aim = AimPoint();
    Engine::Transform& transform = _view->GetTransform();
    transform.LookAt(aim);
    // MoveTowards stops at the aim instead of passing it, so even a step longer than kHitDistance
    // cannot carry the bullet past its target.
    transform.SetPosition(Engine::Vector3::MoveTowards(transform.Position(), aim,
                                                       _view->Speed * Engine::Clock::Current().DeltaTime()));
}

bool AutoAimBulletController::Process() {
    const bool targetShown = _target->GetGameObject().ActiveInHierarchy();
    if (Engine::Vector3::Distance(_view->GetTransform().Position(), AimPoint()) <= kHitDistance &&
        targetShown) {
        UNIT_HIT.Invoke(this, _ray, _raycastHit);
        return true;
    }
    // Must precede the enemy tests, or a count of zero living enemies would drop a bullet meant
    // for the player.
    if (_gameManager->Player != nullptr && _target == _gameManager->Player->View()) return false;
    return _enemyController->IsEscaped() || !_enemyController->IsAlive() ||
           _gameManager->CountAliveEnemies() <= 0 || !targetShown;
}

} // namespace Game
