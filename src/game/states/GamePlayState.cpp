/*
 * Runs an arena stage from set-up to the choice of the next state, driven by events of the hub.
 * GAME_END leads to OnEndGame, which starts either the reload or the helicopter flight and, on a
 * block's last stage, also tests for the win. The end screen and the pause screen answer through
 * GAME_WIN and GAME_BREAK, whose handlers move LevelIndex in the shared model and then switch
 * state. The next Initialize builds its stage from that index, so the index has to be set before
 * the switch. The hub holds plain pointers to the fog, helicopter and player, which Dispose sets
 * back to null.
 */
#include "game/states/GamePlayState.h"

#include "analytics/AnalyticManager.h"
#include "arena/UnitFactory.h"
#include "arena/fog/FogController.h"
#include "arena/fog/PedestalView.h"
#include "arena/helicopter/HelicopterController.h"
#include "arena/helicopter/HelicopterView.h"
#include "arena/level/LevelView.h"
#include "arena/parachutists/ParachuteModule.h"
#include "arena/player/BazookaStrategy.h"
#include "arena/player/PlayerIdleState.h"
#include "arena/units/PlayerController.h"
#include "arena/units/UnitModel.h"
#include "arena/units/UnitView.h"
#include "arena/waves/WaveModule.h"
#include "combat/armour/ArmorModule.h"
#include "combat/armour/ArmorModuleView.h"
#include "combat/bullets/BulletsModule.h"
#include "combat/bullets/BulletsModuleView.h"
#include "combat/effects/EffectModule.h"
#include "combat/effects/EffectView.h"
#include "combat/props/ItemModule.h"
#include "combat/props/ItemModuleView.h"
#include "combat/rockets/RocketsModule.h"
#include "combat/rockets/RocketsModuleView.h"
#include "combat/slowmo/GameEndSlowMotionModule.h"
#include "combat/slowmo/SlowMoDetectionManager.h"
#include "combat/slowmo/SlowMotionModule.h"
#include "combat/traffic/TrafficModule.h"
#include "combat/traffic/TrafficView.h"
#include "combat/weapons/BazookaWeaponView.h"
#include "core/injection/Context.h"
#include "core/lifetime/DeferredDelete.h"
#include "core/listeners/Action.h"
#include "core/states/GameStateManager.h"
#include "core/timer/Timer.h"
#include "core/utilities/MathUtil.h"
#include "game/config/GameConfig.h"
#include "game/manager/GameManager.h"
#include "game/states/GameMenuState.h"
#include "guidance/ExclamationMarkModule.h"
#include "guidance/ExclamationMarkModuleView.h"
#include "guidance/HintModule.h"
#include "guidance/HintModuleView.h"
#include "guidance/MessageModule.h"
#include "guidance/TutorialModule.h"
#include "minigame/MiniGamePlayState.h"
#include "minigame/level/PlayerRoadStates.h"
#include "platform/input/Input.h"
#include "platform/input/KeyCode.h"
#include "platform/math/Mathf.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/services/VTManager.h"
#include "platform/text/FloatingTextDisplay.h"
#include "platform/time/Clock.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"
#include "ui/CameraOrbit.h"
#include "ui/HudManager.h"
#include "ui/InputManager.h"
#include "ui/hud/EscapeEnemyHudMediator.h"
#include "ui/hud/GameHudMediator.h"
#include "ui/hud/HelicopterProgressMediator.h"
#include "ui/hud/LevelProgressHudMediator.h"
#include "ui/hud/PauseHudMediator.h"
#include "ui/hud/WinHudMediator.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Game::States {

using Config::GameParam;
using Core::Action;

namespace {

constexpr Engine::Vector3 kDebugFogPosition{0.0f, 0.0f, 50.0f};
constexpr int kDebugArmouredEscapees = 10;

// With no text display present this does nothing, so it can be called at any point of the stage.
void ClearFloatingTexts() {
    if (Engine::FloatingTextDisplay* texts = Engine::FloatingTextDisplay::TryCurrent()) texts->ClearAll();
}

} // namespace

GamePlayState::GamePlayState() : kPlayerName("player") {}

GamePlayState::~GamePlayState() = default;

