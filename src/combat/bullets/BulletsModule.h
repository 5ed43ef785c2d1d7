#pragma once
// Turns the player's sniper shots into bullets and their hits into kills. On ADD_NEW_BULLET it
// fires a burst of CountFireShoot bullets from the muzzle of the player's weapon along the ray
// through the tap (the first exactly through it, the others scattered by up to BulletScatter
// pixels): an aimed bullet when the tap ray hits an enemy, a timed one otherwise. Slow motion is
// asked at firing time whether the shot earns the kill replay.
//
// A hit counts only on a body part of a living listed enemy that is out of the fog (within the fog
// radius + kFogMargin of its centre), unless the enemy is climbing to the helicopter or the
// helicopter is down. A counted hit raises HIT_UNIT (an armoured enemy only loses its armour),
// then DOLLAR_HIT, ENEMY_KILL (head shot or not), the kill analytics, the unit's death, UNIT_KILLED,
// and pushes the struck part.
//
// The mini-game's bullets module derives from this one and replaces the three overridable
// operations.
#include "arena/units/UnitPartType.h"
#include "core/listeners/Action.h"
#include "core/modules/Module.h"
#include "game/manager/GameEnums.h"
#include "platform/math/Ray.h"
#include "platform/physics/RaycastHit.h"

#include <memory>
#include <vector>

namespace Game::Config {
class GameConfig;
}
namespace Game::Core {
class Timer;
}
namespace Game::Managers {
class InputManager;
class SlowMoDetectionManager;
} // namespace Game::Managers
namespace Game::Managers::Analytic {
class AnalyticManager;
}
namespace Game::UI {
class GameView;
}

namespace Game {
class BaseBulletController;
class BulletView;
class BulletsModuleView;
class GameManager;
class UnitController;
class UnitView;
} // namespace Game

namespace Game::Modules {

class BulletsModule : public Level::Module<BulletsModuleView> {
public:
    static constexpr int kSpeedUpBullet = 55;
    static constexpr float kOffsetY = 0.028f;
    static constexpr float kAnimatorSpeed = 0.2f;
    static constexpr int kPlayerLayer = 10;
    static constexpr int kUnitLayer = 8;
    // How far beyond the fog radius an enemy still counts as out of the fog.
    static constexpr float kFogMargin = 2.0f;

    explicit BulletsModule(BulletsModuleView* view);
    ~BulletsModule() override;

    void Initialize() override;
    void Dispose() override;

    // Bullets in flight, oldest first.
    const std::vector<std::unique_ptr<BaseBulletController>>& Bullets() const { return _bullets; }

protected:
    // ADD_NEW_BULLET: fires a burst (both arguments unused here).
    virtual void OnAddNewBullet(WeaponType type, UnitController* unit);
    // A hit on a found enemy.
    virtual void UnitHitAndKilled(BaseBulletController* bullet, const Engine::Ray& ray, UnitController* unit,
                                  const Engine::RaycastHit& hit);
    // Each bullet's UNIT_HIT: finds the enemy and filters the hit.
    virtual void UnitHit(BaseBulletController* bullet, Engine::Ray ray, Engine::RaycastHit hit);
    // The escapee count, then UnitHitAndKilled.
    void UnitHit(BaseBulletController* bullet, const Engine::Ray& ray, UnitController* unit,
                 const Engine::RaycastHit& hit);

    void Injections(Injection::Fields& fields) override;

    GameManager* _gameManager = nullptr;
    Config::GameConfig* _config = nullptr;
    Core::Timer* _timer = nullptr;
    UI::GameView* _gameView = nullptr;
    Managers::SlowMoDetectionManager* _slowMoDetectionManager = nullptr;
    Managers::InputManager* _inputManager = nullptr;
    Managers::Analytic::AnalyticManager* _analyticManager = nullptr;

    std::vector<std::unique_ptr<BaseBulletController>> _bullets;
    float _verticalForce = 0.0f;
    float _horizontalForce = 0.0f;
    float _xFireOffset = 0.0f; // screen pixels, for the next bullet of the burst
    float _yFireOffset = 0.0f;

    using UnitHitAction = Core::Action<BaseBulletController*, Engine::Ray, Engine::RaycastHit>;

    // The module's handler of a bullet's UNIT_HIT: the overridable three-argument UnitHit.
    UnitHitAction UnitHitHandler();
    // The player's weapon muzzle (the player's position without a weapon, the origin without a
    // player).
    Engine::Vector3 MuzzlePosition() const;

private:
    void RemoveBulletEvent(BaseBulletController* bullet);
    void OnTICK();
    BaseBulletController* AddBulletController(BulletView* view, const Engine::Ray& ray,
                                              Engine::Vector3 muzzle);
    BaseBulletController* AddAutoAimBulletController(BulletView* view, const Engine::Ray& ray,
                                                     Engine::Vector3 muzzle, const Engine::RaycastHit& hit,
                                                     UnitView* target);
    void ShowHitText(UnitController* unit, UnitPartType hittedPart);
    void CheckUnitKillWithParachute(UnitController* unit);
    void OnSpeedUpBullets();
    void Retire(std::size_t index);
};

} // namespace Game::Modules
