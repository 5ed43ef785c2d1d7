// The wave module on the real scene, factory and pools: when waves come, what they bring, and when
// the game ends. Delays are scaled game time.
#include "arena/waves/WaveModule.h"
#include "arena/enemies/EnemyStartMoveState.h"
#include "arena/units/UnitsFixture.h"
#include "core/injection/Injector.h"
#include "platform/time/Clock.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using ArenaTest::UnitsFixture;
using Engine::Vector3;
using Game::Modules::Wave;
using Game::Modules::WaveModule;

// Plays whole levels of up to three waves against the wave module and checks, on the game clock,
// when enemies come, what they are and when the game ends. Runners() describes a wave of plain and
// armoured enemies, and Start() writes the waves into the hub's level and brings the module up.
// The tests then run frames until enemies are listed, kill them with ClearField() to set off the
// next delay, and let GameEnds note each end. A test that calls Start() twice must dispose and
// reset the first module itself.
Wave Runners(int count, float delay, int number, int armoured = 0) {
    Wave wave;
    wave.CountOnWave = count;
    wave.CountArmorInWave = armoured;
    wave.SpawnDelay = delay;
    wave.Speed = 2.0f;
    wave.NumberWave = number;
    return wave;
}

class GameEnds {
public:
    explicit GameEnds(Game::GameManager& hub) : _hub(hub) { hub.GAME_END.Add(Handler()); }
    ~GameEnds() { _hub.GAME_END.Remove(Handler()); }
    int count = 0;
    float at = -1.0f;

private:
    // Builds an equal action each time, so the one given to Remove matches the one that was added.
    Game::Core::Action<> Handler() { return Game::Core::Action<>::Of<&GameEnds::OnEnd>(this); }
    void OnEnd() {
        ++count;
        at = Engine::Clock::Current().Time();
    }
    Game::GameManager& _hub;
};

class WaveModuleTest : public UnitsFixture {
protected:
    // Runs before the base fixture's destructor, so the module is disposed while the hub, the fog
    // and the player it works with are still there.
    ~WaveModuleTest() override {
        if (_module) _module->Dispose();
    }

    // The order matters: the waves must be in the model and the module's fields injected before
    // Initialize() reads them. The clock is noted just before that call, so Since() includes the
    // first delay. Waves left at their default are empty and are not counted.
    WaveModule& Start(Wave first, Wave second = {}, Wave third = {}) {
        hub->Model.Level.Wave1 = first;
        hub->Model.Level.Wave2 = second;
        hub->Model.Level.Wave3 = third;
        _module = std::make_unique<WaveModule>();
        root->Get<Injection::Injector>()->Inject(_module.get());
        _started = Now();
        _module->Initialize();
        return *_module;
    }
    float Since() const { return Now() - _started; }
    // Every enemy on the field killed, as a rocket in the fog centre would.
    void ClearField() {
        hub->SetExplosion(fog->GetPositionWithUnitHeight(0.0f), false);
        // This explosion kills only what lies inside the rocket's radius, so the check catches an
        // enemy that stands too far out. A fatal failure here returns from this helper, not from
        // the calling test.
        ASSERT_EQ(hub->CountAliveEnemies(), 0);
    }
    bool RunUntilEnemies(std::size_t count, int maxFrames = 60 * 20) {
        return RunUntil([&] { return hub->Enemies.size() >= count; }, maxFrames);
    }
    // Events of the product-analytics spool, in order.
    std::vector<nlohmann::json> Analytics() const {
        std::vector<nlohmann::json> events;
        // If the spool has not been written yet, the stream fails to open, the loop does not run
        // and the list stays empty.
        std::ifstream in(data.Path() / "analytics" / "product-analytics.jsonl");
        for (std::string line; std::getline(in, line);) {
            auto event = nlohmann::json::parse(line);
            if (event.value("type", "") == "track") events.push_back(event);
        }
        return events;
    }
    std::vector<std::string> AnalyticsNamed(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& e : Analytics()) {
            // With a start position of 0, rfind matches only at the beginning, so this is a prefix
            // test. An event with several properties has several lines, and keeping the one that
            // carries `wave` yields a single entry, such as "wave_start_1 wave 1".
            std::string name = e.value("event", "");
            // One track line a property: the wave's number comes on its own line.
            if (name.rfind(prefix, 0) == 0 && e["properties"].contains("wave"))
                out.push_back(name + " wave " + e["properties"].value("wave", "-"));
        }
        return out;
    }

    std::unique_ptr<WaveModule> _module;
    float _started = 0.0f;
};

constexpr float kFrame = 1.0f / 60.0f;

TEST_F(WaveModuleTest, ALevelWithoutWavesEndsTheGameAtOnceAndSpawnsNothing) {
    // Created before Start() because the end is raised inside it, and a later listener would miss
    // it.
    GameEnds ends(*hub);
    Start({}, {}, {});
    EXPECT_EQ(ends.count, 1);
    EXPECT_FALSE(hub->IsNextWave);
    // Two seconds of play, to show that neither a late enemy nor a second end follows.
    Frames(120);
    EXPECT_TRUE(hub->Enemies.empty());
    EXPECT_EQ(ends.count, 1);
}