void GamePlayState::Injections(Injection::Fields& fields) {
    fields.Add(_hudManager);
    fields.Add(_gameStateManager);
    fields.Add(_gameConfig);
    fields.Add(_config);
    fields.Add(_unitFactory);
    fields.Add(_timer);
    fields.Add(_inputManager);
    fields.Add(_gameManager);
    fields.Add(_context);
    fields.Add(_analyticManager);
    BaseGamePlayState::Injections(fields);
}

// Index 0 is reported as stage 1. At the largest int the number equals the index, because
// NextIndex stays put there.
int GamePlayState::StageNumber(int levelIndex) {
    return NextIndex(levelIndex);
}

int GamePlayState::NextIndex(int levelIndex) {
    // The last index there is has no stage after it: it is played again.
    return levelIndex < std::numeric_limits<int>::max() ? levelIndex + 1 : levelIndex;
}

int GamePlayState::BlockSize() const {
    // The table's range keeps a block at 1 stage or more, so the block arithmetic never divides by 0.
    return _config->GetIntValue(GameParam::MaxLevelProgressCount);
}

// The integer division drops the place within the block: with 5 stages a block, index 7 gives 5 *
// (7 / 5) = 5, and index 5 gives itself.
int GamePlayState::BlockStart(int levelIndex) const {
    const int n = BlockSize();
    return n * (levelIndex / n);
}

// With 5 stages a block, index 9 is a last stage (9 % 5 = 4) and index 10 is not (0). With blocks
// of 1 stage every stage is a last one.
bool GamePlayState::IsLastStageOfBlock() const {
    const int n = BlockSize();
    return _gameManager->Model.LevelIndex % n == n - 1;
}

void GamePlayState::Initialize() {
    GameModel& model = _gameManager->Model;
    _gameManager->GamePartType = GamePartType::Arena;
    _gameView->LevelObject()->GetComponent<LevelView>()->SetGroundHeight(kGroundHeight);

    model.StartArenaTime = Engine::Clock::Current().Time();
    _analyticManager->EventLevelStart(StageNumber(model.LevelIndex));
    _gameManager->IsTransition = false;
    // The same state object can be entered again, so a win from the stage before has to be
    // cleared; OnGameWin would otherwise report a win after a loss.
    _isWon = false;

    model.Reset(static_cast<float>(BlockSize()));
    // Whatever the model holds after Reset, at least one enemy counts as aboard and the tank count
    // is not negative: 0 and -2 become 1 and 0. CheckWinGame adds the two, so a negative count
    // would hide living escapees and a sum of 0 would leave only the helicopter to destroy.
    model.EnemyEscapedInHelicopterDefault = std::max(model.EnemyEscapedInHelicopterDefault, 1);
    model.EnemyEscapedInHelicopterTank = std::max(model.EnemyEscapedInHelicopterTank, 0);
    model.Level = _config->GetLevel(model.LevelIndex);
    model.SetTimeScaleWithSave(1.0f);
    model.IsEnemyParachutist = false;

    // Before any module exists: every module of this stage is injected with this stage's detector.
    Core::DeferredDelete::Current().Park(std::move(_slowMoDetectionManager));
    _slowMoDetectionManager = std::make_unique<Managers::SlowMoDetectionManager>(_gameManager);
    _context->Install(_slowMoDetectionManager.get());

    // The angle in degrees between neighbouring stages on the circle around the fog. AddUnitPlayer
    // uses it, so it is read before InitLevel.
    _levelDegree = _config->GetValue(GameParam::LevelDegree);
    ::Utilities::MathUtil::InitSeed(Engine::Clock::Current().WallClockMillisecond());
    // StartHelicopterFly switches input off until its camera turn ends. A stage left during that
    // turn would hand the next one a dead input without this line.
    _inputManager->SetActive(true);

    SubscribeHub();
    InitLevel();
    InitLevelModules();

    _hudManager->ShowAdditional<UI::Hud::LevelProgressHudMediator>();
    _hudManager->ShowAdditional<UI::Hud::EscapeEnemyHudMediator>(UI::Hud::Position::Start);
    _hudManager->ShowSingle<UI::Hud::GameHudMediator>();

    // Added last, so that a tick finds the fog, the helicopter and the detector built; the debug
    // keys use all three.
    _timer->TICK.Add(Action<>::Of<&GamePlayState::OnTICK>(this));
}

