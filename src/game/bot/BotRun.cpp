/*
 * Runs the bot and reports on each stage it plays, using the events of the hub and the state
 * manager and a look at the field each frame. Update first attaches to the current game, then
 * counts and closes, and lets the bot act last. A stage opens when a GamePlayState becomes
 * current. A cleared one stays in _current through the mini-game and is reported when that ends; a
 * won, lost or left one is reported at once.
 */
#include "game/bot/BotRun.h"

#include "arena/units/PlayerController.h"
#include "arena/units/UnitController.h"
#include "arena/units/UnitView.h"
#include "core/injection/Context.h"
#include "core/listeners/Action.h"
#include "core/states/GameStateManager.h"
#include "game/manager/GameManager.h"
#include "game/states/GamePlayState.h"
#include "minigame/MiniGamePlayState.h"
#include "platform/time/Clock.h"

#include <algorithm>

namespace Game::Bot {

using Core::Action;

namespace {

constexpr std::size_t kExpectedEnemies = 32;

bool Contains(const std::vector<UnitController*>& list, const UnitController* unit) {
    return std::find(list.begin(), list.end(), unit) != list.end();
}

} // namespace

BotRun::BotRun(Engine::Scene& scene, Engine::Input& input, BotSettings settings, int stages)
    : _bot(scene, input, settings), _stages(stages) {
    _known.reserve(kExpectedEnemies);
    _escaped.reserve(kExpectedEnemies);
    _scratch.reserve(kExpectedEnemies);
}

// Unwatch calls into the watched hub and state manager, so both must still exist here; afterwards
// they hold no handler that points at this object.
BotRun::~BotRun() {
    Unwatch();
}

// Does nothing while the game is the same. When it changes, a stage or mini-game under way is
// dropped without a report.
void BotRun::Watch() {
    Injection::Context* root = _bot.Eyes().Root();
    GameManager* hub = _bot.Eyes().Hub();
    auto* states = root != nullptr && root->Has<States::GameStateManager>()
                       ? root->Get<States::GameStateManager>()
                       : nullptr;
    if (hub == _hub && states == _states) return;
    // A reload replaced the game: the old hub and state manager are gone with their handlers.
    _hub = hub;
    _states = states;
    _stage = nullptr;
    _inMiniGame = false;
    if (_hub != nullptr) {
        _hub->UNIT_KILLED.Add(
            Action<Engine::Vector3, Engine::Vector3, Engine::Transform*>::Of<&BotRun::OnUnitKilled>(this));
        _hub->LOST_GAME.Add(Action<>::Of<&BotRun::OnLostGame>(this));
        _hub->NEXT_LEVEL.Add(Action<>::Of<&BotRun::OnNextLevel>(this));
    }
    if (_states != nullptr) {
        _states->CHANGE_STATE.Add(Action<States::GameState*>::Of<&BotRun::OnChangeState>(this));
        // The stage may have started before the handler was added, and then no event announces it.
        // OpenStage reads _hub, which is already set.
        if (auto* stage = dynamic_cast<States::GamePlayState*>(_states->Current())) OpenStage(stage);
    }
}

void BotRun::Unwatch() {
    if (_hub != nullptr) {
        _hub->UNIT_KILLED.Remove(
            Action<Engine::Vector3, Engine::Vector3, Engine::Transform*>::Of<&BotRun::OnUnitKilled>(this));
        _hub->LOST_GAME.Remove(Action<>::Of<&BotRun::OnLostGame>(this));
        _hub->NEXT_LEVEL.Remove(Action<>::Of<&BotRun::OnNextLevel>(this));
    }
    if (_states != nullptr)
        _states->CHANGE_STATE.Remove(Action<States::GameState*>::Of<&BotRun::OnChangeState>(this));
    _hub = nullptr;
    _states = nullptr;
}

// Closing comes first because OpenStage clears _current. After a cleared stage, moving into
// MiniGamePlayState keeps the report open; another state closes it as left.
void BotRun::OnChangeState(States::GameState* state) {
    if (_stage != nullptr) CloseStage(Ending::None);
    if (_inMiniGame && dynamic_cast<MiniGame::MiniGamePlayState*>(state) == nullptr) CloseMiniGame("left");
    if (auto* stage = dynamic_cast<States::GamePlayState*>(state)) OpenStage(stage);
}

void BotRun::OnUnitKilled(Engine::Vector3, Engine::Vector3, Engine::Transform* target) {
    // The character's own death is raised as a kill too.
    const PlayerController* player = _hub != nullptr ? _hub->Player : nullptr;
    if (player != nullptr && target == &player->View()->GetTransform()) return;
    if (_stage != nullptr)
        ++_current.kills;
    else if (_inMiniGame)
        ++_current.duels;
}

// Only marks the loss: Observe closes the stage after taking its last counts, and ObserveMiniGame
// closes the mini-game.
void BotRun::OnLostGame() {
    if (_stage != nullptr) _lostSeen = true;
    if (_inMiniGame) _miniGameLost = true;
}

void BotRun::OnNextLevel() {
    if (_inMiniGame) CloseMiniGame("finished");
}

void BotRun::OpenStage(States::GamePlayState* stage) {
    _stage = stage;
    _current = StageReport{};
    _current.stage = _hub->Model.LevelIndex + 1;
    _startTime = Engine::Clock::Current().Time();
    _known.clear();
    _escaped.clear();
    _lostSeen = false;
    _inMiniGame = false;
    _miniGameLost = false;
}

void BotRun::CloseStage(Ending ending) {
    switch (ending) {
    case Ending::Cleared:
        _current.result = "cleared";
        break;
    case Ending::Won:
        _current.result = "won";
        break;
    case Ending::Lost:
        _current.result = "lost";
        break;
    case Ending::None:
        _current.result = "left";
        break;
    }
    _current.seconds = Engine::Clock::Current().Time() - _startTime;
    _stage = nullptr;
    // The report waits, as the duels and the mini-game's result still have to go into it.
    if (ending == Ending::Cleared) {
        _inMiniGame = true;
        _miniGameLost = false;
        return;
    }
    Report();
}

void BotRun::CloseMiniGame(const char* result) {
    // Reset first, so a state change that follows does not report the same mini-game again as
    // left.
    _inMiniGame = false;
    _current.miniGame = result;
    Report();
}

void BotRun::Report() {
    _reports.push_back(_current);
    if (OnReport) OnReport(_current);
}

void BotRun::ObserveMiniGame() {
    if (!_miniGameLost) return;
    _miniGameLost = false;
    CloseMiniGame("died");
}

void BotRun::Observe() {
    const std::vector<UnitController*>& enemies = _hub->Enemies;
    // A wave puts all its enemies on the field in one frame.
    if (!_hub->IsTransition) {
        // Going from enemies {a, b} to {b, c, d} adds one wave, however many are new.
        for (UnitController* enemy : enemies) {
            if (Contains(_known, enemy)) continue;
            ++_current.waves;
            break;
        }
    }
    // Kept up to date during a transition too, so enemies that arrive in it do not count as a wave
    // afterwards.
    _known.assign(enemies.begin(), enemies.end());

    // Enemies no longer on the field are forgotten, so an escape counts once while the enemy is
    // listed, and a later unit at the same address can count again.
    _scratch.clear();
    for (UnitController* enemy : _escaped)
        if (Contains(enemies, enemy)) _scratch.push_back(enemy);
    _escaped.swap(_scratch);
    for (UnitController* enemy : enemies) {
        if (!enemy->IsEscaped() || Contains(_escaped, enemy)) continue;
        _escaped.push_back(enemy);
        ++_current.escapes;
    }

    const GameModel& model = _hub->Model;
    // The highest total is kept, so a reset of the model's counters does not lower it.
    _current.shots = std::max(_current.shots, model.CountTapArena + model.CountTapParachutist);

    // When several hold in one frame, a loss goes before a win and a win before the transition.
    if (_lostSeen)
        CloseStage(Ending::Lost);
    else if (_stage->IsWon())
        CloseStage(Ending::Won);
    else if (_hub->IsTransition && _hub->GamePartType == States::GamePartType::Arena)
        CloseStage(Ending::Cleared);
}

void BotRun::Update() {
    Watch();
    if (_stage != nullptr && _hub != nullptr) Observe();
    if (_inMiniGame && _hub != nullptr && _states != nullptr) ObserveMiniGame();
    _bot.Update();
}

} // namespace Game::Bot
