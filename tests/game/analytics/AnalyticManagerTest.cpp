/*
 * Checks how a call on the manager becomes a named event with text pairs and reaches each back-end
 * in list order. The tests with Recorded put two recording back-ends behind the manager and
 * compare what each was sent, or the journal both write to. The last test calls Initialize()
 * without a list, which sets up four back-ends, and reads the spool files of two of them.
 * Initialize has to come before the first event; after Dispose the list is empty and events go
 * nowhere.
 */
#include "analytics/AnalyticManager.h"
#include "platform/services/ProductAnalyticsClient.h"
#include "platform/services/SessionRecordingClient.h"

#include "../GameTestUtil.h"
#include "RecordingBackEnd.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using Game::Managers::Analytic::AnalyticManager;
using Game::Managers::Analytic::BaseAnalyticManager;
using Game::Managers::Analytic::EventArgs;
using GameTest::RecordingBackEnd;
using GameTest::Sent;

namespace {

// The manager owns the back-ends once Initialize has taken them; first and second only look at
// them. Both back-ends hold a reference to journal, so a Recorded has to stay where it was built.
struct Recorded {
    AnalyticManager manager;
    // One journal for both back-ends, so the order between them shows, not just the order within
    // each.
    std::vector<std::string> journal;
    RecordingBackEnd* first = nullptr;
    RecordingBackEnd* second = nullptr;

    Recorded() {
        std::vector<std::unique_ptr<BaseAnalyticManager>> backEnds;
        auto a = std::make_unique<RecordingBackEnd>(1, journal);
        auto b = std::make_unique<RecordingBackEnd>(2, journal);
        // The plain pointers are taken before the moves below, which leave a and b null.
        first = a.get();
        second = b.get();
        backEnds.push_back(std::move(a));
        backEnds.push_back(std::move(b));
        manager.Initialize(std::move(backEnds));
    }
};

} // namespace

TEST(AnalyticManager, EveryEventHasItsNameAndPairsInOrder) {
    using M = AnalyticManager;
    // send makes one call on the manager, and expected is the one event each back-end should then
    // hold.
    struct Case {
        std::function<void(M&)> send;
        Sent expected;
    };
    const EventArgs none;
    // The number that ends the name is the call's first argument, except in EventPlayerType, where
    // it is the second. The others become pairs as text: EventWaveStart(2, 15, 3) gives
    // "wave_start_2" with time "15" and wave "3". A zero is sent as "0", not left out, as
    // EventHelicopterDestroyed(7, 0) shows. nullopt means the overload without pairs was used,
    // which differs from sending an empty list.
    const std::vector<Case> cases = {
        {[](M& m) { m.EventLevelStart(7); }, {"level_start_7", std::nullopt}},
        {[](M& m) { m.EventWaveStart(2, 15, 3); },
         {"wave_start_2", EventArgs{{"time", "15"}, {"wave", "3"}}}},
        {[](M& m) { m.EventCompleteEachWave(4, 60, 2); },
         {"completed_each_wave_4", EventArgs{{"time", "60"}, {"wave", "2"}}}},
        {[](M& m) { m.EventCompleteEachLevel(3); }, {"completed_each_level_3", std::nullopt}},
        {[](M& m) { m.EventLevelGameOver(5); }, {"level_game_over_5", std::nullopt}},
        {[](M& m) { m.EventLevelRestart(6); }, {"level_restart_6", std::nullopt}},
        {[](M& m) { m.EventLevelRestartAfterGameOver(8); },
         {"level_restart_after_game_over_8", std::nullopt}},
        {[](M& m) { m.EventTargetKilled(1, 9); }, {"target_killed_1", EventArgs{{"time", "9"}}}},
        {[](M& m) { m.EventArmedKilled(2, 10); }, {"armed_killed_2", EventArgs{{"time", "10"}}}},
        {[](M& m) { m.EventParachutistKilled(3, 11); }, {"parachutist_killed_3", EventArgs{{"time", "11"}}}},
        {[](M& m) { m.EventTargetEscaped(4, 12); }, {"target_escaped_4", EventArgs{{"time", "12"}}}},
        {[](M& m) { m.EventParachutistEscaped(5, 13); },
         {"parachutist_escaped_5", EventArgs{{"time", "13"}}}},
        {[](M& m) { m.EventHelicopterLaunched(6, 14); },
         {"helicopter_launched_6", EventArgs{{"time", "14"}}}},
        {[](M& m) { m.EventHelicopterDestroyed(7, 0); },
         {"helicopter_destroyed_7", EventArgs{{"time", "0"}}}},
        {[](M& m) { m.EventExplosiveActivated(8, 16); },
         {"explosive_activated_8", EventArgs{{"time", "16"}}}},
        {[](M& m) { m.EventArenaLevelEnd(3, 0, 0); },
         {"arena_level_end_3", EventArgs{{"count_shoot_arena", "0"}, {"count_shoot_parachutist", "0"}}}},
        {[](M& m) { m.EventMiniGameStarted(9); }, {"mini_game_started_9", std::nullopt}},
        {[](M& m) { m.EventMiniGameFinished(10, 21, 5); },
         {"mini_game_finished_10", EventArgs{{"time", "21"}, {"count_shoot_mini_game", "5"}}}},
        {[](M& m) { m.EventMiniGameEnemyKilled(11); }, {"mini_game_enemy_killed_11", std::nullopt}},
        {[](M& m) { m.EventSniperDeath(12, 33); }, {"sniper_death_12", EventArgs{{"time", "33"}}}},
        {[](M& m) { m.EventRestartAfterSniperDeath(13); }, {"restart_after_sniper_death_13", std::nullopt}},
        {[](M& m) { m.EventDoubleKill(14); }, {"double_kill_14", std::nullopt}},
        {[](M& m) { m.EventTripleKill(15); }, {"triple_kill_15", std::nullopt}},
        {[](M& m) { m.EventRampage(16); }, {"rampage_16", std::nullopt}},
        {[](M& m) { m.EventPlayerType("girl", 17); },
         {"push_button_start_17", EventArgs{{"player_type", "girl"}}}},
        {[](M& m) { m.EventPushExit(18); }, {"push_button_exit_18", std::nullopt}},
    };
    // A row lost from the table would otherwise go unnoticed; a new event needs a new row and a
    // new count here.
    ASSERT_EQ(cases.size(), 26u);
    for (const Case& c : cases) {
        // A new manager for each row keeps earlier events out of the lists, so comparing with a
        // one-element vector also proves that nothing extra was sent.
        Recorded r;
        c.send(r.manager);
        EXPECT_EQ(r.first->sent, std::vector<Sent>{c.expected}) << c.expected.name;
        EXPECT_EQ(r.second->sent, std::vector<Sent>{c.expected}) << c.expected.name;
    }
}