void GamePlayState::SubscribeHub() {
    _gameManager->GAME_END.Add(Action<>::Of<&GamePlayState::OnEndGame>(this));
    _gameManager->LOST_GAME.Add(Action<>::Of<&GamePlayState::LostGame>(this));
    _gameManager->END_TRANSITION.Add(Action<>::Of<&GamePlayState::EndTransition>(this));
    _gameManager->GAME_BREAK.Add(Action<GameBreakType>::Of<&GamePlayState::OnGameBreaked>(this));
    _gameManager->GAME_WIN.Add(Action<GameWinType>::Of<&GamePlayState::OnGameWin>(this));
    _subscribed = true;
}

// An action is matched by its method and object, so each Add in SubscribeHub needs its Remove
// here. The flag makes a second call harmless.
void GamePlayState::UnsubscribeHub() {
    if (!_subscribed) return;
    _gameManager->GAME_BREAK.Remove(Action<GameBreakType>::Of<&GamePlayState::OnGameBreaked>(this));
    _gameManager->GAME_WIN.Remove(Action<GameWinType>::Of<&GamePlayState::OnGameWin>(this));
    _gameManager->GAME_END.Remove(Action<>::Of<&GamePlayState::OnEndGame>(this));
    _gameManager->LOST_GAME.Remove(Action<>::Of<&GamePlayState::LostGame>(this));
    _gameManager->END_TRANSITION.Remove(Action<>::Of<&GamePlayState::EndTransition>(this));
    _subscribed = false;
}

// Builds the level in order of need: the player's place is measured from the fog, and the pedestal
// and the camera are set from the player. The fog and the helicopter belong to this state, while
// the hub only borrows them.
void GamePlayState::InitLevel() {
    LevelView* level = _gameView->LevelObject()->GetComponent<LevelView>();

    Core::DeferredDelete::Current().Park(std::move(_fog));
    _fog = std::make_unique<FogController>(_gameManager, _config);
    _gameManager->Fog = _fog.get();

    _player = AddUnitPlayer(kPlayerName);
    _gameManager->Player = _player;
    _player->View()->SetActiveColliders(false);
    _player->SwitchToState<PlayerIdleState>();

    Engine::Transform& playerTransform = _player->View()->GetTransform();
    playerTransform.LookAt(_fog->GetPositionWithUnitHeight(-1.0f));
    // The pedestal goes a little below the unit's position: for a player at height 1.0 it is set
    // at 0.88.
    const Engine::Vector3 feet = _player->Position() - Engine::Vector3{0.0f, kOffsetPedestalY, 0.0f};
    level->PedestalView()->SetPedestal(feet, _fog->GetPositionHeightOne());

    UI::CameraOrbit* orbit = _gameView->CameraOrbit();
    orbit->Init(playerTransform, *_config);
    // Init has placed the camera from the player's transform, so only now can the player take over
    // the camera's heading. Pitch and roll are set to 0, which undoes any tilt left by LookAt.
    playerTransform.SetEulerAngles({0.0f, orbit->GetTransform().EulerAngles().y, 0.0f});

    // On a repeated entry this controller has already been through the state's Dispose, which
    // keeps the object, so its own Dispose must bear a second call.
    if (_helicopter) {
        _helicopter->Dispose();
        Core::DeferredDelete::Current().Park(std::move(_helicopter));
    }
    _helicopter =
        std::make_unique<HelicopterController>(level->Helicopter(), _gameConfig, _gameManager, _gameView);
    _gameManager->Helicopter = _helicopter.get();
}

// Puts the player on a circle 5 units outside the fog, turned by one step for each stage of the
// block. With a step of 30 degrees, a fog radius of 10 and the third stage (place 2), the angle is
// 60 degrees and the radius 15, so the player stands about 7.5 along x and 13 along z from the
// centre. A new block starts again at angle 0. The hub's Fog must be set before the call.
PlayerController* GamePlayState::AddUnitPlayer(std::string_view name) {
    const GameModel& model = _gameManager->Model;
    const Engine::Vector3 centre = _gameManager->Fog->GetPositionHeightOne();
    const float radius = _gameManager->Fog->FogRadius() + kOffsetPlayerOfFog;
    const int place = model.LevelIndex % BlockSize();
    const float theta = _levelDegree * static_cast<float>(place) * Engine::kDeg2Rad;

    PlayerController* player = _unitFactory->GetPlayer(name, model.PlayerSkin);
    player->SetPosition({centre.x + radius * std::cos(theta), centre.y, centre.z + radius * std::sin(theta)});
    return player;
}

