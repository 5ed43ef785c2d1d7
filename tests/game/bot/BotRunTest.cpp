#include "game/ArenaFixture.h"

#include "arena/fog/FogController.h"
#include "arena/helicopter/HelicopterController.h"
#include "arena/units/PlayerController.h"
#include "arena/units/UnitController.h"
#include "core/listeners/Action.h"
#include "game/bot/BotEyes.h"
#include "minigame/MiniGamePlayState.h"
#include "platform/services/ProductAnalyticsClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using ArenaTest::ArenaFixture;
using Game::Bot::BotSettings;
using Game::Bot::StageReport;
using Game::States::GamePartType;

class BotRunTest : public ArenaFixture {
protected:
    static BotSettings Player(float skill, std::uint32_t seed = 1) {
        BotSettings settings;
        settings.skill = skill;
        settings.seed = seed;
        return settings;
    }
    // A bot that never taps would wait at the first lesson for ever: the watcher has been taught.
    BotSettings Watcher() {
        PastTheTutorial();
        BotSettings settings;
        settings.shoots = false;
        return settings;
    }
    void CountGameEnds() { Hub().GAME_END.Add(Game::Core::Action<>::Of<&BotRunTest::OnGameEnd>(this)); }
    void OnGameEnd() { ++gameEnds; }

    int gameEnds = 0;
};

// From the menu, through the input path only: the bot presses Play, shoots stage 1's wave, the
// wave module ends the game and the arena starts the transition.
TEST_F(BotRunTest, TheBotPlaysStageOneFromTheMenuUntilTheGameEnds) {
    ASSERT_EQ(Arena(), nullptr) << "the run starts in the menu";
    CountGameEnds();
    bool transitionAtReport = false;
    Game::Bot::BotRun& run = StartBot(Player(1.0f), 1);
    run.OnReport = [&](const StageReport&) { transitionAtReport = Hub().IsTransition; };
    ASSERT_TRUE(PlayStages(kStageSeconds));

    const StageReport& report = run.Reports().front();
    EXPECT_EQ(report.stage, 1);
    EXPECT_EQ(report.waves, 1);
    EXPECT_EQ(report.result, "cleared");
    EXPECT_EQ(report.miniGame, "finished");
    EXPECT_GT(report.kills, 0);
    EXPECT_EQ(report.kills + report.escapes, 2) << "stage 1 brings two runners";
    EXPECT_GE(report.shots, report.kills);
    EXPECT_GE(gameEnds, 1);
    EXPECT_TRUE(transitionAtReport);

    const std::string events = Spool(Engine::ProductAnalyticsClient::kSpoolName);
    for (const char* event : {"\"level_start_1\"", "\"wave_start_1\"", "\"target_killed_1\""})
        EXPECT_NE(events.find(event), std::string::npos) << event;
}

// A bot that never shoots: every enemy runs into the fog and up to the helicopter, and the
// helicopter's counts hold them; a stage that is not the block's last goes on to the mini-game,
// where the first enemy that aims kills the character, and the block's last stage ends in the
// helicopter phase.
TEST_F(BotRunTest, WithoutShotsEveryEnemyEscapesAndTheBlockEndsInTheHelicopterPhase) {
    struct Case {
        int levelIndex;
        int runners; // without props to hide behind, the cover enemies run in the open
        const char* result;
        const char* miniGame;
    };
    for (const Case c :
         {Case{0, 2, "cleared", "died"}, Case{1, 3, "cleared", "died"}, Case{2, 4, "lost", "none"}}) {
        SCOPED_TRACE(c.levelIndex);
        EnterArena(c.levelIndex);
        Game::Bot::BotRun& run = StartBot(Watcher(), 1);
        ASSERT_TRUE(PlayStages(kStageSeconds));
        const StageReport& report = run.Reports().front();
        EXPECT_EQ(report.stage, c.levelIndex + 1);
        EXPECT_EQ(report.result, c.result);
        EXPECT_EQ(report.miniGame, c.miniGame);
        EXPECT_EQ(report.kills, 0);
        EXPECT_EQ(report.shots, 0);
        EXPECT_EQ(report.duels, 0);
        EXPECT_EQ(report.escapes, c.runners);
    }
    EXPECT_EQ(CountEvents("sniper_death_1"), 1);
    EXPECT_EQ(CountEvents("sniper_death_2"), 1);
    EXPECT_EQ(CountEvents("mini_game_enemy_killed_1") + CountEvents("mini_game_enemy_killed_2"), 0);
    EXPECT_EQ(CountEvents("helicopter_launched_3"), 1) << "stage 3 ended in the helicopter phase";
    EXPECT_EQ(CountEvents("helicopter_launched_1") + CountEvents("helicopter_launched_2"), 0);
    EXPECT_EQ(CountEvents("level_game_over_3"), 1) << "the helicopter got away";
}

