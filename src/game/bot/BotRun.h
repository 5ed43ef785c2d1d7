#pragma once
// An autoplay run: the bot playing, and the run keeping score. Once a frame, at the end of the
// frame, the run watches the game (which stage is up, who came, who died, who got away, how the
// stage ended, how the mini-game after it went), reports each stage when it and its mini-game are
// over, lets the bot look and tap, and stops counting after the stages it was asked for.
//
// A won or lost block, and a death in the mini-game, end on the end screen, whose buttons the bot
// presses itself.
//
// Destroy the run before the game it watches: it is subscribed to the hub and the state manager.
#include "game/bot/Bot.h"
#include "game/bot/BotSettings.h"
#include "game/bot/StageReport.h"
#include "platform/math/Vector3.h"

#include <functional>
#include <vector>

namespace Engine {
class Input;
class Scene;
class Transform;
} // namespace Engine
namespace Game {
class GameManager;
class UnitController;
} // namespace Game
namespace Game::States {
class GameState;
class GamePlayState;
class GameStateManager;
} // namespace Game::States

namespace Game::Bot {

class BotRun {
public:
    // `stages` 0 plays on without a limit.
    BotRun(Engine::Scene& scene, Engine::Input& input, BotSettings settings, int stages);
    ~BotRun();
    BotRun(const BotRun&) = delete;
    BotRun& operator=(const BotRun&) = delete;

    void Update();

    // All the stages asked for have been reported.
    bool Done() const { return _stages > 0 && static_cast<int>(_reports.size()) >= _stages; }
    const std::vector<StageReport>& Reports() const { return _reports; }
    // Called with each stage's report as it ends.
    std::function<void(const StageReport&)> OnReport;

    Bot& GetBot() { return _bot; }

private:
    enum class Ending { None, Cleared, Won, Lost };

    void Watch();
    void Unwatch();
    void OnChangeState(States::GameState* state);
    void OnUnitKilled(Engine::Vector3 position, Engine::Vector3 lookAt, Engine::Transform* target);
    void OnLostGame();
    void OnNextLevel();

    void OpenStage(States::GamePlayState* stage);
    void CloseStage(Ending ending);
    // The arena part ended cleared: the stage's line waits for the mini-game's end.
    void ClearStage();
    void CloseMiniGame(const char* result);
    void Report();
    void Observe();
    void ObserveMiniGame();

    Bot _bot;
    int _stages;
    std::vector<StageReport> _reports;

    GameManager* _hub = nullptr;
    States::GameStateManager* _states = nullptr;

    States::GamePlayState* _stage = nullptr; // the stage being scored, or null
    StageReport _current;
    float _startTime = 0.0f;
    std::vector<UnitController*> _known;   // enemies seen on the field last frame
    std::vector<UnitController*> _escaped; // of those, the ones already counted as escaped
    std::vector<UnitController*> _scratch;

    bool _lostSeen = false;
    bool _inMiniGame = false; // the stage's mini-game is on (or about to be)
    bool _miniGameLost = false;
};

} // namespace Game::Bot
