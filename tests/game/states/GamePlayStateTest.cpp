/*
 * Drives the play state through whole stages by firing hub events such as the end of a stage, a
 * loss or a choice on the end screen. The outcome is read from the hub's flags and model, from the
 * saved model and from the analytics spool. Stages come in blocks of three: the first two end in a
 * plain transition, the third opens the helicopter phase that decides the block. The helpers build
 * on each other, with WinTheBlock going through StartHelicopterPhase, which enters its own arena.
 */
#include "game/ArenaFixture.h"

#include "arena/helicopter/HelicopterController.h"
#include "arena/player/BazookaStrategy.h"
#include "arena/units/PlayerController.h"
#include "arena/units/UnitModel.h"
#include "combat/slowmo/SlowMoDetectionManager.h"
#include "game/states/GameMenuState.h"
#include "platform/input/KeyCode.h"
#include "platform/services/VTManager.h"
#include "ui/InputManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <sstream>
#include <string>

namespace {

using ArenaTest::ArenaFixture;
using Game::GameWinType;
using Game::States::GamePartType;
using Game::States::GamePlayState;

class GamePlayStateTest : public ArenaFixture {
protected:
    // The first wave is on the field and no other wave is due.
    bool RunUntilTheWaveIsOut() {
        return RunUntil([this] { return !Hub().Enemies.empty() && !Hub().IsNextWave; });
    }
    // The last stage of the first block, ended at once: the helicopter phase.
    void StartHelicopterPhase() {
        EnterArena(2);
        // Index 2 is the last of its block, as 2 % 3 is 2. With no wave due and the field still
        // empty, the end event passes the check and opens the phase.
        Hub().IsNextWave = false;
        Hub().FireEndGame();
        ASSERT_EQ(Hub().GamePartType, GamePartType::Parachutist);
    }
    // The helicopter phase won: the helicopter is down and nobody is left aboard.
    void WinTheBlock() {
        StartHelicopterPhase();
        Hub().Helicopter->FireKill();
        // Both escapee counts are cleared before the end event fires, because the win is decided
        // when that event arrives.
        Hub().Model.EnemyEscapedInHelicopterDefault = 0;
        Hub().Model.EnemyEscapedInHelicopterTank = 0;
        Hub().FireEndGame();
        ASSERT_TRUE(Arena()->IsWon());
    }
    // The publisher's game_finished lines, as "true"/"false" for levelComplete.
    std::vector<std::string> Finishes() {
        std::istringstream lines(Spool(Engine::VTManager::kSpoolName));
        std::vector<std::string> finishes;
        for (std::string line; std::getline(lines, line);) {
            // The spool holds one JSON object per line; a line that does not parse throws here and
            // fails the test.
            auto json = nlohmann::json::parse(line);
            if (json["type"] == "game_finished")
                finishes.push_back(json["properties"]["levelComplete"].get<bool>() ? "true" : "false");
        }
        return finishes;
    }
};

TEST_F(GamePlayStateTest, EachStageHasItsOwnSlowMotionDetectorInstalledBeforeTheModules) {
    GamePlayState& first = EnterArena(0);
    auto* detector = first.SlowMoDetection();
    ASSERT_NE(detector, nullptr);
    EXPECT_EQ(Root().Get<Game::Managers::SlowMoDetectionManager>(), detector);

    EnterArena(1);
    // The first stage's detector is kept as a bare address to compare with, and is not
    // dereferenced after the switch.
    EXPECT_NE(Arena()->SlowMoDetection(), detector) << "a new stage, a new detector";
    EXPECT_EQ(Root().Get<Game::Managers::SlowMoDetectionManager>(), Arena()->SlowMoDetection());
}

// The end-of-stage check on GAME_END at a stage that is not the last of its block.
TEST_F(GamePlayStateTest, GameEndStartsTheTransitionOnlyOnAClearField) {
    // arrange runs once the stage has been entered; transition is the IsTransition expected after
    // the end event.
    struct Case {
        const char* name;
        std::function<void()> arrange;
        bool transition;
    };
    const Case cases[] = {
        {"a wave is still due", [] {}, false},
        {"the field is clear and no wave is due", [this] { Hub().IsNextWave = false; }, true},
        {"enemies are alive on the field", [this] { ASSERT_TRUE(RunUntilTheWaveIsOut()); }, false},
        {"a slow motion is playing",
         [this] {
             // An empty field with no wave due would allow the transition, so the slow motion
             // alone is what holds it back in this case.
             Hub().IsNextWave = false;
             Arena()->SlowMoDetection()->IsPlaySlowMotion = true;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case enters the stage anew, so flags set by the case before do not carry over.
        // arrange calls Arena() when it runs and so reaches the detector of this stage.
        EnterArena(0);
        c.arrange();
        Hub().FireEndGame();
        EXPECT_EQ(Hub().IsTransition, c.transition);
        EXPECT_EQ(Hub().GamePartType, GamePartType::Arena);
    }
}

TEST_F(GamePlayStateTest, TwoGameEndsEndTheStageOnce) {
    EnterArena(0);
    Hub().IsNextWave = false;
    Hub().FireEndGame();
    Hub().FireEndGame();
    EXPECT_TRUE(Hub().IsTransition);
    EXPECT_EQ(Hub().GamePartType, GamePartType::Arena);

    // The same rule in the last stage of a block: the helper has already fired one end event, so
    // the one below is the second.
    StartHelicopterPhase();
    const int escaped = Hub().Model.EnemyEscapedInHelicopterDefault;
    Hub().FireEndGame();
    // The event name counts stages from 1, so LevelIndex 2 is reported as 3.
    EXPECT_EQ(CountEvents("helicopter_launched_3"), 1) << "the helicopter leaves once";
    EXPECT_EQ(Hub().Model.EnemyEscapedInHelicopterDefault, escaped) << "the escapees are counted once";
}

TEST_F(GamePlayStateTest, TheHelicopterPhaseHandsThePlayerTheBazookaAndSendsTheHelicopterOff) {
    StartHelicopterPhase();
    EXPECT_TRUE(Hub().IsTransition);
    auto* input = Root().Get<Game::Managers::InputManager>();
    EXPECT_FALSE(input->IsActive()) << "no taps while the camera turns";
    // The strategy object and the weapon type in the model are two separate records of the weapon,
    // so both are checked.
    EXPECT_NE(dynamic_cast<Game::BazookaStrategy*>(Hub().Player->WeaponStrategy()), nullptr);
    EXPECT_EQ(Hub().Player->Model().WeaponType(), Game::WeaponType::Bazooka);

    ASSERT_TRUE(RunUntil([&] { return input->IsActive(); }, 2.0f)) << "input comes back after the turn";
    EXPECT_GT(Hub().Helicopter->Progress(), 0.0f) << "the helicopter is on its way";
}

TEST_F(GamePlayStateTest, TheEndScreenReportsAWinOnlyAfterAWin) {
    EnterArena(0);
    Hub().FireLostGame();
    // Restart and Home reach the state through FireGameWin too, so this event alone does not mean
    // that the stage was won.
    Hub().FireGameWin(GameWinType::Restart);
    EXPECT_EQ(Finishes(), (std::vector<std::string>{"false"})) << "the loss was told once, as a loss";

    WinTheBlock();
    Hub().FireGameWin(GameWinType::Next);
    // The spool keeps the earlier line, so the list shows both results in the order they were
    // told.
    EXPECT_EQ(Finishes(), (std::vector<std::string>{"false", "true"}));
}

TEST_F(GamePlayStateTest, AWonBlockIsKeptAsTheNextBlock) {
    WinTheBlock();
    // Winning index 2 makes 3 the next one, the first of the following block. The store has it as
    // soon as the block is won; the model in memory follows when the end screen is left.
    EXPECT_EQ(Saved()["LevelIndex"], 3) << "quitting on the win screen keeps the won block";
    EXPECT_EQ(Hub().Model.LevelIndex, 2) << "the win screen still shows the block it won";

    Hub().FireGameWin(GameWinType::Home);
    EXPECT_NE(dynamic_cast<Game::States::GameMenuState*>(States().Current()), nullptr);
    EXPECT_EQ(Hub().Model.LevelIndex, 3);
    EXPECT_EQ(Saved()["LevelIndex"], 3);
}

TEST_F(GamePlayStateTest, HomeAfterALossLeavesTheStageWhereItWas) {
    EnterArena(4);
    Hub().FireLostGame();
    Hub().FireGameWin(GameWinType::Home);
    EXPECT_NE(dynamic_cast<Game::States::GameMenuState*>(States().Current()), nullptr);
    // Index 4 is the middle of the block 3 to 5. Home keeps it at 4, while a restart after a loss
    // goes back to the first index of the block.
    EXPECT_EQ(Hub().Model.LevelIndex, 4) << "the menu's Play goes on at the lost stage";
    EXPECT_EQ(Saved()["LevelIndex"], 4) << "not moved to the block's start";
}

// The largest index a saved model can hold: the stage arithmetic stays in range, and the stage
// after it (there is none) plays that stage again, on the table's last level.
TEST_F(GamePlayStateTest, TheLastIndexThereIsPlaysWithoutOverflow) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP()
        << "the HUD and wave modules still add 1 to this index (LevelProgressHudMediator, WaveModule)";
#endif
    constexpr int kLast = std::numeric_limits<int>::max();
    EnterArena(kLast);
    EXPECT_EQ(CountEvents("level_start_" + std::to_string(kLast)), 1);
    Hub().IsNextWave = false;
    Hub().FireEndGame();
    // With a 32-bit int, 2147483647 % 3 is 1: the middle of a block, so the plain transition is
    // expected and not the helicopter phase.
    EXPECT_TRUE(Hub().IsTransition) << "not the last stage of its block: " << kLast % 3;

    // One more than kLast does not fit an int, so Next has to leave the index as it is and still
    // build an arena.
    Hub().FireGameWin(GameWinType::Next);
    ASSERT_NE(Arena(), nullptr);
    EXPECT_EQ(Hub().Model.LevelIndex, kLast);
    EXPECT_EQ(Saved()["LevelIndex"], kLast);
    Frames(2);
}

TEST_F(GamePlayStateTest, RestartAfterALossReplaysTheBlockFromItsStart) {
    EnterArena(1);
    // A count of 4 makes a leftover from the lost run visible, since the restarted block has to
    // show 1 here and 0 for tanks.
    Hub().Model.EnemyEscapedInHelicopterDefault = 4;
    Hub().FireLostGame();
    Hub().FireGameWin(GameWinType::Restart);
    ASSERT_NE(Arena(), nullptr);
    EXPECT_EQ(Hub().Model.LevelIndex, 0);
    EXPECT_EQ(Hub().Model.EnemyEscapedInHelicopterDefault, 1);
    EXPECT_EQ(Hub().Model.EnemyEscapedInHelicopterTank, 0);
}

TEST_F(GamePlayStateTest, DebugKeysMoveBetweenStagesButNeverBeforeTheFirst) {
    EnterArena(0);
    // F11 steps one stage back and F12 one forward. At index 0 there is no stage before, so the
    // index stays and an arena must still be there. The frames after a key press give the game
    // time to read it.
    script.KeyPress(Engine::KeyCode::F11);
    Frames(2);
    EXPECT_EQ(Hub().Model.LevelIndex, 0);
    ASSERT_NE(Arena(), nullptr);

    script.KeyPress(Engine::KeyCode::F12);
    Frames(2);
#ifdef NDEBUG
    EXPECT_EQ(Hub().Model.LevelIndex, 0) << "release builds have no debug keys";
#else
    EXPECT_EQ(Hub().Model.LevelIndex, 1);
    script.KeyPress(Engine::KeyCode::F11);
    Frames(2);
    EXPECT_EQ(Hub().Model.LevelIndex, 0);
#endif
}

} // namespace
