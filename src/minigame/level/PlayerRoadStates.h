#pragma once
// The player character's states from the end of an arena stage to the end of the mini-game road:
// the reload that ends the arena part (it raises END_TRANSITION), the roll off the pedestal, the
// drop onto the road's start while the fog opens around the road, the run along the road (the
// only state in which taps fire, one shot a press), and the death, in which the body falls under
// physics. The jump onto the next stage's pedestal and the landing there follow in
// PlayerPedestalStates.h.
//
// Every wait is a tween in scaled game time with the state as its id, killed when the state is
// left; speed changes made on entry are undone on exit.
#include "arena/enemies/UnitMovementState.h"
#include "arena/units/UnitState.h"
#include "platform/math/Vector3.h"

namespace Game {
class GameManager;
class PlayerController;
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

namespace Game::MiniGame::Level {

class PlayerReloadState final : public UnitState {
public:
    static constexpr float kTimeReloading = 4.5f;

    void Initialize() override;
    void Dispose() override;

protected:
    void Injections(Injection::Fields& fields) override;

private:
    void SetNextState();

    GameManager* _gameManager = nullptr;
};

class PlayerRollToRoadState final : public UnitState {
public:
    static constexpr float kSpeedToRotate = 10.0f;
    static constexpr float kEulerAngel = 25.0f;
    static constexpr float kTimeRotate = 0.5f;
    static constexpr float kTimeToLanding = 0.8f;
    static constexpr float kMultiplyPositionCamera = 0.7f;

    void Initialize() override;
    void Dispose() override;

protected:
    void Injections(Injection::Fields& fields) override;

private:
    void OnCameraPOST_TICK();
    void OnRunOnRoadState();
    void OnChangeState();

    Config::GameConfig* _config = nullptr;
    GameManager* _gameManager = nullptr;
    UI::GameView* _gameView = nullptr;
    Engine::Vector3 _euler;
};

class PlayerLandingOnStartRoadState final : public UnitMovementState {
public:
    static constexpr float kSpeedToRotate = 10.0f;
    static constexpr int kStartFallRoadPoint = 0;
    static constexpr float kStartMultiplyPositionCamera = 2.0f;
    static constexpr int kStartRoadPoint = 1;
    static constexpr float kUnitSide = -90.0f;
    static constexpr float kFogRadius = 50.0f;
    static constexpr float kPedestalPosition = -100.0f;
    static constexpr float kMultiplySpeed = 2.1f;
    static constexpr float kMultiplyPositionCamera = 0.7f;

    void Initialize() override;
    void Dispose() override;

private:
    void OnCameraPOST_TICK();
    void HidePedestal();

    Engine::Vector3 _euler;
};

class PlayerRunOnRoadState final : public UnitState {
public:
    static constexpr float kDelayAfterShootMin = 0.01f;
    static constexpr int kEndFallRoadPoint = 2;
    static constexpr int kFastEndFallRoadPoint = 4;
    static constexpr float kUnitSide = -90.0f;
    static constexpr float kMultiplySpeed = 2.0f;

    void Initialize() override;
    void Dispose() override;

    // Progress along the run, 0 to 1.
    float Factor() const { return _factor; }

protected:
    void Injections(Injection::Fields& fields) override;

private:
    void OnTICK();

    GameManager* _gameManager = nullptr;
    Core::Timer* _timer = nullptr;
    Config::GameConfig* _config = nullptr;
    UI::GameView* _gameView = nullptr;
    Managers::InputManager* _inputManager = nullptr;
    float _endTime = 0.0f;
    bool _isPressed = false;
    float _factor = 0.0f;
    float _divisor = 1.0f;
};

class PlayerDieState final : public UnitState {
public:
    void Initialize() override;
    void Dispose() override {}
};

// Whether the stage's mini-game has enemies: the road then ends at point 2, else at point 4.
bool HasMiniGameEnemies(const GameManager& gameManager);

} // namespace Game::MiniGame::Level
