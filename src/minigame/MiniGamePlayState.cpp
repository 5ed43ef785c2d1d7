/*
 * Runs the mini-game as one game state driven by events. Initialize builds the fog, player,
 * helicopter and modules, subscribes to the manager's and the player's events, and sends the
 * character to the road. While it runs there, a check after each tick compares distance with path
 * length and starts the jump at the end; the new-level and next-level events then prepare the next
 * stage and hand over to the arena. Pause, defeat and win choices arrive as events too. The
 * manager holds plain pointers to objects made here, so Dispose clears them.
 */
#include "minigame/MiniGamePlayState.h"

#include "analytics/AnalyticManager.h"
#include "arena/UnitFactory.h"
#include "arena/fog/FogController.h"
#include "arena/fog/PedestalView.h"
#include "arena/helicopter/HelicopterController.h"
#include "arena/level/LevelView.h"
#include "arena/paths/Path.h"
#include "arena/units/PlayerController.h"
#include "arena/units/UnitView.h"
#include "combat/armour/ArmorModuleView.h"
#include "combat/bullets/BulletsModuleView.h"
#include "combat/effects/EffectView.h"
#include "combat/props/ItemModuleView.h"
#include "core/lifetime/DeferredDelete.h"
#include "core/listeners/Action.h"
#include "core/states/GameStateManager.h"
#include "core/timer/Timer.h"
#include "game/config/GameConfig.h"
#include "game/manager/GameManager.h"
#include "game/states/GameMenuState.h"
#include "game/states/GamePlayState.h"
#include "minigame/MiniGameBulletsModule.h"
#include "minigame/MiniGameEnemySpawnModule.h"
#include "minigame/MiniGameEnemySpawnModuleView.h"
#include "minigame/MiniGameModules.h"
#include "minigame/MiniGamePlayerDieModule.h"
#include "minigame/level/MiniGameSteps.h"
#include "minigame/level/PlayerPedestalStates.h"
#include "minigame/level/PlayerRoadStates.h"
#include "platform/math/Mathf.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/text/FloatingTextDisplay.h"
#include "platform/time/Clock.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"
#include "ui/CameraOrbit.h"
#include "ui/HudManager.h"
#include "ui/InputManager.h"
#include "ui/hud/GameHudMediator.h"
#include "ui/hud/PauseHudMediator.h"
#include "ui/hud/WinHudMediator.h"

#include <cmath>
#include <typeinfo>

