// Shots on the shipped scene: the burst, aimed and timed bullets, which hits count (the fog rule),
// and what a counted hit raises, in order.
#include "combat/bullets/ShootingFixture.h"

#include "arena/units/UnitController.h"
#include "arena/units/UnitView.h"
#include "combat/bullets/AutoAimBulletController.h"
#include "combat/bullets/BulletController.h"
#include "combat/bullets/BulletView.h"
#include "combat/weapons/WeaponView.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Engine::Vector2;
using Engine::Vector3;
using Game::Core::Action;
using ShootingTest::ShootingFixture;

// Every event a shot may raise, in the order it came.
class Journal {
public:
    // Each subscription is bound to this object's address, so the journal has to stay where it was
    // built and end before the hub and the detector. The tests keep it as a local variable, while
    // both of those belong to the fixture.
    Journal(Game::GameManager& hub, Game::Managers::SlowMoDetectionManager& slowMo)
        : _hub(hub), _slowMo(slowMo) {
        hub.HIT_UNIT.Add(Action<Game::UnitController*>::Of<&Journal::OnHit>(this));
        hub.DOLLAR_HIT.Add(Action<Vector3>::Of<&Journal::OnDollar>(this));
        hub.ENEMY_KILL.Add(Action<Vector3, bool>::Of<&Journal::OnEnemyKill>(this));
        hub.UNIT_KILLED.Add(Action<Vector3, Vector3, Engine::Transform*>::Of<&Journal::OnKilled>(this));
        hub.FLOOR_HIT.Add(Action<Vector3>::Of<&Journal::OnFloor>(this));
        hub.ITEM_HIT_EFFECT.Add(Action<Vector3>::Of<&Journal::OnItem>(this));
        hub.GAME_END.Add(Action<>::Of<&Journal::OnGameEnd>(this));
        slowMo.START_SLOW_MOTION.Add(Action<Game::BaseBulletController*>::Of<&Journal::OnSlowMo>(this));
    }
    // Builds the same pairs of method and object that the constructor added. Some tests make a new
    // journal for each round of a loop, and a subscription left behind would call a journal that
    // is gone.
    ~Journal() {
        _hub.HIT_UNIT.Remove(Action<Game::UnitController*>::Of<&Journal::OnHit>(this));
        _hub.DOLLAR_HIT.Remove(Action<Vector3>::Of<&Journal::OnDollar>(this));
        _hub.ENEMY_KILL.Remove(Action<Vector3, bool>::Of<&Journal::OnEnemyKill>(this));
        _hub.UNIT_KILLED.Remove(Action<Vector3, Vector3, Engine::Transform*>::Of<&Journal::OnKilled>(this));
        _hub.FLOOR_HIT.Remove(Action<Vector3>::Of<&Journal::OnFloor>(this));
        _hub.ITEM_HIT_EFFECT.Remove(Action<Vector3>::Of<&Journal::OnItem>(this));
        _hub.GAME_END.Remove(Action<>::Of<&Journal::OnGameEnd>(this));
        _slowMo.START_SLOW_MOTION.Remove(Action<Game::BaseBulletController*>::Of<&Journal::OnSlowMo>(this));
    }

    // Compares the whole text, so "kill" would match neither "kill head" nor "kill body".
    int Count(const std::string& line) const {
        int n = 0;
        for (const std::string& l : lines) n += l == line ? 1 : 0;
        return n;
    }

