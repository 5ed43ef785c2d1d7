#pragma once
// An autoplay run: the bot playing, and the run keeping score. Once a frame, at the end of the
// frame, the run watches the game (which stage is up, who came, who died, who got away, how the
// stage ended), reports each stage when it ends, lets the bot look and tap, and stops counting
// after the stages it was asked for.
//
// Some parts of the game are still to come, and the run stands in for them the way they will
// behave, so that a run can go on from stage to stage:
// - the player's reload after a cleared stage (it raises END_TRANSITION when done): the run raises
//   END_TRANSITION once the stage is cleared and no reload is running;
// - the mini-game after it, which ends on the next pedestal with the stage index advanced and saved
//   and the arena entered again by type: the run does that when the transition left the arena up.
// Each stand-in steps back by itself once the real part is there. A won or lost block ends on the
// end screen, whose buttons the bot presses itself.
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
    void OnEndTransition();

    void OpenStage(States::GamePlayState* stage);
    void CloseStage(Ending ending);
    void Observe();
    void StandIn();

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

    States::GamePlayState* _ended = nullptr; // the stage that ended and waits to be moved on from
    Ending _ending = Ending::None;
    bool _lostSeen = false;
    bool _transitionEnded = false;
};

} // namespace Game::Bot
