#pragma once
// The duels of the mini-game. At the start it stands the stage's enemies at places beside the road
// (the same places for the same stage on every machine: the layout is drawn from the game's own
// generator seeded with the stage index). While the character runs, each enemy waits for its
// place's trigger factor: when the run reaches it, that enemy aims. The character slows and turns
// to it, the camera closes in, the physics is stepped by hand and time drops to a tenth; the
// player then has MiniGameShootTime real seconds to hit it, and an exclamation mark warns
// MiniGameMarkerTime real seconds before it fires. A hit ends the duel 0.4 s of game time later
// (time back to normal, the character back to the road); a shot not made in time lets the enemy
// fire (ADD_NEW_BULLET with EnemyRifle), and the bullets and death modules take it from there.
//
// The module owns the enemies it made: it disposes each one whose fall has ended (UNIT_DIE) and
// every enemy left when it is disposed.
#include "core/modules/Module.h"
#include "core/timer/TimerDelayer.h"
#include "game/manager/GameEnums.h"
#include "platform/math/Vector3.h"

#include <functional>
#include <limits>
#include <vector>

namespace Game {
class GameManager;
class UnitController;
class UnitFactory;
class UnitState;
} // namespace Game
namespace Game::Config {
class GameConfig;
}
namespace Game::Core {
class Timer;
}
namespace Game::Managers {
class InputManager;
}
namespace Game::UI {
class GameView;
}

namespace Game::MiniGame {

class MiniGameEnemySpawnModuleView;
class MiniGameSpawnPoints;

// A chosen place: the side of the road and the index in that side's list.
struct SpawnPlace {
    bool left = true;
    int index = 0;
    bool operator==(const SpawnPlace&) const = default;
};

class MiniGameEnemySpawnModule final : public Game::Level::Module<MiniGameEnemySpawnModuleView> {
public:
    static constexpr float kSlowMotionTimeScale = 0.1f;
    static constexpr int kUnitLayer = 8;
    static constexpr int kEndRoadPlace = 2;
    static constexpr float kTimeToReset = 4.0f;
    static constexpr float kMinCameraForwardOffset = 0.7f;
    static constexpr float kMaxCameraForwardOffset = 1.7f;
    static constexpr float kMinCameraUpOffset = 0.0f;
    static constexpr float kMaxCameraUpOffset = 0.3f;
    static constexpr float kTimeStep = 0.005f;
    static constexpr float kSpeedMultiply = 2.0f;
    static constexpr float kNoShot = std::numeric_limits<float>::max();

    explicit MiniGameEnemySpawnModule(MiniGameEnemySpawnModuleView* view);
    ~MiniGameEnemySpawnModule() override;

    void Initialize() override;
    void Dispose() override;

    // The places for `count` enemies with `leftCount` places a side, `next` drawing numbers in
    // [0, 1). One or two enemies start at a drawn place and alternate sides every second place;
    // three or more fill every second place from the far end, alternating sides, and a fourth
    // takes the far end of the side the first did not use. Never more places than `count`, and
    // never one place twice.
    static std::vector<SpawnPlace> GetSpawnPlaces(int count, int leftCount,
                                                  const std::function<double()>& next);

    // The enemy aiming now, or null.
    UnitController* Target() const { return _target; }
    // Game time at which the target fires (kNoShot when nothing is pending).
    float ShootTimer() const { return _shootTimer; }

protected:
    void Injections(Injection::Fields& fields) override;

private:
    void GenerateEnemy(MiniGameSpawnPoints* place, bool armoured);
    // The smallest trigger factor and its enemy (the first found wins a tie).
    std::pair<float, UnitController*> FindMinFactor() const;
    void AimOnTarget();
    void CheckTargetAlive();
    void SetTimeScaleSlowMotionEffect();
    void ResetTarget();
    void SetTimeScaleDefaultEffect();
    void OnUpdateCamera();
    void ScheduleReset();
    void StepPhysicsByHand();

    void OnPlayerChangeState(UnitState* state);
    void OnUnitPreHit(WeaponType type, UnitController* unit);
    void OnCheckHit(UnitController* unit);
    void OnUnitDie(UnitController* unit);
    void OnFIXED_TICK();
    void OnCheckActivateEnemyShootPOST_TICK();
    void SubscribeRun(bool on);

    GameManager* _gameManager = nullptr;
    UnitFactory* _factory = nullptr;
    Config::GameConfig* _config = nullptr;
    UI::GameView* _gameView = nullptr;
    Core::Timer* _timer = nullptr;
    Managers::InputManager* _inputManager = nullptr;

    Game::Utilities::TimerDelayer _timerDelayer;
    std::vector<MiniGameSpawnPoints*> _availableSpawnPointsLeft;
    std::vector<MiniGameSpawnPoints*> _availableSpawnPointsRight;
    // Enemy and trigger factor, in the order they were made (a plain list keeps ties in that order).
    std::vector<std::pair<UnitController*, float>> _unitToActivateTimeMap;
    UnitController* _target = nullptr;
    Engine::Vector3 _euler;
    float _shootTimer = kNoShot;
    float _previousTargetFactor = 0.0f;
    float _multiplyPositionForwardCamera = kMaxCameraForwardOffset;
    float _multiplyPositionUpCamera = kMaxCameraUpOffset;
    bool _isSide = false;
    bool _runSubscribed = false;
    bool _speedHalved = false; // the target's aim slowed the character
};

} // namespace Game::MiniGame