    // Public so that a test can compare the whole sequence at once, which checks the order and
    // that nothing extra came, and can clear it between two shots.
    std::vector<std::string> lines;
    // Holds the point of the latest FLOOR_HIT, and means something only once "floor" is among the
    // lines.
    Vector3 floorPoint;
    Engine::Transform* killedTarget = nullptr;

private:
    void OnHit(Game::UnitController*) { lines.emplace_back("hit"); }
    void OnDollar(Vector3) { lines.emplace_back("dollar"); }
    // The headshot flag goes into the text, so comparing the lines checks it too.
    void OnEnemyKill(Vector3, bool headshot) { lines.emplace_back(headshot ? "kill head" : "kill body"); }
    void OnKilled(Vector3, Vector3, Engine::Transform* target) {
        killedTarget = target;
        lines.emplace_back("killed");
    }
    void OnFloor(Vector3 point) {
        floorPoint = point;
        lines.emplace_back("floor");
    }
    void OnItem(Vector3) { lines.emplace_back("item"); }
    void OnGameEnd() { lines.emplace_back("game end"); }
    void OnSlowMo(Game::BaseBulletController*) { lines.emplace_back("slowmo"); }

    Game::GameManager& _hub;
    Game::Managers::SlowMoDetectionManager& _slowMo;
};

// Adds aiming helpers and a look at the bullets in flight to the shooting fixture. GoogleTest
// builds a fresh fixture for each test, but the rounds of a loop inside one test share the arena,
// so such loops clear hub->Enemies, dispose their enemies and run a frame before the next round.
class BulletsModuleTest : public ShootingFixture {
protected:
    static constexpr float kChest = 1.35f;

    Vector3 Chest(Game::UnitController* enemy) const {
        return enemy->Position() + Vector3(0.0f, kChest, 0.0f);
    }
    // Stays false while a bullet that has already struck or missed is still lingering, so it means
    // more than "all have arrived".
    bool AllBulletsGone() { return Bullets().Bullets().empty(); }
    // The body part the tap at `aim` strikes, and how fast its body moves along the tap.
    Engine::Collider* StruckPart(Vector3 aim) {
        // The collider is read only after a successful cast, so a tap that meets neither an item
        // nor an enemy gives null.
        Engine::RaycastHit hit;
        return gameView->RaycastItemAndEnemy(gameView->GetScreenRay(ScreenOf(aim)), hit) ? hit.collider
                                                                                         : nullptr;
    }
};

// Uses the burst size and the scatter from the shipped table. No frame runs between the shot and
// the checks, so the list still holds the bullets as they were fired.
TEST_F(BulletsModuleTest, ABurstIsCountFireShootBulletsTheFirstExactlyThroughTheTouch) {
    const Vector2 touch = ScreenOf(Vector3(-2.0f, 0.0f, 3.0f)); // open ground
    const float scatter = Param(Game::Config::GameParam::BulletScatter);
    Fire(touch);

    const auto& flying = Bullets().Bullets();
    ASSERT_EQ(flying.size(), static_cast<std::size_t>(Param(Game::Config::GameParam::CountFireShoot)));
    const Engine::Ray exact = gameView->GetScreenRay(touch);
    EXPECT_LT(Vector3::Distance(flying[0]->Ray().direction, exact.direction), 1e-5f);
    // A scattered bullet is judged by the pixel its ray passes through: a point ten units along it
    // is projected back to the screen. The limit holds for each axis by itself, so with a scatter
    // of 20 a touch at (300, 400) allows x from 280 to 320 and y from 380 to 420, a square and not
    // a circle.
    for (std::size_t i = 1; i < flying.size(); ++i) {
        const Vector2 through = ScreenOf(flying[i]->Ray().GetPoint(10.0f));
        const Vector2 offset{through.x - touch.x, through.y - touch.y};
        EXPECT_LE(std::fabs(offset.x), scatter + 0.01f) << "bullet " << i;
        EXPECT_LE(std::fabs(offset.y), scatter + 0.01f) << "bullet " << i;
        // The sum is zero only if neither axis moved, so a shift along one of them is enough.
        EXPECT_GT(std::fabs(offset.x) + std::fabs(offset.y), 0.0f) << "bullet " << i << " is not scattered";
    }
    for (const auto& bullet : flying) {
        EXPECT_NE(dynamic_cast<Game::BulletController*>(bullet.get()), nullptr)
            << "nothing tapped: timed bullets";
        EXPECT_EQ(bullet->View()->Speed, Param(Game::Config::GameParam::BulletSpeed));
    }
}

