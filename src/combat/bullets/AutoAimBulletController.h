#pragma once
// The aimed bullet: fired when the tap ray hit an enemy. It homes on that enemy's present ground
// position at the height where the ray first struck it, and hits (with the hit recorded at firing)
// once within kHitDistance, as long as the target is shown. So it never misses a target that stays
// alive and visible; when the target dies, escapes or is hidden first, or no enemy is left alive,
// it is dropped without effect. A bullet aimed at the player's own view (the mini-game's enemies
// shoot the player) only ends by hitting.
#include "combat/bullets/BaseBulletController.h"
#include "platform/math/Vector3.h"

namespace Game {

class UnitController;
class UnitView;

class AutoAimBulletController final : public BaseBulletController {
public:
    static constexpr float kHitDistance = 0.3f;

    AutoAimBulletController(BulletView* view, GameManager* gameManager, Config::GameConfig* config,
                            UI::GameView* gameView, const Engine::Ray& ray, Engine::Vector3 muzzlePosition,
                            const Engine::RaycastHit& hit, UnitController* unit);

    bool Process() override;
    void Move() override;

    UnitView* Target() const { return _target; }
    UnitController* EnemyController() const { return _enemyController; }

private:
    Engine::Vector3 AimPoint() const;

    UnitView* _target;
    UnitController* _enemyController;
    Engine::Vector3 _hitPoint;
    Engine::RaycastHit _raycastHit;
};

} // namespace Game