void GamePlayState::InitLevelModules() {
    AddModule<Modules::TrafficModule, TrafficView>();
    AddModule<Modules::EffectModule, EffectView>();
    AddModule<Modules::ExclamationMarkModule, Modules::ExclamationMarkModuleView>();
    AddModule<Modules::HintModule, Modules::HintModuleView>();
    AddModule<Modules::ItemModule, ItemModuleView>();
    AddModule<Modules::BulletsModule, BulletsModuleView>();
    AddModule<Modules::ArmorModule, ArmorModuleView>();
    // GAME_END can be raised while this module is being added, so OnEndGame may run before the
    // modules below and the HUDs of this stage exist.
    AddModule<Modules::WaveModule>();
    AddModule<Modules::SlowMotionModule>();
    AddModule<Modules::GameEndSlowMotionModule>();
    AddModule<Modules::MessageModule>();
    AddModule<Modules::TutorialModule>();
}

// Called for every GAME_END, which can come several times in a stage. One that arrives during slow
// motion is dropped and not remembered, so the decision waits for the next. On a block's last
// stage both calls are made each time: the first GAME_END that meets the conditions launches the
// helicopter, and later ones pass through to the win test.
void GamePlayState::OnEndGame() {
    if (_slowMoDetectionManager->IsPlaySlowMotion) return;
    if (IsLastStageOfBlock()) {
        StartHelicopterFly();
        CheckWinGame();
    } else if (_gameManager->CountAliveEnemies() <= 0 && !_gameManager->IsNextWave) {
        StartTransition();
    }
}

void GamePlayState::StartTransition() {
    // A GAME_END that comes while the reload is running would otherwise start the reload again.
    if (_gameManager->IsTransition) return;
    _gameManager->IsTransition = true;
    // The reload raises END_TRANSITION when it is done.
    _player->SwitchToState(std::make_unique<MiniGame::Level::PlayerReloadState>());
}

void GamePlayState::EndTransition() {
    const GameModel& model = _gameManager->Model;
    _analyticManager->EventArenaLevelEnd(StageNumber(model.LevelIndex), model.CountTapArena,
                                         model.CountTapParachutist);
    // Counted before the switch, because Dispose empties the enemy list that the count is taken
    // from.
    AddEscapedToHelicopter();
    _gameStateManager->SwitchToState(std::make_unique<MiniGame::MiniGamePlayState>());
}

// Adds to the counts already in the model and does not start from zero: with 1 default aboard, two
// living escaped defaults and one tank give 3 and 1. Calling it twice for the same enemies would
// count them twice. Enemies of other types are passed over.
void GamePlayState::AddEscapedToHelicopter() {
    GameModel& model = _gameManager->Model;
    for (UnitController* enemy : _gameManager->Enemies) {
        if (!enemy->IsAlive() || !enemy->IsEscaped()) continue;
        if (enemy->Type == EnemyType::Tank)
            ++model.EnemyEscapedInHelicopterTank;
        else if (enemy->Type == EnemyType::Default)
            ++model.EnemyEscapedInHelicopterDefault;
    }
    model.SetChanged();
}