TEST_F(BulletsModuleTest, AnAimedBulletKillsItsEnemyRaisingHitDollarKillThenKilledAndPushesThePart) {
    struct Case {
        const char* name;
        float height; // of the aim point above the enemy's feet; 0 means its head
        const char* kill;
    };
    // The height also picks the branch below: 1.35 is added to the enemy's position, while 0 takes
    // the head position from its view.
    const Case cases[] = {{"body", kChest, "kill body"}, {"head", 0.0f, "kill head"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetParameter("CountFireShoot", "1");
        Game::EnemyController* enemy = Enemy(Vector3(0.0f, 0.0f, 0.5f));
        Frames(1);
        const Vector3 aim = c.height > 0.0f ? enemy->Position() + Vector3(0.0f, c.height, 0.0f)
                                            : enemy->View()->GetHeadPosition();
        // Found before the shot for two reasons: it proves that the tap meets this very enemy, and
        // it keeps hold of the part whose speed is measured after the kill.
        Engine::Collider* part = StruckPart(aim);
        ASSERT_NE(part, nullptr);
        ASSERT_EQ(part->GetComponentInParent<Game::UnitView>(), enemy->View());
        Journal journal(*hub, *slowMo);

        Fire(ScreenOf(aim));
        // Read before any frame runs, while the bullet is still on its way. An enemy under the tap
        // gives a bullet bound to that enemy instead of a timed one.
        ASSERT_EQ(Bullets().Bullets().size(), 1u);
        auto* aimed = dynamic_cast<Game::AutoAimBulletController*>(Bullets().Bullets()[0].get());
        ASSERT_NE(aimed, nullptr);
        EXPECT_EQ(aimed->EnemyController(), enemy);
        EXPECT_EQ(journal.lines, std::vector<std::string>{"slowmo"})
            << "the last enemy's shot is asked at firing";

        ASSERT_TRUE(RunUntil([&] { return !enemy->IsAlive(); }, 60));
        const Engine::Ray ray = gameView->GetScreenRay(ScreenOf(aim));
        EXPECT_EQ(journal.lines, (std::vector<std::string>{"slowmo", "hit", "dollar", c.kill, "killed"}));
        EXPECT_EQ(journal.killedTarget, &enemy->View()->GetTransform());
        EXPECT_TRUE(AllBulletsGone());
        // The push shows in the body's velocity only after physics has stepped, so two frames pass
        // before it is read.
        Frames(2);
        Engine::Rigidbody* body = part->AttachedRigidbody();
        ASSERT_NE(body, nullptr);
        // The height is dropped so that falling does not count as being pushed. A ray direction of
        // (0.48, -0.6, 0.64) becomes (0.48, 0, 0.64), and then (0.6, 0, 0.8) once normalized.
        const Vector3 along{ray.direction.x, 0.0f, ray.direction.z};
        EXPECT_GT(Vector3::Dot(body->Velocity(), along.Normalized()), 0.5f)
            << "the struck part is thrown along the shot";

        // Empties the list so that the next round's enemy is again the last one, which the
        // expected "slowmo" line depends on.
        hub->Enemies.clear();
        enemy->Dispose();
        Frames(1);
    }
}

// The enemy stands on the x axis on either side of the fog's edge, at 4.5 or 6 units, and the same
// shot at its chest is repeated with the climbing flag or the helicopter's crash added.
TEST_F(BulletsModuleTest, ShotsAtEnemiesInTheFogCountOnlyWhileClimbingOrOnceTheHelicopterIsDown) {
    struct Case {
        const char* name;
        float x; // along the player's line through the fog centre; the fog ends at radius + 2 = 5
        bool climbing;
        bool helicopterDown;
        bool counts;
    };
    const Case cases[] = {
        {"out of the fog", -4.5f, false, false, true},
        {"in the fog", -6.0f, false, false, false},
        {"in the fog, climbing", -6.0f, true, false, true},
        {"in the fog, helicopter down", -6.0f, false, true, true},
    };
    // Guards the table above: -4.5 and -6 lie on opposite sides of the edge only while it is at 5.
    // If the shipped radius changes, the test stops here instead of failing in a puzzling case.
    ASSERT_FLOAT_EQ(fog->FogRadius() + Game::Modules::BulletsModule::kFogMargin, 5.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetParameter("CountFireShoot", "1");
        // The counter starts at 2 so that the drop by one for a kill after the crash can be seen.
        // A row added below this one would also run with the helicopter down.
        if (c.helicopterDown) { // the last case: the crash is for good
            helicopter->FireKill();
            hub->Model.EnemyEscapedInHelicopterDefault = 2;
        }
        Game::EnemyController* enemy = Enemy(Vector3(c.x, 0.0f, 0.0f));
        Game::EnemyController* other = Enemy(Vector3(0.0f, 0.0f, -2.5f)); // keeps one enemy alive
        enemy->IsClimb = c.climbing;
        Frames(1);
        Journal journal(*hub, *slowMo);

        Fire(ScreenOf(Chest(enemy)));
        // This holds in all four cases, so an enemy in the fog still draws an aimed bullet. The
        // fog decides whether the hit counts, not which kind of bullet is fired.
        ASSERT_NE(dynamic_cast<Game::AutoAimBulletController*>(Bullets().Bullets().at(0).get()), nullptr);
        // Waits for the bullet and not for a death, because in the plain fog case nobody dies.
        ASSERT_TRUE(RunUntil([&] { return AllBulletsGone(); }, 60));
        EXPECT_EQ(!enemy->IsAlive(), c.counts);
        EXPECT_EQ(journal.Count("hit"), c.counts ? 1 : 0);
        if (c.helicopterDown)
            EXPECT_EQ(hub->Model.EnemyEscapedInHelicopterDefault, 1) << "a kill after the crash";

        hub->Enemies.clear();
        enemy->Dispose();
        other->Dispose();
        Frames(1);
    }
}

// Covers the bullet's side of an armoured hit: HIT_UNIT is raised, but no dollar, kill or slow
// motion follows. How the armour itself comes off is tested in ArmorModuleTest.
TEST_F(BulletsModuleTest, AnArmouredEnemyOnlyLosesItsArmour) {
    SetParameter("CountFireShoot", "1");
    Game::EnemyController* enemy = Enemy(Vector3(0.0f, 0.0f, 0.5f), Game::EnemyType::Tank);
    Frames(1);
    Journal journal(*hub, *slowMo);

    Fire(ScreenOf(Chest(enemy)));
    ASSERT_TRUE(RunUntil([&] { return AllBulletsGone(); }, 60));
    EXPECT_EQ(journal.lines, std::vector<std::string>{"hit"})
        << "no replay asked for an armoured target either";
    EXPECT_TRUE(enemy->IsAlive());
}

TEST_F(BulletsModuleTest, ABurstAtOneEnemyKillsItOnceAndTheRestAreDropped) {
    Game::EnemyController* enemy = Enemy(Vector3(0.0f, 0.0f, 0.5f));
    Frames(1);
    Journal journal(*hub, *slowMo);

    Fire(ScreenOf(Chest(enemy)));
    // Scattered bullets may pass beside the enemy and become timed ones, so the aimed ones are
    // counted. With fewer than two of them the single hit expected below would prove nothing.
    int aimed = 0;
    for (const auto& bullet : Bullets().Bullets())
        aimed += dynamic_cast<Game::AutoAimBulletController*>(bullet.get()) != nullptr ? 1 : 0;
    ASSERT_GE(aimed, 2) << "the scatter should keep most of the burst on the chest";

    // Four seconds of frames, because bullets that miss linger before they leave the list.
    ASSERT_TRUE(RunUntil([&] { return AllBulletsGone(); }, 60 * 4));
    EXPECT_FALSE(enemy->IsAlive());
    EXPECT_EQ(journal.Count("hit"), 1);
    EXPECT_EQ(journal.Count("killed"), 1);
    EXPECT_EQ(journal.Count("slowmo"), 1) << "one replay per target";
    EXPECT_EQ(level->GetGameObject().GetComponent<Game::BulletsModuleView>()->CountInstances(), 0);
}

TEST_F(BulletsModuleTest, AParachutistKillEndsTheGameAndGivesNoPush) {
    SetParameter("CountFireShoot", "1");
    // Set before the enemy is created and the shot fired, so the flag is in force for the whole
    // round.
    hub->Model.IsEnemyParachutist = true;
    Game::EnemyController* enemy = Enemy(Vector3(0.0f, 0.0f, 0.5f));
    Frames(1);
    const Vector3 aim = Chest(enemy);
    Engine::Collider* part = StruckPart(aim);
    ASSERT_NE(part, nullptr);
    Journal journal(*hub, *slowMo);

    Fire(ScreenOf(aim));
    ASSERT_TRUE(RunUntil([&] { return !enemy->IsAlive(); }, 60));
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"slowmo", "hit", "dollar", "kill body", "killed", "game end"}));
    Frames(2);
    const Engine::Ray ray = gameView->GetScreenRay(ScreenOf(aim));
    const Vector3 along = Vector3(ray.direction.x, 0.0f, ray.direction.z).Normalized();
    // An ordinary kill must give more than 0.5 along the shot, so 0.2 is clearly no push. The
    // absolute value rules out a throw backwards as well.
    EXPECT_LT(std::fabs(Vector3::Dot(part->AttachedRigidbody()->Velocity(), along)), 0.2f);
}

