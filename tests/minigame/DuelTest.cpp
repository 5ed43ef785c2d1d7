/*
 * Plays the duel on the road in the shipped scene and checks its timing, its outcome and the
 * return to normal speed. Hub events call the fixture's handlers, which record who aimed, who
 * fired and when, in game time and in real time. The tests run frames until such a record or a
 * game state appears, then compare the records with the configured times. The handlers are bound
 * to the fixture object, so they are added before a test enters the mini-game and removed when it
 * ends.
 */
#include "MiniGameFixture.h"

#include "core/listeners/Action.h"
#include "game/config/GameConfig.h"
#include "minigame/level/PlayerRoadStates.h"

#include <gtest/gtest.h>

namespace {

using Game::Config::GameParam;
using Game::Core::Action;
using Game::MiniGame::MiniGameEnemySpawnModule;

class DuelTest : public MiniGameTest::MiniGameFixture {
protected:
    void SetUp() override {
        Hub().FIRST_MINI_GAME_ENEMY_TAP.Add(Action<Game::UnitController*>::Of<&DuelTest::OnAim>(this));
        Hub().UNIT_START_MOVE.Add(Action<float, Engine::Transform*>::Of<&DuelTest::OnMark>(this));
        Hub().ADD_NEW_BULLET.Add(
            Action<Game::WeaponType, Game::UnitController*>::Of<&DuelTest::OnShot>(this));
        Hub().LOST_GAME.Add(Action<>::Of<&DuelTest::OnLost>(this));
    }
    void TearDown() override {
        // Each removal names the same method and object as its Add in SetUp; a handler added there
        // needs its counterpart here.
        Hub().FIRST_MINI_GAME_ENEMY_TAP.Remove(Action<Game::UnitController*>::Of<&DuelTest::OnAim>(this));
        Hub().UNIT_START_MOVE.Remove(Action<float, Engine::Transform*>::Of<&DuelTest::OnMark>(this));
        Hub().ADD_NEW_BULLET.Remove(
            Action<Game::WeaponType, Game::UnitController*>::Of<&DuelTest::OnShot>(this));
        Hub().LOST_GAME.Remove(Action<>::Of<&DuelTest::OnLost>(this));
    }

    void OnAim(Game::UnitController* unit) {
        aiming = unit;
        aimAt = Now();
        aimAtReal = RealNow();
        // The scale is read inside the event, so the test's check demands that time has already
        // slowed when the event fires, not some frames later.
        aimScale = runtime->GetClock().TimeScale();
    }
    // The arrival is a moment on the game clock, not a duration, which is why it can be compared
    // directly with shotAt.
    void OnMark(float arrival, Engine::Transform*) {
        ++marks;
        markAtReal = RealNow();
        markArrival = arrival;
    }
    void OnShot(Game::WeaponType type, Game::UnitController* unit) {
        // Shots of other weapon types leave shooter null, so a test in which the player fires can
        // still demand that no enemy did.
        if (type != Game::WeaponType::EnemyRifle) return;
        shooter = unit;
        shotAt = Now();
        shotAtReal = RealNow();
    }
    void OnLost() { lostAtReal = RealNow(); }

    float Param(GameParam param) { return Root().Get<Game::Config::GameConfig>()->GetValue(param); }
    bool WaitForAim() {
        return RunUntil([this] { return aiming != nullptr; });
    }