TEST_F(WaveModuleTest, TheFirstWaveComesAfterItsDelayWithAllItsEnemiesAtOnce) {
    // Two runners and one armoured enemy make three in the first wave; the third wave is left
    // empty, so only two are counted.
    WaveModule& waves = Start(Runners(2, 1.5f, 1, 1), Runners(1, 2.0f, 2));
    EXPECT_TRUE(hub->IsNextWave);
    EXPECT_EQ(waves.CountWaves(), 2);
    ASSERT_TRUE(RunUntilEnemies(1));
    EXPECT_NEAR(Since(), 1.5f, 2 * kFrame);
    // The wait stops at the first frame with any enemy, so finding all three now proves that they
    // came together.
    ASSERT_EQ(hub->Enemies.size(), 3u);
    int tanks = 0;
    for (Game::UnitController* enemy : hub->Enemies) {
        EXPECT_NE(dynamic_cast<Game::EnemyStartMoveState*>(enemy->CurrentState()), nullptr);
        tanks += enemy->DefinitionEnemyType == Game::EnemyType::Tank;
        // On the spawn ring, on the player's side.
        const Vector3 offset = enemy->Position() - fog->GetPositionWithUnitHeight(0.0f);
        EXPECT_NEAR(offset.Magnitude(), fog->FogRadius() + WaveModule::kOffsetInFog, 1e-3f);
        // A positive dot product means the enemy is less than 90 degrees away from the player's
        // direction, as seen from the fog centre.
        EXPECT_GT(Vector3::Dot(offset, player->Position() - fog->GetPositionWithUnitHeight(0.0f)), 0.0f);
    }
    EXPECT_EQ(tanks, 1);
    EXPECT_TRUE(hub->IsNextWave);
    EXPECT_EQ(AnalyticsNamed("wave_start"), std::vector<std::string>{"wave_start_1 wave 1"});
}