// Fires twice at the same spot on the ground, first with nobody in the way and then with an enemy
// moved into the ray after firing. The second shot kills although its bullet had no target when it
// left.
TEST_F(BulletsModuleTest, ATimedBulletTestsTheTapRayWhenItArrives) {
    SetParameter("CountFireShoot", "1");
    const Vector3 ground(-4.0f, 0.0f, -1.0f);
    Journal journal(*hub, *slowMo);

    // Nobody in the ray: the floor is struck where the tap meets it.
    Fire(ScreenOf(ground));
    ASSERT_NE(dynamic_cast<Game::BulletController*>(Bullets().Bullets().at(0).get()), nullptr);
    ASSERT_TRUE(RunUntil([&] { return AllBulletsGone(); }, 60));
    EXPECT_EQ(journal.lines, std::vector<std::string>{"floor"});
    // The expected point borrows its height from the reported one, so only x and z are compared
    // and the height of the floor does not matter.
    EXPECT_LT(Vector3::Distance(journal.floorPoint, Vector3(ground.x, journal.floorPoint.y, ground.z)),
              0.05f);

    // An enemy that walks into the ray during the flight is hit on arrival.
    journal.lines.clear();
    Game::EnemyController* enemy = Enemy(Vector3(0.0f, 0.0f, -4.0f));
    // Stays alive through the shot, so the kill does not take the last enemy.
    Game::EnemyController* other = Enemy(Vector3(0.0f, 0.0f, 2.5f));
    Frames(1);
    const Engine::Ray ray = gameView->GetScreenRay(ScreenOf(ground));
    Fire(ScreenOf(ground));
    ASSERT_NE(dynamic_cast<Game::BulletController*>(Bullets().Bullets().at(0).get()), nullptr);
    const float hips = 0.99f; // low on the body, so that the ray meets it out of the fog
    // Solves origin.y + t * direction.y = hips for the distance along the ray. From a height of
    // 1.6 with direction.y at -0.2, t is (0.99 - 1.6) / -0.2 = 3.05. The feet then go to height 0
    // right below that point, so the ray crosses the body at hip height.
    const float t = (hips - ray.origin.y) / ray.direction.y;
    enemy->SetPosition(Vector3(ray.GetPoint(t).x, 0.0f, ray.GetPoint(t).z));
    ASSERT_TRUE(RunUntil([&] { return !enemy->IsAlive(); }, 60));
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"hit", "dollar", "kill body", "killed"}));
    EXPECT_FALSE(AllBulletsGone()) << "after a unit hit the bullet flies on for a while";
    ASSERT_TRUE(RunUntil([&] { return AllBulletsGone(); }, static_cast<int>(60 * 2.5f)));
    other->Dispose();
}