    Game::UnitController* aiming = nullptr;
    // Here and below, -1 means that the event has not come yet; the wait for the loss relies on it
    // by testing lostAtReal >= 0.
    float aimAt = -1.0f, aimAtReal = -1.0f, aimScale = -1.0f;
    int marks = 0;
    float markAtReal = -1.0f, markArrival = -1.0f;
    Game::UnitController* shooter = nullptr;
    float shotAt = -1.0f, shotAtReal = -1.0f;
    float lostAtReal = -1.0f;
};

constexpr float kFrame = 1.0f / 60.0f;

// Time drops to a tenth once the character faces the enemy; the player then has MiniGameShootTime
// real seconds, and the mark warns MiniGameMarkerTime real seconds before the shot.
TEST_F(DuelTest, AnEnemyNotShotInTimeFiresAfterTheShootTimeAndTheMarkComesBefore) {
    EnterMiniGame(0, 1);
    ASSERT_TRUE(WaitForAim());
    EXPECT_FLOAT_EQ(aimScale, MiniGameEnemySpawnModule::kSlowMotionTimeScale);
    ASSERT_TRUE(RunUntil([this] { return shooter != nullptr; }));
    EXPECT_EQ(shooter, aiming);

    const float shootTime = Param(GameParam::MiniGameShootTime);
    const float markerTime = Param(GameParam::MiniGameMarkerTime);
    EXPECT_NEAR(shotAtReal - aimAtReal, shootTime, 2 * kFrame) << "real seconds to tap";
    // The same wait seen on the game clock: at a tenth of the speed, 3 real seconds would be 0.3
    // game seconds. The tolerance shrinks with it, from two frames (about 0.033) to about 0.0033.
    EXPECT_NEAR(shotAt - aimAt, shootTime * 0.1f, 2 * kFrame * 0.1f) << "game seconds";
    // Without a mark the fields below would still hold -1, and a second mark would overwrite the
    // first, so exactly one is required before they are compared.
    ASSERT_EQ(marks, 1);
    EXPECT_NEAR(shotAtReal - markAtReal, markerTime, 2 * kFrame) << "the mark warns before the shot";
    EXPECT_NEAR(markArrival, shotAt, 2 * kFrame * 0.1f) << "the mark counts down to the shot";

    // The bullet kills the character, the death camera plays and the lose screen is asked for.
    ASSERT_TRUE(RunUntil([this] { return lostAtReal >= 0.0f; }));
    EXPECT_FALSE(Hub().Player->IsAlive());
    EXPECT_TRUE(PlayerIn<Game::MiniGame::Level::PlayerDieState>());
    EXPECT_FLOAT_EQ(runtime->GetClock().TimeScale(), 1.0f);
    EXPECT_EQ(CountEvents("sniper_death_1"), 1);
}

TEST_F(DuelTest, APlayersShotInTimeEndsTheDuelAndTheRunGoesOnAtItsSpeed) {
    EnterMiniGame(0, 1);
    ASSERT_TRUE(WaitForAim());
    // A person's moment to react, well within the shoot time.
    const float reactAt = RealNow() + 0.5f;
    // The wait is on real time because the game clock is slowed: half a real second is only about
    // 0.05 game seconds at a tenth of the speed.
    ASSERT_TRUE(RunUntil([&] { return RealNow() >= reactAt; }));
    Tap(Body(*aiming));
    ASSERT_TRUE(RunUntil([this] { return !aiming->IsAlive(); }, 1.0f));
    ASSERT_TRUE(RunUntil([this] { return Spawner()->Target() == nullptr; }, 1.0f));
    EXPECT_EQ(shooter, nullptr) << "a shot target never fires";
    EXPECT_EQ(CountEvents("mini_game_enemy_killed_1"), 1);
    EXPECT_EQ(Hub().Model.CountTapArenaMiniGame, 1);
    ASSERT_TRUE(RunUntil([this] { return runtime->GetClock().TimeScale() == 1.0f; }, 2.0f));
    EXPECT_TRUE(PlayerIn<Game::MiniGame::Level::PlayerRunOnRoadState>());
    EXPECT_FLOAT_EQ(Hub().Player->Speed, Param(GameParam::PlayerSpeed) / 2.0f);
}

// A tap that kills the target while the character still turns to it ends the duel at once; the
// reset the tap had queued does not come again and double the character's speed once more.
TEST_F(DuelTest, AShotWhileTheCharacterTurnsEndsTheDuelOnce) {
    EnterMiniGame(0, 2);
    ASSERT_TRUE(RunUntil([this] { return Spawner()->Target() != nullptr; }));
    // Kept in a local because the spawner's Target goes back to null once the duel is over.
    Game::UnitController* target = Spawner()->Target();
    Tap(Body(*target));
    ASSERT_TRUE(RunUntil([&] { return !target->IsAlive(); }, 0.4f))
        << "the bullet is there before the turn ends";
    EXPECT_EQ(aiming, nullptr) << "the duel ended before time slowed";
    // One more game second gives a late second reset the chance to show itself; a doubled speed
    // would read the full PlayerSpeed below instead of half.
    const float after = Now() + 1.0f;
    ASSERT_TRUE(RunUntil([&] { return Now() >= after; }));
    EXPECT_FLOAT_EQ(Hub().Player->Speed, Param(GameParam::PlayerSpeed) / 2.0f);
    EXPECT_FLOAT_EQ(runtime->GetClock().TimeScale(), 1.0f);
}

} // namespace