// Each case clears the field once the wave is out and measures when the next one comes.
TEST_F(WaveModuleTest, TheNextWavesDelayCountsFromTheClearedFieldInScaledTime) {
    struct Case {
        const char* what;
        float timeScale;
        bool secondFogEvent; // an escaped enemy reaching the helicopter while the delay runs
    };
    const Case cases[] = {
        {"plain", 1.0f, false},
        {"slow motion", 0.5f, false},
        {"a second UNIT_IN_FOG does not restart the delay", 1.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start(Runners(1, 0.5f, 1), Runners(1, 2.0f, 2));
        ASSERT_TRUE(RunUntilEnemies(1));
        Frames(10);
        // Slowed only after the first wave is out, so just the delay under test is affected.
        hub->Model.SetTimeScaleWithSave(c.timeScale);
        ClearField();
        const float cleared = Now();
        const int frameCleared = Engine::Clock::Current().FrameCount();
        if (c.secondFogEvent) {
            // Half of the 2 s delay has passed when the event is fired. A restarted delay would
            // bring the wave at about 3 s instead of 2.
            ASSERT_TRUE(RunUntil([&] { return Now() - cleared >= 1.0f; }));
            hub->FireEnemyInFogOrHelicopter({}, {}, nullptr);
        }
        ASSERT_TRUE(RunUntil([&] { return hub->CountAliveEnemies() > 0; }));
        EXPECT_NEAR(Now() - cleared, 2.0f, 2 * kFrame);
        const int frames = Engine::Clock::Current().FrameCount() - frameCleared;
        // Now() advances in scaled time, so it reads 2 s in each case, and the frame count is what
        // shows the slowdown: 2 / 1 * 60 = 120 frames normally and 2 / 0.5 * 60 = 240 at half
        // speed.
        EXPECT_NEAR(frames, 2.0f / c.timeScale * 60.0f, 3.0f) << "frames of real time";
        EXPECT_FALSE(hub->IsNextWave);
        hub->Model.SetTimeScaleWithSave(1.0f);
        // Disposing the module empties the field, and the frame that follows frees the units, so
        // the next case starts with no enemies.
        _module->Dispose();
        _module.reset();
        Frames(1);
    }
}

TEST_F(WaveModuleTest, ClearingTheLastWaveEndsTheGameASecondLaterAndReportsWaveThree) {
    GameEnds ends(*hub);
    Start(Runners(1, 0.5f, 1), Runners(1, 0.5f, 2));
    ASSERT_TRUE(RunUntilEnemies(1));
    ClearField();
    ASSERT_TRUE(RunUntil([&] { return hub->CountAliveEnemies() > 0; }));
    ClearField();
    const float cleared = Now();
    ASSERT_TRUE(RunUntil([&] { return ends.count > 0; }));
    EXPECT_NEAR(ends.at - cleared, WaveModule::kDelayEndWave, 2 * kFrame);
    // A kill reported after the end must not start another ending; the 1.5 s that follow leave
    // time for one to show.
    hub->FireKill({}, {}, nullptr); // no longer listened to
    Frames(90);
    EXPECT_EQ(ends.count, 1);
    const std::vector<std::string> completes = AnalyticsNamed("completed_each_wave");
    EXPECT_EQ(completes,
              (std::vector<std::string>{"completed_each_wave_1 wave 2", "completed_each_wave_1 wave 3"}))
        << "the second wave's completion as it starts, then wave 3 at the end";
}

TEST_F(WaveModuleTest, AWaveOfOnlyADelayReleasesNothingAndTheNextDelayStartsAtOnce) {
    GameEnds ends(*hub);
    Start(Runners(0, 1.0f, 1), Runners(1, 1.5f, 2));
    ASSERT_TRUE(RunUntilEnemies(1));
    // The delays add up, 1.0 + 1.5 = 2.5 s, because nobody has to be killed in the empty wave. Two
    // waits in a row can each run over by part of a frame, hence the wider tolerance.
    EXPECT_NEAR(Since(), 2.5f, 3 * kFrame);
    ClearField();
    ASSERT_TRUE(RunUntil([&] { return ends.count > 0; }));

    // The same at the end: a last wave of only a delay ends the game a second after it.
    _module->Dispose();
    _module.reset();
    // A fresh counter is needed because `ends` already holds the first game's end and would
    // satisfy the wait at once.
    GameEnds again(*hub);
    Start(Runners(0, 0.5f, 1));
    ASSERT_TRUE(RunUntil([&] { return again.count > 0; }));
    EXPECT_NEAR(Since(), 0.5f + WaveModule::kDelayEndWave, 3 * kFrame);
    EXPECT_TRUE(hub->Enemies.empty());
}

TEST_F(WaveModuleTest, CoverEnemiesWithoutFreePropsBecomeRunnersAndArmouredOnlyWavesAreKept) {
    Wave cover;
    cover.CountCoverBillBoards = 2;
    cover.CountCoverBarrels = 1;
    // Two enemies for billboards and one for barrels: with no free props all three must still
    // come, as ordinary runners.
    cover.SpawnDelay = 0.2f;
    cover.Speed = 3.0f;
    cover.NumberWave = 1;
    Wave armoured = Runners(0, 0.0f, 2, 2);
    // This wave has no plain enemies and no delay, only two armoured ones. If it were taken for
    // empty, it would be dropped and only one wave would be counted.
    EXPECT_FALSE(WaveModule::IsEmpty(armoured));
    WaveModule& waves = Start(cover, armoured);
    EXPECT_EQ(waves.CountWaves(), 2);
    ASSERT_TRUE(RunUntilEnemies(3));
    EXPECT_EQ(hub->Enemies.size(), 3u);
    for (Game::UnitController* enemy : hub->Enemies) {
        EXPECT_NE(dynamic_cast<Game::EnemyStartMoveState*>(enemy->CurrentState()), nullptr);
        EXPECT_EQ(enemy->DefinitionEnemyType, Game::EnemyType::Default);
    }
}

TEST_F(WaveModuleTest, DisposingTheModuleReturnsEveryListedEnemyEvenOneThatIsFalling) {
    Start(Runners(3, 0.1f, 1), Runners(1, 5.0f, 2));
    ASSERT_TRUE(RunUntilEnemies(3));
    // Killed directly and not reported to the hub, so it is still listed, with its view out, when
    // the module is disposed.
    hub->Enemies.front()->Die();
    const int out = EnemyPool().CountInstances();
    _module->Dispose();
    _module.reset();
    EXPECT_TRUE(hub->Enemies.empty());
    // All three views go back, the falling enemy's included; the units themselves are freed in the
    // frames below.
    EXPECT_EQ(EnemyPool().CountInstances(), out - 3);
    Frames(2);
    EXPECT_EQ(factory->CountUnits(), 1) << "only the player is left";
}

TEST_F(WaveModuleTest, AKilledEnemyIsRemovedAndDisposedWhenItLeavesItsFall) {
    // The 30 s delay and the surviving enemy keep the second wave away, so the list can only
    // shrink while the test waits.
    Start(Runners(2, 0.1f, 1), Runners(1, 30.0f, 2));
    ASSERT_TRUE(RunUntilEnemies(2));
    Game::UnitController* victim = hub->Enemies.back();
    // Kept separately because the unit is gone by the end of the wait, while its view lives on in
    // the pool.
    Game::UnitView* view = victim->View();
    victim->Die();
    // Die() only brings the enemy down; this call tells the hub's listeners, which an explosion
    // would do by itself.
    hub->FireKill(victim->Position(), {}, &victim->View()->GetTransform());
    EXPECT_EQ(hub->Enemies.size(), 2u) << "listed while it lies";
    const float lie = Param(Game::Config::GameParam::FadeOutKilledUnitDelay) + 1.0f;
    // The wait allows a second beyond `lie`: with a fade-out delay of 2 s, `lie` is 3 and the
    // limit is 240 frames.
    ASSERT_TRUE(RunUntil([&] { return hub->Enemies.size() == 1; }, static_cast<int>((lie + 1.0f) * 60)));
    // The unit itself is freed at the end of that frame; its view is back in the pool.
    EXPECT_FALSE(view->GetGameObject().ActiveSelf());
}

} // namespace