TEST_F(BulletsModuleTest, ATapOnNothingSendsTheBulletAlongTheTapToTheEndOfTheRayCasts) {
    SetParameter("CountFireShoot", "1");
    LookFromPlayerAt(player->Position() + Vector3(-1.0f, 60.0f, 0.0f)); // the empty sky
    const Vector2 centre = ScreenOf(player->Position() + Vector3(-1.0f, 60.0f, 0.0f));
    const Engine::Ray ray = gameView->GetScreenRay(centre);
    Engine::RaycastHit hit;
    // Makes sure the tap really meets nothing, since the expected end point below is the fallback
    // for an empty ray.
    ASSERT_FALSE(gameView->RaycastAll(ray, hit));
    Journal journal(*hub, *slowMo);

    Fire(centre);
    auto* bullet = dynamic_cast<Game::BulletController*>(Bullets().Bullets().at(0).get());
    ASSERT_NE(bullet, nullptr);
    const Vector3 end = ray.GetPoint(Game::UI::GameView::kRayDistance);
    EXPECT_LT(Vector3::Distance(bullet->RayCastHitPosition(), end), 1e-3f);
    // The flight time is counted from the muzzle and not from the camera that casts the ray. An
    // end point 100 units from the muzzle at a speed of 50 would take 2 seconds.
    const Vector3 muzzle = player->WeaponView()->GetMuzzlePosition();
    EXPECT_NEAR(bullet->Duration(),
                Vector3::Distance(muzzle, end) / Param(Game::Config::GameParam::BulletSpeed), 1e-3f);
    // A dot product of 0.99 allows about 8 degrees, as the bullet starts at the muzzle, a little
    // off the line of the tap.
    EXPECT_GT(Vector3::Dot(bullet->View()->GetTransform().Forward(), ray.direction), 0.99f);

    // Worked out before the frames run, because the bullet leaves the list during the wait and the
    // pointer must not be used after that.
    const float gone = bullet->EndTime() + Game::BulletController::kLingerTime;
    ASSERT_TRUE(RunUntil([&] { return AllBulletsGone(); }, 60 * 5));
    // The slack of 0.02 s is slightly more than one frame of 1/60 s.
    EXPECT_GE(Now(), gone - 0.02f) << "a miss lingers before it goes";
    EXPECT_TRUE(journal.lines.empty());
}

TEST_F(BulletsModuleTest, DisposingTheModuleTakesEveryBulletBackWithoutAHit) {
    SetParameter("CountFireShoot", "3");
    Game::EnemyController* enemy = Enemy(Vector3(0.0f, 0.0f, 0.5f));
    Frames(1);
    Journal journal(*hub, *slowMo);
    Fire(ScreenOf(Chest(enemy)));
    ASSERT_FALSE(AllBulletsGone());

    bullets->Dispose();
    // Leaves the pointer null, so the fixture's destructor does not dispose the module a second
    // time.
    bullets.reset();
    Frames(30);
    // The count comes from the level's own view, which outlives the module.
    EXPECT_EQ(level->GetGameObject().GetComponent<Game::BulletsModuleView>()->CountInstances(), 0);
    EXPECT_EQ(journal.Count("hit"), 0);
    EXPECT_TRUE(enemy->IsAlive());
}

} // namespace