void GamePlayState::StartHelicopterFly() {
    if (_gameManager->IsTransition) return;
    _gameManager->GamePartType = GamePartType::Parachutist;
    // The launch needs an arena with nobody alive, no wave to come and a helicopter that is intact
    // and has not started. Progress above 0 marks a flight under way, so a later GAME_END cannot
    // launch it a second time.
    if (_gameManager->CountAliveEnemies() > 0 || _gameManager->IsNextWave || _helicopter->IsDestroy() ||
        _helicopter->Progress() > 0.0f)
        return;

    AddEscapedToHelicopter();
    // While this is set, StartHelicopterFly returns at its first line and a GAME_END on this stage
    // comes down to CheckWinGame.
    _gameManager->IsTransition = true;

    _gameManager->FireRemoveItemHints(ItemType::ExplosionBarrel);
    _gameManager->FireRemoveItemHints(ItemType::BillBoard);
    _gameManager->FireRemoveItemHints(ItemType::Dumpster);

    // A fresh armour module for the parachutists; the wave's knocked-off pieces go back to their pools.
    RemoveModule<Modules::ArmorModule>();
    AddModule<Modules::ArmorModule, ArmorModuleView>();
    AddModule<Modules::RocketsModule, RocketsModuleView>();
    AddModule<Modules::ParachuteModule>();

    // Input stays off while the camera turns; OnHelicopterIsFly gives it back.
    _inputManager->SetActive(false);

    UnitView* view = _player->View();
    view->PlayAnimation(AnimationType::DownToAim);
    // The weapon is changed first, since WeaponView is asked for the bazooka just below. The view,
    // the unit's item record and the weapon strategy are all moved to the bazooka here and have to
    // agree.
    view->ChangeWeapon(WeaponType::Bazooka);
    // Loaded: the last block's kill-cam emptied the tube.
    if (auto* bazooka = dynamic_cast<BazookaWeaponView*>(_player->WeaponView())) bazooka->SetRocket(true);
    UnitModel model = _player->Model(); // shares the view's record
    model[UnitAppearance::Item] = static_cast<int>(WeaponType::Bazooka);
    _player->SetWeaponStrategy(std::make_shared<BazookaStrategy>());

    auto* progressHud = _hudManager->ShowAdditional<UI::Hud::HelicopterProgressMediator>();
    _hudManager->HideAdditional<UI::Hud::LevelProgressHudMediator>();

    const GameModel& progress = _gameManager->Model;
    _analyticManager->EventHelicopterLaunched(StageNumber(progress.LevelIndex),
                                              static_cast<int>(progress.GetArenaTime()));

    progressHud->AddStageDuration(_helicopter->MoveHelicopterFromPoint(), 0, 1);

    Engine::Transform& camera = _gameView->CameraOrbit()->GetTransform();
    Engine::Vector3 angles = camera.EulerAngles();
    // A camera pitched at 30 degrees ends at 18 after the one-second turn; the other two angles
    // are kept.
    angles.x -= kOffsetCameraX;
    // The callback holds a bare pointer to this state. The id lets Dispose kill the turn, so that
    // it does not call into a stage that has been left.
    Engine::TweenManager::Current().Rotate(camera, angles, 1.0f).SetId(this).OnComplete([this] {
        OnHelicopterIsFly();
    });
}

// Input comes back before the first-tap event goes out, so listeners find it already switched on.
void GamePlayState::OnHelicopterIsFly() {
    _inputManager->SetActive(true);
    _gameManager->FireFirstHelicopterTap(_helicopter.get());
}

// The win needs both an empty helicopter and a destroyed one. With one default left aboard nothing
// happens even if the helicopter is down; the test is made again at the next GAME_END.
void GamePlayState::CheckWinGame() {
    const GameModel& model = _gameManager->Model;
    if (model.EnemyEscapedInHelicopterDefault + model.EnemyEscapedInHelicopterTank > 0 ||
        !_helicopter->IsDestroy())
        return;
    ClearFloatingTexts();
    _isWon = true;
    // The chase is decided: its bar goes, so nothing shows through the end screen.
    _hudManager->HideAdditional<UI::Hud::HelicopterProgressMediator>();
    _hudManager->ShowSingle<UI::Hud::WinHudMediator>(1.0f, true);
    // The block is won: what is kept is the next stage, so a run that ends on this screen does
    // not play the won block again. The stage itself stays current until a button is pressed.
    GameModel saved = model;
    // Only the copy moves on. With the current index at 4 the file gets 5, and OnGameWin later
    // raises the live index from 4 to the same 5, so the stage is not advanced twice.
    saved.LevelIndex = NextIndex(saved.LevelIndex);
    saved.Save();
}

// Walks from the back and checks the index again, because stopping one enemy may take others off
// the list. If the list shrinks from 5 to 3 while enemy 4 stops, index 3 is skipped and the walk
// goes on at 2.
void GamePlayState::StopEnemies() {
    std::vector<UnitController*>& enemies = _gameManager->Enemies;
    for (std::size_t i = enemies.size(); i-- > 0;)
        if (i < enemies.size()) enemies[i]->Stop();
}