TEST(AnalyticManager, BackEndsStartAndStopInListOrderAndNothingGoesOutAfterDispose) {
    Recorded r;
    r.manager.Dispose();
    // Both starts come before either stop, and the stops run in the same order as the starts, not
    // in reverse.
    EXPECT_EQ(r.journal, (std::vector<std::string>{"init 1", "init 2", "dispose 1", "dispose 2"}));
    EXPECT_EQ(r.manager.BackEndCount(), 0u);
    // With the list empty these calls have nobody to reach and must simply return. That differs
    // from a manager that was never initialized, where the same call ends the process.
    r.manager.EventLevelStart(1);
    r.manager.EventTargetKilled(1, 1);
}

TEST(AnalyticManager, AFailingBackEndStopsTheEventThereAndTheCallerSeesIt) {
    Recorded r;
    // The first back-end in the list is the one that fails, so the second can only stay empty if
    // the manager gives up at the exception instead of carrying on.
    r.first->Throw();
    EXPECT_THROW(r.manager.EventLevelStart(1), std::runtime_error);
    EXPECT_TRUE(r.second->sent.empty());
}

TEST(AnalyticManagerDeathTest, AnEventBeforeInitializeIsAProgrammerError) {
    AnalyticManager manager;
    // EXPECT_DEATH runs the call in a child process and looks for the text in its error output, so
    // an exception or a plain return would fail the test.
    EXPECT_DEATH(manager.EventLevelStart(7), "before Initialize");
}

TEST(AnalyticManager, EventsReachBothSpoolsInTheirServicesForms) {
    GameTest::TempDir dir;
    // The services are built before the manager and outlive it, as locals are destroyed in reverse
    // order; the folder with the spools goes last.
    GameTest::EngineServices engine(dir.Path());
    AnalyticManager manager;
    manager.Initialize();
    EXPECT_EQ(manager.BackEndCount(), 4u);
    manager.EventLevelStart(7);
    manager.EventArenaLevelEnd(3, 0, 0);

    const auto folder = dir.Path() / "analytics";
    std::vector<nlohmann::json> product =
        GameTest::ReadLines(folder / Engine::ProductAnalyticsClient::kSpoolName);
    // One line for the start, one for level_start_7 and two for the arena event, which is split by
    // pair.
    ASSERT_EQ(product.size(), 4u);
    EXPECT_EQ(product[0]["type"], "initialize");
    EXPECT_EQ(product[1]["event"], "level_start_7");
    // This service gets an empty object for an event without pairs, while the session spool below
    // leaves the key out altogether.
    EXPECT_EQ(product[1]["properties"], nlohmann::json::object());
    // An event with two pairs is two tracked events, one property each, in pair order.
    EXPECT_EQ(product[2]["event"], "arena_level_end_3");
    EXPECT_EQ(product[2]["properties"], (nlohmann::json{{"count_shoot_arena", "0"}}));
    EXPECT_EQ(product[3]["event"], "arena_level_end_3");
    EXPECT_EQ(product[3]["properties"], (nlohmann::json{{"count_shoot_parachutist", "0"}}));

    std::vector<nlohmann::json> session =
        GameTest::ReadLines(folder / Engine::SessionRecordingClient::kSpoolName);
    // Two lines for the start and one for each event: here the two arena pairs stay together in a
    // single event.
    ASSERT_EQ(session.size(), 4u);
    EXPECT_EQ(session[0]["type"], "start");
    EXPECT_EQ(session[1]["type"], "start_recording");
    EXPECT_EQ(session[2]["event"], "level_start_7");
    EXPECT_FALSE(session[2].contains("properties"));
    EXPECT_EQ(session[3]["event"], "arena_level_end_3");
    // nlohmann::json sorts object keys, so this text shows that both pairs arrived with string
    // values, but not the order in which they were written.
    EXPECT_EQ(session[3]["properties"].dump(), R"({"count_shoot_arena":"0","count_shoot_parachutist":"0"})");
    // One value can match every line because the clock's wall time does not move between the sends
    // and this check.
    for (const auto& line : session) EXPECT_EQ(line["time"], engine.Clock().WallClockMilliseconds());
}
