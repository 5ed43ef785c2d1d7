#pragma once
// One arena stage: the player on the pedestal at the fog's edge, the enemies in waves, and the end
// of the stage. It lays the level out (fog, player, pedestal, camera, helicopter), hosts the
// arena's level modules in their fixed order and listens to the hub's end-of-play events. A
// cleared stage either moves on through the transition (the reload that leads into the
// mini-game) or, at the last stage of a progress block, into the helicopter phase, which ends on
// the win or the lose screen. Entered by type for every stage of a run, so Initialize rebuilds
// everything Dispose tore down.
//
// The set-up order matters: the stage's slow-motion detector is installed before any module is
// injected, the end-of-play handlers subscribe before the modules are added (a level without
// waves ends inside the wave module's Initialize), and handlers run in the order the modules
// were added.
#include "game/manager/GameEnums.h"
#include "game/states/BaseGamePlayState.h"

#include <memory>
#include <string_view>

namespace Injection {
class Context;
}
namespace Game {
class FogController;
class GameManager;
class HelicopterController;
class PlayerController;
class UnitFactory;
} // namespace Game
namespace Game::Config {
class GameConfig;
}
namespace Game::Core {
class Timer;
}
namespace Game::Managers {
class HudManager;
class InputManager;
class SlowMoDetectionManager;
} // namespace Game::Managers
namespace Game::Managers::Analytic {
class AnalyticManager;
}

namespace Game::States {

class GameStateManager;

class GamePlayState : public BaseGamePlayState {
public:
    static constexpr float kOffsetPlayerOfFog = 5.0f;
    static constexpr float kOffsetPedestalY = 0.12f;
    static constexpr float kOffsetCameraX =
        12.0f; // degrees of pitch the camera gives up to follow the helicopter
    static constexpr float kGroundHeight = -0.11f;

    const std::string_view kPlayerName;

    GamePlayState();
    ~GamePlayState() override;

    void Initialize() override;
    void Dispose() override;

    // The detector of this stage (the one installed into the root context at entry).
    Managers::SlowMoDetectionManager* SlowMoDetection() const { return _slowMoDetectionManager.get(); }
    // The stage ended on the win screen (helicopter down, nobody left aboard).
    bool IsWon() const { return _isWon; }

protected:
    void Injections(Injection::Fields& fields) override;

private:
    void OnTICK();
    void OnEndGame();
    void LostGame();
    void EndTransition();
    void OnGameBreaked(GameBreakType type);
    void OnGameWin(GameWinType type);
    void OnHelicopterIsFly();

    void InitLevel();
    void InitLevelModules();
    PlayerController* AddUnitPlayer(std::string_view name);
    void StartHelicopterFly();
    void CheckWinGame();
    void StartTransition();
    void AddEscapedToHelicopter();

    void SubscribeHub();
    void UnsubscribeHub();
    // Debug builds: one F key a frame.
    void ProcessDebugKeys();
    // Leaves for the stage `levelIndex`, entered by type.
    void ReenterAt(int levelIndex);
    void StopEnemies();

    // Stage arithmetic that holds for every index a saved model or a long run can reach: the
    // stage number analytics carry (index + 1) and the index after it, both kept in range.
    static int StageNumber(int levelIndex);
    static int NextIndex(int levelIndex);
    int BlockSize() const;
    int BlockStart(int levelIndex) const;
    bool IsLastStageOfBlock() const;

    Managers::HudManager* _hudManager = nullptr;
    GameStateManager* _gameStateManager = nullptr;
    Config::GameConfig* _gameConfig = nullptr;
    Config::GameConfig* _config = nullptr;
    UnitFactory* _unitFactory = nullptr;
    Core::Timer* _timer = nullptr;
    Managers::InputManager* _inputManager = nullptr;
    GameManager* _gameManager = nullptr;
    Injection::Context* _context = nullptr;
    Managers::Analytic::AnalyticManager* _analyticManager = nullptr;

    // What one entry builds. The previous entry's objects are kept until the next entry replaces
    // them: late handlers and tweens of the old stage may still reach them this frame.
    std::unique_ptr<Managers::SlowMoDetectionManager> _slowMoDetectionManager;
    std::unique_ptr<FogController> _fog;
    std::unique_ptr<HelicopterController> _helicopter;
    PlayerController* _player = nullptr; // kept by the unit factory

    float _levelDegree = 0.0f;
    bool _isWon = false;
    bool _subscribed = false;
};

} // namespace Game::States