// Shows the lose screen but does not leave the state; the choice made there arrives in OnGameWin.
// The stage number is taken after Reset, so this relies on Reset leaving LevelIndex alone.
void GamePlayState::LostGame() {
    Engine::VTManager::Current().OnGameFinished(false, 0.0f);
    StopEnemies();
    _gameManager->Model.Reset();
    ClearFloatingTexts();
    _analyticManager->EventLevelGameOver(StageNumber(_gameManager->Model.LevelIndex));
    _hudManager->HideAdditional<UI::Hud::HelicopterProgressMediator>();
    _hudManager->ShowSingle<UI::Hud::WinHudMediator>(0.0f, false);
}

// Handles the choice after a loss as well as after a win, with _isWon telling them apart.
// Analytics calls come before LevelIndex changes, so they carry the stage that was just played.
void GamePlayState::OnGameWin(GameWinType type) {
    GameModel& model = _gameManager->Model;
    // A loss has told the publisher already (LostGame); only a win is reported here.
    if (_isWon) Engine::VTManager::Current().OnGameFinished(true, 0.0f);
    _analyticManager->EventArenaLevelEnd(StageNumber(model.LevelIndex), model.CountTapArena,
                                         model.CountTapParachutist);

    switch (type) {
    case GameWinType::Next:
        _analyticManager->EventCompleteEachLevel(StageNumber(model.LevelIndex));
        model.LevelIndex = NextIndex(model.LevelIndex);
        model.Save();
        _gameStateManager->SwitchToState<GamePlayState>();
        break;
    case GameWinType::Restart:
        _analyticManager->EventLevelRestartAfterGameOver(StageNumber(model.LevelIndex));
        // Back to the first stage of the block: a loss at index 9 with blocks of 5 is reported as
        // stage 10 and then restarts at index 5. The rewound index is saved, so a new run begins
        // there too.
        model.LevelIndex = BlockStart(model.LevelIndex);
        model.Reset();
        model.Save();
        _gameStateManager->SwitchToState(std::make_unique<GamePlayState>());
        break;
    case GameWinType::Home:
        // After a win the progress already stands at the next block (CheckWinGame kept it), so the
        // menu's Play goes on from there. A loss saves nothing: the stage stays where it was.
        if (_isWon) {
            model.LevelIndex = NextIndex(model.LevelIndex);
            model.Save();
        }
        _gameStateManager->SwitchToState<GameMenuState>();
        break;
    }
}

void GamePlayState::OnGameBreaked(GameBreakType type) {
    GameModel& model = _gameManager->Model;
    switch (type) {
    case GameBreakType::Pause:
        // The pause screen takes the single HUD slot from the game HUD, which is why Continue has
        // to show the game HUD again. The hints and texts removed here are not brought back by
        // Continue.
        _hudManager->ShowSingle<UI::Hud::PauseHudMediator>();
        ClearFloatingTexts();
        _gameManager->FireRemoveUnitHints();
        _gameManager->FireRemoveHelicopterHints();
        _gameManager->FireRemoveItemHints(ItemType::ExplosionBarrel);
        _gameManager->FireRemoveItemHints(ItemType::Dumpster);
        _gameManager->FireRemoveItemHints(ItemType::BillBoard);
        break;
    case GameBreakType::Continue:
        _hudManager->ShowSingle<UI::Hud::GameHudMediator>();
        break;
    case GameBreakType::Restart:
        // Reported before the rewind, so it carries the stage the player had reached: index 7
        // gives 8, and with blocks of 5 play then resumes at index 5.
        _analyticManager->EventLevelRestart(StageNumber(model.LevelIndex));
        model.LevelIndex = BlockStart(model.LevelIndex);
        model.Reset();
        model.Save();
        _gameStateManager->SwitchToState<GamePlayState>();
        break;
    case GameBreakType::Exit:
        model.LevelIndex = BlockStart(model.LevelIndex);
        model.Save();
        // Reported after the rewind, unlike Restart: with blocks of 5, leaving at index 7 sends
        // stage 6.
        _analyticManager->EventPushExit(StageNumber(model.LevelIndex));
        _gameStateManager->SwitchToState<GameMenuState>();
        break;
    }
}

