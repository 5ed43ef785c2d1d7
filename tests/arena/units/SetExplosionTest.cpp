// A rocket's area damage on real enemies from the shipped templates: who is hit, in what order the
// hub tells the others, and that the push reaches the rag-doll.
#include "arena/units/UnitController.h"
#include "arena/units/UnitsFixture.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Transform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ArenaTest::UnitsFixture;
using Engine::Vector3;

// Records what the hub announces while a rocket explodes, so the tests can check who was hit and
// in what order the listeners were told. A test places enemies around the fog centre, then creates
// a Journal, then calls SetExplosion() and compares the journal's lists with the enemies it
// placed. Creating the journal last keeps the preparation, such as killing an enemy beforehand,
// out of the record. The journal listens from construction to destruction, and it must not outlive
// the hub it refers to.
class Journal {
public:
    explicit Journal(Game::GameManager& hub) : _hub(hub) {
        hub.HIT_UNIT.Add(Game::Core::Action<Game::UnitController*>::Of<&Journal::OnHit>(this));
        hub.UNIT_KILLED.Add(
            Game::Core::Action<Vector3, Vector3, Engine::Transform*>::Of<&Journal::OnKilled>(this));
        hub.DOLLAR_HIT.Add(Game::Core::Action<Vector3>::Of<&Journal::OnDollar>(this));
        hub.ENEMIES_KILL.Add(Game::Core::Action<Vector3, int>::Of<&Journal::OnEnemiesKill>(this));
        hub.ITEM_ROCKET_HIT.Add(
            Game::Core::Action<Vector3, Vector3, float>::Of<&Journal::OnItemRocketHit>(this));
    }
    ~Journal() {
        // A journal is a local of one test while the hub lives on into the fixture's teardown, so
        // an action left behind would call into a dead object.
        _hub.HIT_UNIT.Remove(Game::Core::Action<Game::UnitController*>::Of<&Journal::OnHit>(this));
        _hub.UNIT_KILLED.Remove(
            Game::Core::Action<Vector3, Vector3, Engine::Transform*>::Of<&Journal::OnKilled>(this));
        _hub.DOLLAR_HIT.Remove(Game::Core::Action<Vector3>::Of<&Journal::OnDollar>(this));
        _hub.ENEMIES_KILL.Remove(Game::Core::Action<Vector3, int>::Of<&Journal::OnEnemiesKill>(this));
        _hub.ITEM_ROCKET_HIT.Remove(
            Game::Core::Action<Vector3, Vector3, float>::Of<&Journal::OnItemRocketHit>(this));
    }

    std::vector<std::string> lines;
    std::vector<Game::UnitController*> hit;
    // Runs parallel to `hit`. The flag is sampled inside the event because every enemy hit is dead
    // once SetExplosion() returns, and the order could no longer be told.
    std::vector<bool> aliveAtHit;
    // Stays at -1 until ENEMIES_KILL is raised, which tells "never raised" apart from a count of
    // zero.
    int enemiesKilled = -1;
    Vector3 enemiesKillPosition;
    Vector3 rocketForce;
    float rocketRadius = 0.0f;

private:
    void OnHit(Game::UnitController* unit) {
        hit.push_back(unit);
        aliveAtHit.push_back(unit->IsAlive());
        lines.push_back("hit");
    }
    void OnKilled(Vector3, Vector3, Engine::Transform*) { lines.push_back("killed"); }
    void OnDollar(Vector3) { lines.push_back("dollar"); }
    void OnEnemiesKill(Vector3 position, int count) {
        enemiesKilled = count;
        enemiesKillPosition = position;
        lines.push_back("enemies " + std::to_string(count));
    }
    void OnItemRocketHit(Vector3, Vector3 force, float radius) {
        rocketForce = force;
        rocketRadius = radius;
        lines.push_back("rocket");
    }

    Game::GameManager& _hub;
};

class SetExplosionTest : public UnitsFixture {
protected:
    Vector3 Centre() const { return fog->GetPositionWithUnitHeight(0.0f); }
    // Read from the config so that the offsets in the tests follow the shipped radius.
    float Radius() const { return Param(Game::Config::GameParam::BazookaHitRadius); }
};

TEST_F(SetExplosionTest, OnlyLivingEnemiesStrictlyInsideTheHorizontalRadiusAreHit) {
    const float r = Radius();
    struct Case {
        const char* what;
        Vector3 offset;
        bool deadBefore;
        bool hit;
    };
    // Height is left out of the distance and the limit itself is outside. With a radius of 4, say,
    // the enemy at (4, 0, 0) is spared, while the one at (0, 25, 3.5) is hit although it is over
    // 25 units away, because its horizontal distance is only 3.5.
    const Case cases[] = {
        {"exactly at the radius", {r, 0, 0}, false, false},
        {"just outside", {0, 0, -(r + 0.5f)}, false, false},
        {"far above, horizontally inside", {0, 25.0f, r - 0.5f}, false, true},
        {"far below, horizontally inside", {-(r - 0.5f), -10.0f, 0}, false, true},
        {"dead inside the radius", {1, 0, 1}, true, false},
    };
    std::vector<Game::EnemyController*> enemies;
    for (const Case& c : cases) {
        // One enemy is added per case in the same order, so the check below can pair them by
        // index.
        enemies.push_back(Enemy(Centre() + c.offset));
        if (c.deadBefore) enemies.back()->Die();
    }
    Journal journal(*hub);
    hub->SetExplosion(Centre(), false);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const bool wasHit =
            std::find(journal.hit.begin(), journal.hit.end(), enemies[i]) != journal.hit.end();
        EXPECT_EQ(wasHit, cases[i].hit) << cases[i].what;
        if (cases[i].hit) EXPECT_FALSE(enemies[i]->IsAlive()) << cases[i].what;
    }
    // Two of the five cases die by this rocket; the enemy that was dead beforehand is not counted
    // again.
    EXPECT_EQ(journal.enemiesKilled, 2);
}