namespace Game::MiniGame {

using Config::GameParam;
using Core::Action;

namespace {

constexpr std::string_view kPlayerName = "player";

void ClearFloatingTexts() {
    // The display may not exist, in which case there is nothing to clear.
    if (Engine::FloatingTextDisplay* texts = Engine::FloatingTextDisplay::TryCurrent()) texts->ClearAll();
}

} // namespace

// Constructor and destructor are defined here because the header only forward-declares the fog and
// helicopter types, and unique_ptr needs them complete to destroy them.
MiniGamePlayState::MiniGamePlayState() = default;

MiniGamePlayState::~MiniGamePlayState() = default;

void MiniGamePlayState::Injections(Injection::Fields& fields) {
    fields.Add(_inputManager);
    fields.Add(_gameManager);
    fields.Add(_config);
    fields.Add(_gameConfig);
    fields.Add(_unitFactory);
    fields.Add(_gameStateManager);
    fields.Add(_timer);
    fields.Add(_hudManager);
    fields.Add(_analyticManager);
    BaseGamePlayState::Injections(fields);
}

// The setting is cut to a whole number and must come to at least 1, since BlockStart divides by
// it.
int MiniGamePlayState::BlockSize() const {
    return static_cast<int>(_config->GetValue(GameParam::MaxLevelProgressCount));
}

// Integer division drops the remainder, giving the first index of the block: with a block of 5,
// index 13 gives 5 * 2 = 10, and index 10 stays 10.
int MiniGamePlayState::BlockStart(int levelIndex) const {
    const int n = BlockSize();
    return n * (levelIndex / n);
}

// The level comes before the modules because it puts the fog, player and helicopter into the
// manager. The switch to the first player state comes last, when the handlers are in place to hear
// of it.
void MiniGamePlayState::Initialize() {
    GameModel& model = _gameManager->Model;
    _gameManager->GamePartType = States::GamePartType::MiniGame;
    _levelDegree = _config->GetValue(GameParam::LevelDegree);
    _miniGameStage = model.LevelIndex + 1;

    InitLevel();
    InitLevelModules();
    // Input stays off until OnPlayerStateChanged sees the character running on the road.
    _inputManager->SetActive(false);
    _analyticManager->EventMiniGameStarted(model.LevelIndex + 1);
    model.SetTimeScaleWithSave(kDefaultTimeScale);
    // Real time is stored, so the slow motion of the duels does not distort the duration reported
    // at the end.
    model.TimeStartMiniGame = Engine::Clock::Current().RealtimeSinceStartup();
    _helicopter->SetVisibleHelicopter(false);

    _gameManager->SET_NEW_LEVEL.Add(Action<>::Of<&MiniGamePlayState::OnSetNewLevel>(this));
    _gameManager->NEXT_LEVEL.Add(Action<>::Of<&MiniGamePlayState::OnNextLevel>(this));
    _player->CHANGE_STATE.Add(Action<UnitState*>::Of<&MiniGamePlayState::OnPlayerStateChanged>(this));
    _gameManager->LOST_GAME.Add(Action<>::Of<&MiniGamePlayState::LostGame>(this));
    _gameManager->GAME_BREAK.Add(Action<GameBreakType>::Of<&MiniGamePlayState::OnGameBreaked>(this));
    _gameManager->GAME_WIN.Add(Action<GameWinType>::Of<&MiniGamePlayState::OnGameWin>(this));
    _subscribed = true;

    _hudManager->ShowSingle<UI::Hud::GameHudMediator>();
    _player->SwitchToState<Level::PlayerRollToRoadState>();
}

// The fog must exist first, as the player's position is worked out from it; the pedestal is then
// set from that position, 0.12 lower, so a player at height 2.00 gets a pedestal at 1.88.
void MiniGamePlayState::InitLevel() {
    LevelView* level = _gameView->LevelObject()->GetComponent<LevelView>();
    _fog = std::make_unique<FogController>(_gameManager, _config);
    _gameManager->Fog = _fog.get();

    _player = AddUnitPlayer(kPlayerName);
    _gameManager->Player = _player;
    _player->View()->SetActiveColliders(false);
    const Engine::Vector3 feet = _player->Position() - Engine::Vector3{0.0f, kOffsetPedestalY, 0.0f};
    level->PedestalView()->SetPedestal(feet, _fog->GetPositionHeightOne());
    // The camera still stands where the arena left it.
    _player->View()->GetTransform().SetEulerAngles(
        {0.0f, _gameView->CameraOrbit()->GetTransform().EulerAngles().y, 0.0f});

    _helicopter =
        std::make_unique<HelicopterController>(level->Helicopter(), _gameConfig, _gameManager, _gameView);
    _gameManager->Helicopter = _helicopter.get();
}

PlayerController* MiniGamePlayState::AddUnitPlayer(std::string_view name) {
    PlayerController* player = _unitFactory->GetPlayer(name, _gameManager->Model.PlayerSkin);
    player->SetPosition(Level::LevelCirclePosition(*_fog, *_config, _gameManager->Model.LevelIndex, 1.0f));
    return player;
}

void MiniGamePlayState::InitLevelModules() {
    // Exclamation marks, the tutorial and hints join at their places once their arena modules exist.
    AddModule<MiniGameEffectModule, EffectView>();
    AddModule<MiniGameBulletsModule, BulletsModuleView>();
    AddModule<MiniGameArmorModule, ArmorModuleView>();
    AddModule<MiniGameEnemySpawnModule, MiniGameEnemySpawnModuleView>();
    AddModule<MiniGamePlayerDieModule>();
    AddModule<MiniGameItemModule, ItemModuleView>();
}

// Repeated calls with the same value do nothing, so the handler is added at most once and callers
// may switch the watch off without knowing its state.
void MiniGamePlayState::SetRunWatch(bool on) {
    if (on == _watchingRun) return;
    _watchingRun = on;
    if (on)
        _timer->POST_TICK.Add(Action<>::Of<&MiniGamePlayState::TimerOnPOST_TICK>(this));
    else
        _timer->POST_TICK.Remove(Action<>::Of<&MiniGamePlayState::TimerOnPOST_TICK>(this));
}

void MiniGamePlayState::OnPlayerStateChanged(UnitState* state) {
    // The type must match exactly: a class derived from the running state would not count, and
    // neither does null.
    const bool running = state != nullptr && typeid(*state) == typeid(Level::PlayerRunOnRoadState);
    _inputManager->SetActive(running);
    // Switching off first renews the subscription when one running state follows another;
    // otherwise the guard would ignore the second call.
    SetRunWatch(false);
    if (running) SetRunWatch(true);
}

void MiniGamePlayState::TimerOnPOST_TICK() {
    const Game::Path* path = _player->Path();
    const float total = path != nullptr ? path->TotalDistance() : 0.0f;
    // A missing or zero-length path counts as finished, which avoids dividing by zero and lets the
    // run end. Otherwise 45 of 60 gives 0.75 and the run goes on, while 60 of 60 gives 1 and ends
    // it.
    const float progress = total > 0.0f ? _player->Distance() / total : 1.0f;
    if (progress < 1.0f) return;
    // Time and animation return to normal speed before the jump, so a duel's slowdown cannot carry
    // over into it.
    _gameManager->Model.SetTimeScaleWithSave(kDefaultTimeScale);
    _player->View()->SetAnimatorSpeed(1.0f);
    _player->SwitchToState<Level::PlayerJumpOnPedestalState>();
    DisposeLevelModules();
    // If the state switch above has already reached OnPlayerStateChanged, the watch is off and
    // this changes nothing.
    SetRunWatch(false);
}

// The next position is computed from the index plus one while the index is still the old one. The
// pedestal must move before the helicopter, whose target is taken from the pedestal's rotation.
void MiniGamePlayState::OnSetNewLevel() {
    GameModel& model = _gameManager->Model;
    const Engine::Vector3 next = Level::LevelCirclePosition(*_fog, *_config, model.LevelIndex + 1, 1.0f);
    LevelView* level = _gameView->LevelObject()->GetComponent<LevelView>();
    level->PedestalView()->SetPedestal(next - Engine::Vector3{0.0f, kOffsetPedestalY, 0.0f},
                                       _fog->GetPositionHeightOne());
    _helicopter->SetVisibleHelicopter(true);
    HelicopterMoveToNextPoint(kTimeToRotate);

    // The index and the level data advance before the prop module is added, so it is set up with
    // the new stage in the model.
    model.LevelIndex += 1;
    model.Level = _config->GetLevel(model.LevelIndex);
    model.Save();
    // The next stage's props appear while the character lands.
    AddModule<Modules::ItemModule, ItemModuleView>();
}

// Sends the helicopter in a straight, level line to a point 3 units outside the fog, in the
// direction given by the pedestal's yaw. The default height is set first because both ends of the
// path use the height read after it.
void MiniGamePlayState::HelicopterMoveToNextPoint(float time) {
    _helicopter->SetDefaultHeight();
    const Engine::Vector3 p0 = _helicopter->Position();
    const Engine::Vector3 c = _fog->GetPosition(p0.y);
    // The sign is flipped because yaw turns the opposite way to the angle used with cosine on x
    // and sine on z. A yaw of 90 becomes -90, so with a fog radius of 20 the target lies 23 units
    // from the centre towards negative z.
    const float yaw =
        -_gameView->LevelObject()->GetComponent<LevelView>()->PedestalView()->GetTransform().EulerAngles().y *
        Engine::kDeg2Rad;
    const float radius = _fog->FogRadius() + kOffsetAfterFog;
    const Engine::Vector3 p1{c.x + std::cos(yaw) * radius, p0.y, c.z + std::sin(yaw) * radius};
    _helicopter->SetPath({p0, p1});
    // The tween holds a plain pointer to the helicopter, so it must not outlive it; the id set
    // below is what lets Dispose kill it.
    HelicopterController* helicopter = _helicopter.get();
    Engine::TweenManager::Current()
        .To([helicopter] { return helicopter->Progress(); },
            [helicopter](float v) { helicopter->SetProgress(v); }, 1.0f, time)
        .SetEase(Engine::Ease::Linear)
        .SetId(this);
}

void MiniGamePlayState::OnNextLevel() {
    const GameModel& model = _gameManager->Model;
    // Whole seconds are reported, rounded down: 83.7 becomes 83.
    const int seconds = static_cast<int>(
        std::floor(Engine::Clock::Current().RealtimeSinceStartup() - model.TimeStartMiniGame));
    // Under the stage it followed, like its start and its kills (the index has advanced by now).
    _analyticManager->EventMiniGameFinished(_miniGameStage, seconds, model.CountTapArenaMiniGame);
    _gameStateManager->SwitchToState<States::GamePlayState>();
}

void MiniGamePlayState::LostGame() {
    std::vector<UnitController*>& enemies = _gameManager->Enemies;
    // The list is walked from the end and the index checked again before use, so a Stop that
    // shortens the list cannot lead to a read past its end.
    for (std::size_t i = enemies.size(); i-- > 0;)
        if (i < enemies.size()) enemies[i]->Stop();
    _gameManager->Model.Reset();
    ClearFloatingTexts();
    _hudManager->ShowSingle<UI::Hud::WinHudMediator>(0.0f, false);
}

void MiniGamePlayState::OnGameBreaked(GameBreakType type) {
    GameModel& model = _gameManager->Model;
    switch (type) {
    case GameBreakType::Pause:
        _hudManager->ShowSingle<UI::Hud::PauseHudMediator>();
        ClearFloatingTexts();
        break;
    case GameBreakType::Continue:
        _hudManager->ShowSingle<UI::Hud::GameHudMediator>();
        break;
    case GameBreakType::Restart:
        // Restart returns to the start of the block and resets the model before saving; Exit below
        // makes the same step back but saves without the reset.
        model.LevelIndex = BlockStart(model.LevelIndex);
        model.Reset();
        model.Save();
        _gameStateManager->SwitchToState<States::GamePlayState>();
        break;
    case GameBreakType::Exit:
        model.LevelIndex = BlockStart(model.LevelIndex);
        model.Save();
        // The index has already gone back, so the event carries the block's first stage: leaving
        // at index 13 with a block of 5 reports 11.
        _analyticManager->EventPushExit(model.LevelIndex + 1);
        _gameStateManager->SwitchToState<States::GameMenuState>();
        break;
    }
}

void MiniGamePlayState::OnGameWin(GameWinType type) {
    GameModel& model = _gameManager->Model;
    switch (type) {
    case GameWinType::Next:
        model.LevelIndex += 1;
        model.Save();
        _gameStateManager->SwitchToState<States::GamePlayState>();
        break;
    case GameWinType::Restart:
        // Sent before the index goes back, so the event names the stage where the player died:
        // index 13 reports 14. A restart with the player alive sends nothing.
        if (_player != nullptr && !_player->IsAlive())
            _analyticManager->EventRestartAfterSniperDeath(model.LevelIndex + 1);
        model.LevelIndex = BlockStart(model.LevelIndex);
        model.Reset();
        model.Save();
        _gameStateManager->SwitchToState(std::make_unique<States::GamePlayState>());
        break;
    case GameWinType::Home:
        // Home leaves the index as it is and saves nothing here.
        _gameStateManager->SwitchToState<States::GameMenuState>();
        break;
    }
}

// Handlers, the run watch and tweens go first, so none of them can act on objects being torn down;
// the modules follow, before the player, helicopter and enemies.
void MiniGamePlayState::Dispose() {
    // The flag limits removal to handlers that Initialize added, and clearing it makes a second
    // call skip this part.
    if (_subscribed) {
        if (_player != nullptr)
            _player->CHANGE_STATE.Remove(
                Action<UnitState*>::Of<&MiniGamePlayState::OnPlayerStateChanged>(this));
        _gameManager->SET_NEW_LEVEL.Remove(Action<>::Of<&MiniGamePlayState::OnSetNewLevel>(this));
        _gameManager->NEXT_LEVEL.Remove(Action<>::Of<&MiniGamePlayState::OnNextLevel>(this));
        _gameManager->LOST_GAME.Remove(Action<>::Of<&MiniGamePlayState::LostGame>(this));
        _gameManager->GAME_BREAK.Remove(Action<GameBreakType>::Of<&MiniGamePlayState::OnGameBreaked>(this));
        _gameManager->GAME_WIN.Remove(Action<GameWinType>::Of<&MiniGamePlayState::OnGameWin>(this));
        _subscribed = false;
    }
    SetRunWatch(false);
    // Leaving in the middle of a duel would otherwise pass its slowed time on to the next state.
    _gameManager->Model.SetTimeScaleWithSave(kDefaultTimeScale);
    Engine::TweenManager::Current().Kill(this);
    _hudManager->HideSingle();
    ClearFloatingTexts();
    // The run keeps input off outside the road, so it is given back here for whatever state
    // follows.
    _inputManager->SetActive(true);
    // At the road's end the run's modules have gone already; this call then deals with the prop
    // module added for the next stage.
    DisposeLevelModules();
    if (_player != nullptr) {
        _player->Dispose();
        _player = nullptr;
        _gameManager->Player = nullptr;
    }
    if (_helicopter) _helicopter->Dispose();
    _gameManager->Helicopter = nullptr;
    std::vector<UnitController*>& enemies = _gameManager->Enemies;
    for (std::size_t i = enemies.size(); i-- > 0;) {
        // Disposing an enemy may shorten the list, so an index that no longer exists is skipped.
        if (i >= enemies.size()) continue;
        UnitController* enemy = enemies[i];
        // The factory gets the view before the enemy itself is disposed, while the enemy can still
        // supply it.
        _unitFactory->DisposeEnemy(enemy->View());
        enemy->Dispose();
    }
    enemies.clear();
    // The fog object lives until this state is destroyed, but the manager's pointer is cleared now
    // so that it cannot dangle afterwards.
    _gameManager->Fog = nullptr;
}

} // namespace Game::MiniGame