// In builds that define NDEBUG the tick does nothing, although the handler is still subscribed.
void GamePlayState::OnTICK() {
#ifndef NDEBUG
    ProcessDebugKeys();
#endif
}

void GamePlayState::ProcessDebugKeys() {
    Engine::Input* input = Engine::Input::TryCurrent();
    if (input == nullptr) return;
    GameModel& model = _gameManager->Model;
    if (input->GetKeyDown(Engine::KeyCode::F1)) {
        // Goes straight to the mini-game without the player's reload.
        EndTransition();
    } else if (input->GetKeyDown(Engine::KeyCode::F2)) {
        // Jumps to the last stage of the first block, whatever block is being played: index 4 for
        // blocks of 5.
        ReenterAt(BlockSize() - 1);
    } else if (input->GetKeyDown(Engine::KeyCode::F3)) {
        // Sets up what OnEndGame and StartHelicopterFly test: no wave to come, no slow motion and
        // progress back at 0 after the helicopter has been moved. It launches only on a block's
        // last stage with no enemy alive and no transition running.
        _gameManager->IsNextWave = false;
        _helicopter->MoveHelicopterFromPoint();
        model.EnemyEscapedInHelicopterDefault = 0;
        model.EnemyEscapedInHelicopterTank = kDebugArmouredEscapees;
        model.SetChanged();
        _helicopter->SetProgress(0.0f);
        _slowMoDetectionManager->IsPlaySlowMotion = false;
        OnEndGame();
    } else if (input->GetKeyDown(Engine::KeyCode::F10)) {
        _fog->SetFogPosition(kDebugFogPosition);
    } else if (input->GetKeyDown(Engine::KeyCode::F11)) {
        // There is no stage before the first.
        if (model.LevelIndex > 0) ReenterAt(model.LevelIndex - 1);
    } else if (input->GetKeyDown(Engine::KeyCode::F12)) {
        ReenterAt(NextIndex(model.LevelIndex));
    }
}

// The index changes in memory only and is not saved here. Callers must pass 0 or more, as the
// block arithmetic and the level lookup start from it.
void GamePlayState::ReenterAt(int levelIndex) {
    _gameManager->Model.LevelIndex = levelIndex;
    _gameStateManager->SwitchToState<GamePlayState>();
}

void GamePlayState::Dispose() {
    _timer->TICK.Remove(Action<>::Of<&GamePlayState::OnTICK>(this));
    _hudManager->HideSingle();
    // The camera was given the player's transform in InitLevel and has to let go before the player
    // is disposed.
    _gameView->CameraOrbit()->SetTarget(nullptr);

    _hudManager->HideAdditional<UI::Hud::LevelProgressHudMediator>();
    _hudManager->HideAdditional<UI::Hud::EscapeEnemyHudMediator>();
    _hudManager->HideAdditional<UI::Hud::HelicopterProgressMediator>();

    // The modules go first, while the player, the enemies and the helicopter are still there for
    // their own clean-up.
    DisposeLevelModules();
    UnsubscribeHub();

    if (_player) {
        _player->Dispose();
        // The unit factory keeps the player object, so the pointers are only dropped, here and in
        // the hub.
        _player = nullptr;
        _gameManager->Player = nullptr;
    }
    ClearFloatingTexts();

    std::vector<UnitController*>& enemies = _gameManager->Enemies;
    // Disposing an enemy may shorten the list, hence the walk from the back and the second index
    // check. The view is handed to the factory before the enemy's own Dispose, while the enemy can
    // still name it.
    for (std::size_t i = enemies.size(); i-- > 0;) {
        if (i >= enemies.size()) continue;
        UnitController* enemy = enemies[i];
        _unitFactory->DisposeEnemy(enemy->View());
        enemy->Dispose();
    }
    // Drops the entries that the enemies did not take out themselves, so that the next stage
    // starts with an empty list.
    enemies.clear();

    if (_helicopter) _helicopter->Dispose();
    // The helicopter and fog objects live on until the next entry, but anyone asking the hub
    // between stages finds null.
    _gameManager->Helicopter = nullptr;
    _gameManager->Fog = nullptr;
    // Stops the camera turn if it is still running; its end would switch input on and announce the
    // first helicopter tap after the stage is gone.
    Engine::TweenManager::Current().Kill(this);
}

} // namespace Game::States
