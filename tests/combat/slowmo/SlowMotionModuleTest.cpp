// The replays on the shipped scene: shots fired through the bullets module, the slow-motion module
// reacting as the arena has it, and every slow-down ending with GAME_END, time scale 1 and, after a
// bullet replay, input back on.
#include "combat/slowmo/SlowMotionFixture.h"

#include "arena/units/PlayerController.h"
#include "arena/units/UnitController.h"
#include "combat/bullets/BaseBulletController.h"
#include "combat/bullets/BulletView.h"
#include "platform/scene/Transform.h"

#include <gtest/gtest.h>

namespace {

using Game::Managers::SlowMotionEffect;
using SlowMotionTest::SlowMotionFixture;
using SlowMotionTest::Vector3;

class SlowMotionModuleTest : public SlowMotionFixture {
protected:
    // The state every slow-down leaves the game in.
    void ExpectNormalPlay() {
        // The scale is read twice, from the engine clock and from the copy the model remembers, as
        // one can be restored while the other stays slow. Input is not covered here, so a test
        // that needs it back asserts that itself.
        EXPECT_FALSE(slowMo->IsPlaySlowMotion);
        EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
        EXPECT_FLOAT_EQ(hub->Model.CurrentTimeScale, 1.0f);
        EXPECT_TRUE(AutoPhysics());
        EXPECT_FALSE(slowMotion->IsSlowed());
    }
};

TEST_F(SlowMotionModuleTest, TheCameraReplayFliesHoldsOnTheKillAndEndsInGameEndWithInputBack) {
    Game::EnemyController* enemy = Enemy(Vector3(-1.0f, 0.0f, 0.5f));
    // The camera flight needs more than a second since the last aimed shot; 70 frames at 60 a
    // second give about 1.17. A shorter wait would yield the plain Default slow-down, and the
    // camera checks below would fail.
    LetASecondPass();
    const Vector3 aiming = CameraTransform().Position();
    const Vector3 aimingAngles = CameraTransform().EulerAngles();

    Fire(ScreenOf(Chest(enemy)));
    EXPECT_TRUE(slowMo->IsPlaySlowMotion);
    EXPECT_EQ(slowMotion->CurrentEffect(), SlowMotionEffect::Animation);
    EXPECT_EQ(slowMotion->Target(), enemy);
    EXPECT_FLOAT_EQ(TimeScale(), 0.2f);
    EXPECT_FALSE(input->IsActive());
    EXPECT_FALSE(AutoPhysics());
    EXPECT_EQ(enemy->Speed, 0.0f) << "the target waits for its bullet";

    const int steps = Engine::PhysicsWorld::Current().StepCount();
    Frames(30);
    EXPECT_GT(Engine::PhysicsWorld::Current().StepCount(), steps) << "physics is stepped by hand";
    const Vector3 flying = CameraTransform().Position();
    EXPECT_GT(Vector3::Distance(flying, aiming), 1.0f) << "the camera left the sniper";
    EXPECT_LT(Vector3::Distance(flying, enemy->Position()), Vector3::Distance(aiming, enemy->Position()))
        << "and flies towards the target";

    ASSERT_TRUE(RunUntil([&] { return gameEnds > 0; }, 60 * 10));
    EXPECT_FALSE(enemy->IsAlive()) << "the bullet made its kill during the replay";
    EXPECT_EQ(gameEnds, 1);
    ExpectNormalPlay();
    EXPECT_TRUE(input->IsActive());
    EXPECT_LT(Vector3::Distance(CameraTransform().Position(), aiming), 1e-3f) << "back over the shoulder";
    EXPECT_LT(Vector3::Distance(CameraTransform().EulerAngles(), aimingAngles), 1e-2f);
    Frames(60);
    EXPECT_EQ(gameEnds, 1);
}

TEST_F(SlowMotionModuleTest, TheLastEscapeeAfterTheCrashGetsTheParachutistReplayWithFasterBullets) {
    // After the crash the count of escapees decides, not the number of enemies running, so it must
    // be 1 here; 2 would refuse the replay. The crash also takes precedence over the one-second
    // rule, which is why a single frame of waiting is enough.
    helicopter->FireKill();
    hub->Model.EnemyEscapedInHelicopterDefault = 1;
    Game::EnemyController* parachutist = Enemy(Vector3(-1.0f, 0.0f, 0.5f));
    Enemy(Vector3(0.0f, 0.0f, -2.0f)); // another one still falling does not matter
    Frames(1);
    const Vector3 aiming = CameraTransform().Position();

    Fire(ScreenOf(Chest(parachutist)));
    EXPECT_EQ(slowMotion->CurrentEffect(), SlowMotionEffect::AnimationParachutist);
    EXPECT_FLOAT_EQ(TimeScale(), 0.25f);
    ASSERT_EQ(Bullets().Bullets().size(), 1u);
    EXPECT_EQ(Bullets().Bullets()[0]->View()->Speed,
              Param(Game::Config::GameParam::BulletSpeed) + Game::Modules::BulletsModule::kSpeedUpBullet);
    Frames(30);
    EXPECT_GT(Vector3::Distance(CameraTransform().Position(), aiming), 1.0f);

    ASSERT_TRUE(RunUntil([&] { return gameEnds > 0; }, 60 * 10));
    EXPECT_FALSE(parachutist->IsAlive());
    ExpectNormalPlay();
    EXPECT_TRUE(input->IsActive());
    EXPECT_LT(Vector3::Distance(CameraTransform().Position(), aiming), 1e-3f);
}

TEST_F(SlowMotionModuleTest, AQuickFollowUpOnlySlowsTimeAndATapRestoresTheSpeedButNotTheEnd) {
    Game::EnemyController* first = Enemy(Vector3(-1.0f, 0.0f, 0.5f));
    Game::EnemyController* last = Enemy(Vector3(0.0f, 0.0f, -2.0f));
    LetASecondPass();
    Fire(ScreenOf(Chest(first)));
    // The first shot starts the one-second count, and its kill leaves the other enemy as the last
    // one. Capping the wait at 30 frames, half a second, keeps the next shot inside that second,
    // which makes it a quick follow-up.
    ASSERT_TRUE(RunUntil([&] { return !first->IsAlive(); }, 30));
    EXPECT_FALSE(slowMo->IsPlaySlowMotion) << "another enemy still runs";
    const Vector3 aiming = CameraTransform().Position();

    Fire(ScreenOf(Chest(last)));
    EXPECT_EQ(slowMotion->CurrentEffect(), SlowMotionEffect::Default);
    EXPECT_FLOAT_EQ(TimeScale(), 0.2f);
    EXPECT_TRUE(AutoPhysics()) << "no camera flight, physics runs by itself";
    Frames(20);
    EXPECT_EQ(CameraTransform().Position(), aiming) << "the camera stays";
    EXPECT_TRUE(slowMotion->IsSkip());

    // The tap resets the clock but does not cancel the replay: the flag stays set, and GAME_END
    // still comes from the end of the hold, now within 60 frames.
    Tap(OffUi());
    EXPECT_FLOAT_EQ(TimeScale(), 1.0f) << "a tap restores normal speed at once";
    EXPECT_TRUE(slowMo->IsPlaySlowMotion) << "the rest of the hold still plays";
    EXPECT_EQ(gameEnds, 0);
    ASSERT_TRUE(RunUntil([&] { return gameEnds > 0; }, 60));
    EXPECT_EQ(gameEnds, 1);
    ExpectNormalPlay();
    EXPECT_TRUE(input->IsActive());
    EXPECT_EQ(CameraTransform().Position(), aiming);
}

TEST_F(SlowMotionModuleTest, AReplayWithNothingToShowEndsAtOnceAndNeverLeavesTheGameStuck) {
    struct Case {
        const char* name;
        bool duringProp; // a barrel's slow-down (physics stepped by hand) is running
    };
    const Case cases[] = {{"alone", false}, {"during a prop's slow-down", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The only enemy is in the fog: a tap can still strike its collider, but the replay has
        // nothing to show.
        Game::EnemyController* hidden = Enemy(Vector3(-6.0f, 0.0f, 0.0f));
        LetASecondPass();
        const Vector3 aiming = CameraTransform().Position();
        // The prop goes first so that the shot arrives with the scale at 0.2 and automatic physics
        // off. The empty replay must clear that too, which the scale of 1 right after the shot and
        // the later check of normal play prove.
        if (c.duringProp) player->FireRocketExplosive(Vector3(0.0f, 0.0f, 0.0f), true);
        Fire(ScreenOf(Chest(hidden)));
        // The entry proves that the tap hit the enemy's collider, so the normal scale and live
        // input that follow come from a replay that gave up, not from a shot that missed.
        ASSERT_EQ(slowMo->TargetAndBulletMap.size(), 1u) << "the shot asked for the replay";
        EXPECT_TRUE(input->IsActive());
        EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
        Frames(2);
        EXPECT_EQ(gameEnds, 1);
        ExpectNormalPlay();
        EXPECT_TRUE(input->IsActive());
        EXPECT_EQ(CameraTransform().Position(), aiming);
        EXPECT_TRUE(hidden->IsAlive());
        Frames(60);
        EXPECT_EQ(gameEnds, 1) << "one ending";

        // Both cases share one scene. An enemy left in the list would count as another one running
        // and deny the next case its replay, and an old map entry would break its count of one.
        hub->Enemies.clear();
        hidden->Dispose();
        slowMo->TargetAndBulletMap.clear();
        gameEnds = 0;
        Frames(1);
    }
}

TEST_F(SlowMotionModuleTest, TheReplayFollowsItsOwnBulletNotAnOlderTarget) {
    struct Case {
        const char* name;
        bool olderEscapes; // else the older target is the one shot last, after its shot was lost
    };
    const Case cases[] = {{"an older target escaped alive", true},
                          {"the first shot was lost in the fog", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game::EnemyController* older = Enemy(Vector3(-6.0f, 0.0f, 0.0f)); // in the fog
        Game::EnemyController* other = Enemy(Vector3(0.0f, 0.0f, -2.0f));
        Frames(1);
        // Two enemies run, so this shot earns no replay, but it puts the older target first in the
        // map with a bullet that is soon gone. A lookup that simply took the first entry would
        // later pick the wrong target or the lost bullet.
        Fire(ScreenOf(Chest(older)));
        ASSERT_TRUE(RunUntil([&] { return Bullets().Bullets().empty(); }, 60)) << "dropped in the fog";
        ASSERT_TRUE(older->IsAlive());
        ASSERT_EQ(slowMo->TargetAndBulletMap.at(0).first, older);

        Game::EnemyController* last = other;
        if (c.olderEscapes) {
            // An escaped target is still alive and still holds the first entry, yet it no longer
            // stops the other enemy from counting as the last.
            older->SetIsEscaped(true);
        } else {
            // This kill leaves the older target as the last one. Shooting that one again puts the
            // new bullet into its old entry, ahead of the dead enemy's.
            Fire(ScreenOf(Chest(other)));
            ASSERT_TRUE(RunUntil([&] { return !other->IsAlive(); }, 30));
            older->SetPosition(Vector3(-1.0f, 0.0f, 0.5f)); // out of the fog now
            last = older;
        }
        LetASecondPass();
        Fire(ScreenOf(Chest(last)));
        EXPECT_TRUE(slowMo->IsPlaySlowMotion);
        EXPECT_EQ(slowMotion->Target(), last);
        ASSERT_TRUE(RunUntil([&] { return gameEnds > 0; }, 60 * 10));
        EXPECT_FALSE(last->IsAlive());
        ExpectNormalPlay();

        for (std::size_t i = hub->Enemies.size(); i-- > 0;) hub->Enemies[i]->Dispose();
        hub->Enemies.clear();
        slowMo->TargetAndBulletMap.clear();
        gameEnds = 0;
        Frames(1);
    }
}

TEST_F(SlowMotionModuleTest, ASecondPropDuringTheSlowDownStartsItAfreshAndItEndsOnce) {
    const Vector3 aiming = CameraTransform().Position();
    player->FireRocketExplosive(Vector3(0.0f, 0.0f, 0.0f), false);
    EXPECT_FLOAT_EQ(TimeScale(), 1.0f) << "a rocket's blast does not slow time here";
    EXPECT_FALSE(slowMotion->IsSlowed());

    player->FireRocketExplosive(Vector3(0.0f, 0.0f, 0.0f), true);
    EXPECT_FLOAT_EQ(TimeScale(), 0.2f);
    EXPECT_FALSE(AutoPhysics());
    EXPECT_FALSE(slowMo->IsPlaySlowMotion) << "a prop is no bullet replay";
    const float start = Now();
    // Firing the second prop 0.5 after the first separates a fresh hold from one that runs on: a
    // hold of 0.7 that was not restarted would end about 0.2 after the second blast, well short of
    // the bound checked below.
    RunUntil([&] { return Now() - start >= 0.5f; }, 60 * 10);

    Tap(OffUi());
    EXPECT_FLOAT_EQ(TimeScale(), 0.2f) << "the prop slow-down cannot be skipped";
    player->FireRocketExplosive(Vector3(1.0f, 0.0f, 0.0f), true);
    const float restart = Now();
    ASSERT_TRUE(RunUntil([&] { return gameEnds > 0; }, 60 * 10));
    EXPECT_GE(Now() - restart, 0.7f) << "the second prop's hold, whole";
    Frames(120);
    EXPECT_EQ(gameEnds, 1) << "one ending for the two props";
    ExpectNormalPlay();
    EXPECT_EQ(CameraTransform().Position(), aiming);
}

TEST_F(SlowMotionModuleTest, APropDuringABulletReplayDoesNotSlowItAgain) {
    Game::EnemyController* enemy = Enemy(Vector3(-1.0f, 0.0f, 0.5f));
    LetASecondPass();
    Fire(ScreenOf(Chest(enemy)));
    ASSERT_TRUE(slowMo->IsPlaySlowMotion);
    Frames(10);
    player->FireRocketExplosive(Vector3(0.0f, 0.0f, 0.0f), true);
    ASSERT_TRUE(RunUntil([&] { return gameEnds > 0; }, 60 * 10));
    // Five more seconds of frames leave room for a slow-down that was merely put off until the
    // replay ended; it would raise a second GAME_END.
    Frames(60 * 5);
    EXPECT_EQ(gameEnds, 1);
    ExpectNormalPlay();
}

} // namespace