// Past a block's end the bot goes on as a person does, by the end screen's buttons: Next after the
// won block opens the next block, Restart after the lost one replays the block from its start.
TEST_F(BotRunTest, AfterABlockTheBotGoesOnThroughTheEndScreensButtons) {
    struct Case {
        const char* name;
        BotSettings settings;
        int startIndex; // a bot that never shoots dies in stage 1's mini-game: it starts at stage 3
        const char* blockEnd;
        int nextStage;
        const char* event;
    };
    const Case cases[] = {
        {"won: Next", Player(1.0f), 0, "won", 4, "completed_each_level_3"},
        {"lost: Restart", Watcher(), 2, "lost", 1, "level_restart_after_game_over_3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnterArena(c.startIndex);
        const int blockEnd = 2 - c.startIndex;
        Game::Bot::BotRun& run = StartBot(c.settings, blockEnd + 2);
        ASSERT_TRUE(PlayStages((blockEnd + 2) * kStageSeconds));
        const std::vector<StageReport>& reports = run.Reports();
        EXPECT_EQ(reports[blockEnd].result, c.blockEnd);
        EXPECT_EQ(reports[blockEnd + 1].stage, c.nextStage);
        EXPECT_EQ(CountEvents(c.event), 1);
    }
}

// A death in the mini-game ends on the lose screen, whose Restart the bot presses: the block
// starts again at its first stage, and the restart after the sniper's death is reported.
TEST_F(BotRunTest, AfterADeathInTheMiniGameTheBotRestartsTheBlock) {
    EnterArena(1);
    Game::Bot::BotRun& run = StartBot(Watcher(), 2);
    ASSERT_TRUE(PlayStages(2 * kStageSeconds));
    const std::vector<StageReport>& reports = run.Reports();
    EXPECT_EQ(reports[0].stage, 2);
    EXPECT_EQ(reports[0].miniGame, "died");
    EXPECT_EQ(reports[1].stage, 1);
    EXPECT_EQ(CountEvents("sniper_death_2"), 1);
    EXPECT_EQ(CountEvents("restart_after_sniper_death_2"), 1);
}

// A quick, precise bot plays the first block to its end through the input path: two cleared
// stages, then the bazooka at the leaving helicopter, the kill-cam, the parachutists shot before
// they land, and the block won with the next block's first stage saved.
TEST_F(BotRunTest, ASkilledBotWinsTheBlockThroughTheHelicopterPhase) {
    Game::Bot::BotRun& run = StartBot(Player(1.0f), 3);
    ASSERT_TRUE(PlayStages(3 * kStageSeconds));

    const std::vector<StageReport>& reports = run.Reports();
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[0].result, "cleared");
    EXPECT_EQ(reports[1].result, "cleared");
    EXPECT_EQ(reports[2].result, "won");
    EXPECT_EQ(CountEvents("helicopter_launched_3"), 1);
    EXPECT_EQ(CountEvents("helicopter_destroyed_3"), 1) << "the rocket struck";
    EXPECT_GE(CountEvents("parachutist_killed_3"), 1) << "at least one escapee jumped, and was shot";
    EXPECT_EQ(CountEvents("parachutist_escaped_3"), 0);
    EXPECT_EQ(CountEvents("level_game_over_3"), 0);
    EXPECT_EQ(Saved().value("LevelIndex", -1), 3) << "the next block is kept";
}

// The helicopter and its parachutists are drawn above the fog, so the bot sees a parachutist far
// outside the ring once the helicopter is down, as it sees a runner on the ring.
TEST_F(BotRunTest, TheBotSeesParachutistsBeyondTheFogOnceTheHelicopterIsDown) {
    EnterArena(2);
    ASSERT_TRUE(RunUntil([this] { return !Hub().Enemies.empty(); }));
    Game::UnitController* enemy = Hub().Enemies.front();
    const Engine::Vector3 centre = Hub().Fog->GetPosition(enemy->Position().y);
    const Engine::Vector3 away = (centre - Hub().Player->Position()).Normalized();
    enemy->SetPosition(centre +
                       Engine::Vector3{away.x, 0.0f, away.z}.Normalized() * (Hub().Fog->FogRadius() + 8.0f) +
                       Engine::Vector3(0.0f, 4.0f, 0.0f));
    Game::Bot::BotEyes eyes(GetScene());
    std::vector<Game::Bot::Sighting> sightings;
    auto seen = [&] {
        eyes.LookAtField(sightings);
        return std::any_of(sightings.begin(), sightings.end(),
                           [&](const auto& s) { return s.unit == enemy; });
    };
    EXPECT_FALSE(seen()) << "hidden while the helicopter is up";
    Hub().Helicopter->FireKill();
    EXPECT_TRUE(seen());
}