TEST_F(SetExplosionTest, EachEnemyIsHitKilledAndPaidOutBeforeTheNextThenOneCountAndThePropsAreTold) {
    // The tank is listed last and therefore handled first; the expected lines show that it gets
    // the same three events as the others.
    std::vector<Game::EnemyController*> enemies{Enemy(Centre() + Vector3(1, 0, 0)),
                                                Enemy(Centre() + Vector3(0, 0, 2)),
                                                Enemy(Centre() + Vector3(-1, 0, -1), Game::EnemyType::Tank)};
    Journal journal(*hub);
    hub->SetExplosion(Centre(), false);
    const std::vector<std::string> expected{"hit", "killed", "dollar", "hit",       "killed", "dollar",
                                            "hit", "killed", "dollar", "enemies 3", "rocket"};
    EXPECT_EQ(journal.lines, expected);
    // From the last listed to the first; the count's position is the first listed one's.
    ASSERT_EQ(journal.hit.size(), 3u);
    EXPECT_EQ(journal.hit[0], enemies[2]);
    EXPECT_EQ(journal.hit[2], enemies[0]);
    for (bool alive : journal.aliveAtHit) EXPECT_TRUE(alive) << "HIT_UNIT comes before the death";
    EXPECT_LT(Vector3::Distance(journal.enemiesKillPosition, Centre() + Vector3(1, 0, 0)), 1e-4f);
    // Compared exactly, since the configured vector should be passed on unchanged, whereas the
    // position above is a computed one and gets a tolerance.
    EXPECT_EQ(journal.rocketForce, config->GetV3Value(Game::Config::GameParam::BazookaExplosionForce));
    EXPECT_FLOAT_EQ(journal.rocketRadius, Radius());
}

// The push comes after Die(): by then the rag-doll's bodies are dynamic, so none of it is lost.
TEST_F(SetExplosionTest, ThePushThrowsTheLimpBodyAwayFromTheExplosion) {
    const Vector3 force = config->GetV3Value(Game::Config::GameParam::BazookaExplosionForce);
    struct Case {
        Vector3 offset;
    };
    const Case cases[] = {{{2, 0, 0}}, {{0, 0, -3}}};
    for (const Case& c : cases) {
        Game::EnemyController* enemy = Enemy(Centre() + c.offset);
        hub->SetExplosion(Centre(), false);
        ASSERT_FALSE(enemy->IsAlive());
        EXPECT_TRUE(enemy->IsPhysic()) << "limp under physics";
        // The push grows with the distance from the centre, and the lift does not. For the offset
        // (2, 0, 0) it is (2 * force.x, force.y, 0), and for (0, 0, -3) it is (0, force.y, -3 *
        // force.x). `force.z` plays no part.
        const Vector3 impulse = (enemy->Position() - Centre()) * force.x + Vector3(0, 1, 0) * force.y;
        Engine::Rigidbody* body = enemy->View()->Rigidbodies().front();
        const Vector3 velocity = body->Velocity();
        // An impulse changes velocity by impulse / mass. No frame has run since the explosion, so
        // gravity and contacts have not altered the value yet.
        EXPECT_LT(Vector3::Distance(velocity, impulse / body->Mass()), 1e-3f)
            << "offset " << c.offset.x << "," << c.offset.z;
        // The enemy is taken off the list before it is disposed, so that neither the next round's
        // explosion nor the fixture's destructor, which walks this list, meets it again. Its death
        // listeners are dropped first, so disposing it notifies none of them.
        hub->Enemies.clear();
        enemy->UNIT_DIE.Clear();
        enemy->Dispose();
    }
}

TEST_F(SetExplosionTest, ARocketThatKillsNoOneStillTellsTheProps) {
    Enemy(Centre() + Vector3(Radius() + 3.0f, 0, 0));
    Journal journal(*hub);
    hub->SetExplosion(Centre(), true);
    EXPECT_EQ(journal.lines, std::vector<std::string>{"rocket"});
    // No ENEMIES_KILL with a count of zero is sent when nobody dies; the event is left out
    // altogether.
    EXPECT_EQ(journal.enemiesKilled, -1);
}

TEST_F(SetExplosionTest, FindUnitControllerAndTheAliveCountAnswerForRealUnits) {
    Game::EnemyController* listed = Enemy(Centre());
    Game::EnemyController* escaped = Enemy(Centre() + Vector3(1, 0, 0));
    Game::EnemyController* unlisted = Enemy(Centre() + Vector3(2, 0, 0), Game::EnemyType::Default, false);
    escaped->SetIsEscaped(true);
    EXPECT_EQ(hub->FindUnitController(player->View()), player);
    EXPECT_EQ(hub->FindUnitController(listed->View()), listed);
    // The lookup covers the player and the hub's list, so a live unit that was never listed is not
    // found by its view.
    EXPECT_EQ(hub->FindUnitController(unlisted->View()), nullptr);
    // All three enemies are alive: one is excluded because it escaped, one because it is not on
    // the list, which leaves 1.
    EXPECT_EQ(hub->CountAliveEnemies(), 1) << "the escaped enemy does not count";
    // The fixture's destructor disposes only listed enemies, so this one has to be given back by
    // hand.
    unlisted->Dispose();
}

} // namespace
