#pragma once
// The player character's states from the end of the mini-game road onto the next stage's
// pedestal: the jump (the fog closes around the character, and the fog block hides the cut), the
// landing (the stage index advances and is saved, the fog opens again around the next stage's
// spot, the camera glides behind the character), and the moment it stands, when the arena's
// idle state takes over and NEXT_LEVEL starts the next stage.
//
// Every wait is a tween in scaled game time with the state as its id, killed when the state is
// left, so a state left early (a pause and exit) never reaches the player again.
#include "arena/enemies/UnitMovementState.h"
#include "arena/units/UnitState.h"
#include "platform/math/Vector3.h"

namespace Game {
class GameManager;
}
namespace Game::Config {
class GameConfig;
}
namespace Game::UI {
class GameView;
}

namespace Game::MiniGame::Level {

class PlayerJumpOnPedestalState final : public UnitMovementState {
public:
    static constexpr float kSpeedToRotate = 10.0f;
    static constexpr float kUnitSide = -90.0f;
    static constexpr int kEndFallRoadPoint = 2;
    static constexpr int kFastEndFallRoadPoint = 4;
    static constexpr int kEndRoadPoint = 3;
    static constexpr int kFastEndRoadPoint = 5;
    static constexpr float kOffsetFogBlockX = 0.5f;
    static constexpr float kMultiplyUnitSpeed = 5.0f;
    static constexpr float kTimeToJump = 0.5f;
    static constexpr float kMaxFogRadius = 50.0f;
    static constexpr float kMultiplyPositionCamera = 0.7f;

    void Initialize() override;
    void Dispose() override;

private:
    void OnJump();
    void OnCameraPOST_TICK();

    Engine::Vector3 _euler;
    bool _jumping = false;
};

class PlayerLandingOnPedestalState final : public UnitMovementState {
public:
    static constexpr float kOffsetFogBlockX = 0.2f;
    static constexpr float kOffsetFogY = 0.5f;
    static constexpr float kAnimationTimeTransition = 0.3f;
    static constexpr float kTimeToEndMiniGame = 0.5f;
    static constexpr float kTimeToRotate = 0.75f;
    static constexpr float kOffsetFogBlockY = 1.0f;
    static constexpr float kMultiplyFogIncrease = 2.0f;
    static constexpr float kFogHeight = -1.0f;
    static constexpr float kLandingHeight = 1.0f;
    static constexpr float kMultiplyPositionCamera = 0.7f;

    void Initialize() override;
    void Dispose() override;

private:
    void OnCameraPOST_TICK();
    void OnBecomeOnPedestal();
    void OnChangeState();

    float _levelDegree = 0.0f;
    float _fogFactor = 0.0f;
};

class PlayerBecomeOnPedestalState final : public UnitState {
public:
    static constexpr float kTimeToRotate = 0.1f;

    void Initialize() override;
    void Dispose() override;

protected:
    void Injections(Injection::Fields& fields) override;

private:
    void OnIdleState();

    Config::GameConfig* _config = nullptr;
    GameManager* _gameManager = nullptr;
    UI::GameView* _gameView = nullptr;
    float _levelDegree = 0.0f;
};

} // namespace Game::MiniGame::Level