TEST_F(BotRunTest, EveryEscapeReachesTheHelicopterCounts) {
    Game::Bot::BotRun& run = StartBot(Watcher(), 1);
    ASSERT_TRUE(
        RunUntil([this] { return dynamic_cast<Game::MiniGame::MiniGamePlayState*>(States().Current()); }));
    // Past the transition the mini-game is up, and the block's helicopter holds its first
    // passenger and both runners of stage 1.
    EXPECT_EQ(Hub().Model.LevelIndex, 0);
    EXPECT_EQ(Hub().Model.EnemyEscapedInHelicopterDefault, 3);
    EXPECT_EQ(Hub().Model.EnemyEscapedInHelicopterTank, 0);
    ASSERT_TRUE(PlayStages(kStageSeconds));
    EXPECT_EQ(run.Reports().front().escapes, 2);
}

// Through the input path only: stage 1, the reload, the whole mini-game (every enemy beside the
// road shot in its duel), the jump onto the next pedestal, and stage 2.
TEST_F(BotRunTest, AQuickBotRunsTheMiniGameFromStageOneIntoStageTwo) {
    Game::Bot::BotRun& run = StartBot(Player(1.0f), 2);
    ASSERT_TRUE(PlayStages(2 * kStageSeconds));
    const StageReport& first = run.Reports()[0];
    EXPECT_EQ(first.stage, 1);
    EXPECT_EQ(first.result, "cleared");
    EXPECT_EQ(first.miniGame, "finished");
    EXPECT_GE(first.duels, 2) << "stage 1's mini-game has two or three enemies";
    EXPECT_EQ(CountEvents("mini_game_enemy_killed_1"), first.duels);
    EXPECT_EQ(run.Reports()[1].stage, 2);
    for (const char* event : {"mini_game_started_1", "mini_game_finished_1"})
        EXPECT_GT(CountEvents(event), 0) << event;
    EXPECT_EQ(CountEvents("sniper_death_1"), 0);
    // The landing saved the advanced stage.
    EXPECT_GE(Saved()["LevelIndex"].get<int>(), 1);
}

TEST_F(BotRunTest, AStageOfThreeWavesIsPlayedWaveAfterWave) {
    EnterArena(9); // stage 10: three waves, armoured runners in the last two
    Game::Bot::BotRun& run = StartBot(Player(1.0f), 1);
    // The stage's line comes once its mini-game is over too.
    ASSERT_TRUE(PlayStages(2 * kStageSeconds));
    const StageReport& report = run.Reports().front();
    EXPECT_EQ(report.stage, 10);
    EXPECT_EQ(report.waves, 3);
    EXPECT_EQ(report.result, "cleared");
    // With no props about yet, the cover enemies come as runners too.
    EXPECT_EQ(report.kills + report.escapes, 4 + 6 + 5);
    EXPECT_GT(CountEvents("completed_each_wave_10"), 0);
}

TEST_F(BotRunTest, TheBotDoesNotSeeEnemiesInTheFog) {
    EnterArena(0);
    ASSERT_TRUE(RunUntil([this] { return !Hub().Enemies.empty(); }));
    Game::UnitController* enemy = Hub().Enemies.front();
    Game::Bot::BotEyes eyes(GetScene());
    std::vector<Game::Bot::Sighting> sightings;
    const Engine::Vector3 centre = Hub().Fog->GetPosition(enemy->Position().y);
    const float radius = Hub().Fog->FogRadius();
    const Engine::Vector3 towards = (Hub().Player->Position() - centre).Normalized() * 1.0f;

    struct Case {
        float distance;
        bool seen;
    };
    for (const Case c : {Case{radius, true}, Case{radius + 1.9f, true}, Case{radius + 2.1f, false}}) {
        SCOPED_TRACE(c.distance);
        enemy->SetPosition(centre + Engine::Vector3{towards.x, 0.0f, towards.z}.Normalized() * c.distance);
        eyes.LookAtField(sightings);
        bool seen = false;
        for (const auto& sighting : sightings) seen = seen || sighting.unit == enemy;
        EXPECT_EQ(seen, c.seen);
    }
}

// A fresh game of its own, booted into the menu, for runs compared with each other.
class Session final : public ArenaFixture {
public:
    std::vector<std::string> Play(std::uint32_t seed, int stages) {
        runtime->ManualTime()->SetWallClockStart(1'700'000'000'000 + seed);
        BotSettings settings;
        settings.skill = 0.5f;
        settings.seed = seed;
        Game::Bot::BotRun& run = StartBot(settings, stages);
        std::vector<std::string> lines;
        if (!PlayStages(stages * kStageSeconds)) return lines;
        for (const StageReport& report : run.Reports()) lines.push_back(report.Line());
        return lines;
    }

private:
    void TestBody() override {}
};

TEST(BotRunDeterminism, TheSameSeedPlaysTheSameStages) {
    auto play = [](std::uint32_t seed) { return Session().Play(seed, 3); };
    const std::vector<std::string> first = play(5);
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(play(5), first);
}

} // namespace
