#pragma once
// The run between two arena stages. It sets the mini-game's level up (fog, the player at its
// pedestal spot, the helicopter hidden), hosts the mini-game's level modules, keeps the input live
// only while the character runs on the road, and ends the run: at the road's end the character
// jumps and the modules go; during the landing the stage index advances (saved) and the pedestal
// and helicopter move to the next stage; standing on the new pedestal, the arena plays that stage.
// A death ends on the lose screen (LOST_GAME), whose buttons, like the pause HUD's, lead out.
//
// The arena makes a new one for each transition; the state manager keeps it until it is left.
#include "game/manager/GameEnums.h"
#include "game/states/BaseGamePlayState.h"

#include <memory>
#include <string_view>

namespace Game {
class FogController;
class GameManager;
class HelicopterController;
class PlayerController;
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
class HudManager;
class InputManager;
} // namespace Game::Managers
namespace Game::Managers::Analytic {
class AnalyticManager;
}
namespace Game::States {
class GameStateManager;
}

namespace Game::MiniGame {

class MiniGamePlayState final : public States::BaseGamePlayState {
public:
    static constexpr float kOffsetPedestalY = 0.12f;
    static constexpr float kOffsetPlayerOfFog = 5.0f;
    static constexpr float kDefaultTimeScale = 1.0f;
    static constexpr float kOffsetAfterFog = 3.0f;
    static constexpr float kTimeToRotate = 0.3f;

    MiniGamePlayState();
    ~MiniGamePlayState() override;

    void Initialize() override;
    void Dispose() override;

protected:
    void Injections(Injection::Fields& fields) override;

private:
    void InitLevel();
    void InitLevelModules();
    PlayerController* AddUnitPlayer(std::string_view name);
    void HelicopterMoveToNextPoint(float time);

    void OnSetNewLevel();
    void OnNextLevel();
    void OnPlayerStateChanged(UnitState* state);
    void TimerOnPOST_TICK();
    void LostGame();
    void OnGameBreaked(GameBreakType type);
    void OnGameWin(GameWinType type);

    int BlockSize() const;
    int BlockStart(int levelIndex) const;
    void SetRunWatch(bool on);

    Managers::InputManager* _inputManager = nullptr;
    GameManager* _gameManager = nullptr;
    Config::GameConfig* _config = nullptr;
    Config::GameConfig* _gameConfig = nullptr;
    UnitFactory* _unitFactory = nullptr;
    States::GameStateManager* _gameStateManager = nullptr;
    Core::Timer* _timer = nullptr;
    Managers::HudManager* _hudManager = nullptr;
    Managers::Analytic::AnalyticManager* _analyticManager = nullptr;

    std::unique_ptr<FogController> _fog;
    std::unique_ptr<HelicopterController> _helicopter;
    PlayerController* _player = nullptr; // kept by the unit factory
    float _levelDegree = 0.0f;
    int _miniGameStage = 0; // the stage number the run started after
    bool _watchingRun = false;
    bool _subscribed = false;
};

} // namespace Game::MiniGame
