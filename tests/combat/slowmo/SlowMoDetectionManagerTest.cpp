// Which aimed shot earns the kill replay, and how it looks: the detector on the shipped scene with
// enemies placed by hand and stand-in bullets (the detector only keeps them).
#include "arena/units/UnitsFixture.h"

#include "combat/bullets/BaseBulletController.h"
#include "combat/bullets/BulletView.h"
#include "combat/bullets/BulletsModuleView.h"
#include "combat/slowmo/SlowMoDetectionManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Engine::Vector3;
using Game::EnemyType;
using Game::Managers::SlowMotionEffect;

class StandInBullet final : public Game::BaseBulletController {
public:
    explicit StandInBullet(Game::BulletView* view)
        : BaseBulletController(view, nullptr, nullptr, nullptr, {}) {}
    bool Process() override { return true; }
};

class SlowMoDetectionManagerTest : public ArenaTest::UnitsFixture {
protected:
    SlowMoDetectionManagerTest() : detector(hub) {
        pool = level->GetGameObject().GetComponent<Game::BulletsModuleView>();
        EXPECT_NE(pool, nullptr);
    }
    ~SlowMoDetectionManagerTest() override { pool->ReleaseAllInstances(); }

    Game::BaseBulletController* Bullet() {
        bullets.push_back(std::make_unique<StandInBullet>(pool->Get<Game::BulletView>()));
        return bullets.back().get();
    }
    bool Shoot(Game::EnemyController* enemy) { return detector.CheckOnSlowMo(enemy->View(), Bullet()); }
    // Outside the fog ring on the player's side, one place for each enemy of a case.
    static Vector3 Spot(int i) { return Vector3(1.0f, 0.0f, -2.0f + 1.5f * static_cast<float>(i)); }

    Game::Managers::SlowMoDetectionManager detector;
    Game::BulletsModuleView* pool = nullptr;
    std::vector<std::unique_ptr<StandInBullet>> bullets;
};

TEST_F(SlowMoDetectionManagerTest, OnlyTheShotThatCanEndTheStageEarnsTheReplay) {
    struct Case {
        const char* name;
        int others;          // other live enemies on the field
        EnemyType type;      // of the target
        bool nextWave;       // another wave is due
        bool escaped;        // the target is gone into the fog
        bool dead;           // the target already died
        bool helicopterDown; // the last case or cases: the crash is for good
        int aboard;          // ordinary escapees left to shoot after the crash
        bool earns;
    };
    const Case cases[] = {
        {"the last enemy of the last wave", 0, EnemyType::Default, false, false, false, false, 1, true},
        {"another enemy still runs", 1, EnemyType::Default, false, false, false, false, 1, false},
        {"another wave is due", 0, EnemyType::Default, true, false, false, false, 1, false},
        {"the last enemy still wears armour", 0, EnemyType::Tank, false, false, false, false, 1, false},
        {"the target has escaped", 0, EnemyType::Default, false, true, false, false, 1, false},
        {"the target is dead", 0, EnemyType::Default, false, false, true, false, 1, false},
        {"helicopter down, the last escapee", 2, EnemyType::Default, false, false, false, true, 1, true},
        {"helicopter down, two escapees left", 0, EnemyType::Default, false, false, false, true, 2, false},
        {"helicopter down, armoured", 0, EnemyType::Tank, false, false, false, true, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.helicopterDown && !helicopter->IsDestroy()) helicopter->FireKill();
        hub->Model.EnemyEscapedInHelicopterDefault = c.aboard;
        hub->IsNextWave = c.nextWave;
        Game::EnemyController* target = Enemy(Spot(0), c.type);
        for (int i = 0; i < c.others; ++i) Enemy(Spot(i + 1));
        target->SetIsEscaped(c.escaped);
        if (c.dead) target->Die();
        Frames(1);

        EXPECT_EQ(Shoot(target), c.earns);

        for (std::size_t i = hub->Enemies.size(); i-- > 0;) hub->Enemies[i]->Dispose();
        hub->Enemies.clear();
        detector.TargetAndBulletMap.clear();
        Frames(1);
    }
}

TEST_F(SlowMoDetectionManagerTest, ATargetShotAgainTakesTheNewBulletAndCanStillEarnTheReplay) {
    Game::EnemyController* first = Enemy(Spot(0));
    Game::EnemyController* second = Enemy(Spot(1));
    Frames(1);
    EXPECT_FALSE(Shoot(first)) << "two enemies run";
    Game::BaseBulletController* dropped = detector.TargetAndBulletMap.at(0).second;
    EXPECT_FALSE(Shoot(second));
    second->Die();
    Frames(1);

    // That first bullet was lost in the fog; the enemy is now the last one.
    Game::BaseBulletController* again = Bullet();
    EXPECT_TRUE(detector.CheckOnSlowMo(first->View(), again));
    ASSERT_EQ(detector.TargetAndBulletMap.size(), 2u);
    EXPECT_EQ(detector.TargetAndBulletMap[0].first, first) << "it keeps its place";
    EXPECT_EQ(detector.TargetAndBulletMap[0].second, again);
    EXPECT_NE(again, dropped);
}

TEST_F(SlowMoDetectionManagerTest, TheRestOfABurstAtTheSameTargetAsksNoMore) {
    Game::EnemyController* target = Enemy(Spot(0));
    Frames(1);
    Game::BaseBulletController* first = Bullet();
    EXPECT_TRUE(detector.CheckOnSlowMo(target->View(), first));
    EXPECT_FALSE(Shoot(target)) << "same frame: the same tap's burst";
    EXPECT_EQ(detector.TargetAndBulletMap.at(0).second, first);
    Frames(1);
    EXPECT_TRUE(Shoot(target)) << "a new tap";
}

TEST_F(SlowMoDetectionManagerTest, AQuickFollowUpOnlySlowsTimeAndTheCrashGivesTheParachutistReplay) {
    Game::EnemyController* target = Enemy(Spot(0));
    Frames(70);
    ASSERT_TRUE(Shoot(target));
    EXPECT_EQ(detector.GetSlowMotionEffect(), SlowMotionEffect::Animation) << "over a second since the last";
    Frames(30);
    ASSERT_TRUE(Shoot(target));
    EXPECT_EQ(detector.GetSlowMotionEffect(), SlowMotionEffect::Default) << "half a second after the last";
    helicopter->FireKill();
    EXPECT_EQ(detector.GetSlowMotionEffect(), SlowMotionEffect::AnimationParachutist);
}

} // namespace
