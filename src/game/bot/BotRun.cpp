#include "game/bot/BotRun.h"

#include "arena/player/PlayerStateWithShootState.h"
#include "arena/units/PlayerController.h"
#include "arena/units/UnitController.h"
#include "core/injection/Context.h"
#include "core/listeners/Action.h"
#include "core/states/GameStateManager.h"
#include "game/manager/GameManager.h"
#include "game/states/GamePlayState.h"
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

BotRun::~BotRun() {
    Unwatch();
}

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
    _ended = nullptr;
    if (_hub != nullptr) {
        _hub->UNIT_KILLED.Add(
            Action<Engine::Vector3, Engine::Vector3, Engine::Transform*>::Of<&BotRun::OnUnitKilled>(this));
        _hub->LOST_GAME.Add(Action<>::Of<&BotRun::OnLostGame>(this));
        _hub->END_TRANSITION.Add(Action<>::Of<&BotRun::OnEndTransition>(this));
    }
    if (_states != nullptr) {
        _states->CHANGE_STATE.Add(Action<States::GameState*>::Of<&BotRun::OnChangeState>(this));
        if (auto* stage = dynamic_cast<States::GamePlayState*>(_states->Current())) OpenStage(stage);
    }
}

void BotRun::Unwatch() {
    if (_hub != nullptr) {
        _hub->UNIT_KILLED.Remove(
            Action<Engine::Vector3, Engine::Vector3, Engine::Transform*>::Of<&BotRun::OnUnitKilled>(this));
        _hub->LOST_GAME.Remove(Action<>::Of<&BotRun::OnLostGame>(this));
        _hub->END_TRANSITION.Remove(Action<>::Of<&BotRun::OnEndTransition>(this));
    }
    if (_states != nullptr)
        _states->CHANGE_STATE.Remove(Action<States::GameState*>::Of<&BotRun::OnChangeState>(this));
    _hub = nullptr;
    _states = nullptr;
}

void BotRun::OnChangeState(States::GameState* state) {
    if (_stage != nullptr) CloseStage(Ending::None);
    _ended = nullptr;
    if (auto* stage = dynamic_cast<States::GamePlayState*>(state)) OpenStage(stage);
}

void BotRun::OnUnitKilled(Engine::Vector3, Engine::Vector3, Engine::Transform*) {
    if (_stage != nullptr) ++_current.kills;
}

void BotRun::OnLostGame() {
    if (_stage != nullptr) _lostSeen = true;
}

void BotRun::OnEndTransition() {
    _transitionEnded = true;
}

void BotRun::OpenStage(States::GamePlayState* stage) {
    _stage = stage;
    _current = StageReport{};
    _current.stage = _hub->Model.LevelIndex + 1;
    _startTime = Engine::Clock::Current().Time();
    _known.clear();
    _escaped.clear();
    _lostSeen = false;
    _transitionEnded = false;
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
    _reports.push_back(_current);
    if (OnReport) OnReport(_current);
    _ended = ending == Ending::None ? nullptr : _stage;
    _ending = ending;
    _stage = nullptr;
}

void BotRun::Observe() {
    const std::vector<UnitController*>& enemies = _hub->Enemies;
    // A wave puts all its enemies on the field in one frame.
    if (!_hub->IsTransition) {
        for (UnitController* enemy : enemies) {
            if (Contains(_known, enemy)) continue;
            ++_current.waves;
            break;
        }
    }
    _known.assign(enemies.begin(), enemies.end());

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
    _current.shots = std::max(_current.shots, model.CountTapArena + model.CountTapParachutist);

    if (_lostSeen)
        CloseStage(Ending::Lost);
    else if (_stage->IsWon())
        CloseStage(Ending::Won);
    else if (_hub->IsTransition && _hub->GamePartType == States::GamePartType::Arena)
        CloseStage(Ending::Cleared);
}

void BotRun::StandIn() {
    if (_states->Current() != _ended) {
        _ended = nullptr;
        return;
    }
    if (_ending == Ending::Cleared) {
        if (!_transitionEnded) {
            PlayerController* player = _hub->Player;
            // Anything but the aim or a shot is the player's own way off the stage: leave it be.
            if (player != nullptr &&
                dynamic_cast<PlayerStateWithShootState*>(player->CurrentState()) == nullptr)
                return;
            _hub->FireEndTransition();
        }
        if (_states->Current() != _ended) return;
        GameModel& model = _hub->Model;
        model.LevelIndex += 1;
        model.Save();
        _ended = nullptr;
        _states->SwitchToState<States::GamePlayState>();
        return;
    }
    // A won or lost stage: the end screen is up, and the bot presses its buttons like a person.
    _ended = nullptr;
}

void BotRun::Update() {
    Watch();
    if (_stage != nullptr && _hub != nullptr) Observe();
    if (_ended != nullptr && _states != nullptr) StandIn();
    _bot.Update();
}

} // namespace Game::Bot
