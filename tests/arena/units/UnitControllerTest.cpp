// Units built by the factory from the shipped templates: their own context, turning, state
// hand-over bookkeeping and returning their views.
#include "arena/paths/Path.h"
#include "arena/player/WeaponStrategy.h"
#include "arena/units/UnitState.h"
#include "arena/units/UnitsFixture.h"
#include "core/timer/Timer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using ArenaTest::UnitsFixture;
using Engine::Vector3;

// A state that only records what it was injected with.
class ProbeState final : public Game::UnitState {
public:
    void Initialize() override { ++entries; }
    void Dispose() override { ++exits; }
    // Both pointers stay null until the unit's context fills them through Injections(), so a test
    // can tell whether injection took place.
    Game::GameManager* hub = nullptr;
    Game::Core::Timer* timer = nullptr;
    int entries = 0;
    int exits = 0;

protected:
    // The fields are handed over by reference to be filled in. The call to the base must stay,
    // because UnitState registers its own fields there.
    void Injections(Injection::Fields& fields) override {
        fields.Add(hub);
        fields.Add(timer);
        UnitState::Injections(fields);
    }
};

// Kept apart from ProbeState because it asks for a PlayerController; the tests enter it only on
// the player.
class PlayerProbeState final : public Game::UnitState {
public:
    void Initialize() override {}
    void Dispose() override {}
    Game::PlayerController* player = nullptr;

protected:
    void Injections(Injection::Fields& fields) override {
        fields.Add(player);
        UnitState::Injections(fields);
    }
};

class UnitControllerTest : public UnitsFixture {};

TEST_F(UnitControllerTest, EachUnitsStatesAreInjectedWithThatUnitAndTheGameServices) {
    Game::EnemyController* first = Enemy({0, 0, 0});
    Game::EnemyController* second = Enemy({1, 0, 0});
    first->SwitchToState<ProbeState>();
    second->SwitchToState<ProbeState>();
    auto* a = dynamic_cast<ProbeState*>(first->CurrentState());
    auto* b = dynamic_cast<ProbeState*>(second->CurrentState());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // If the two enemies shared a state object, the second injection would overwrite the first
    // one's unit, and both would act on the same enemy.
    EXPECT_NE(a, b) << "one cached state per unit";
    EXPECT_EQ(a->Unit(), first);
    EXPECT_EQ(b->Unit(), second);
    EXPECT_EQ(a->hub, hub);
    EXPECT_EQ(a->timer, start->Timer());
    // The view keeps the name of the running state, and Stop() empties it again, as a later test
    // checks.
    EXPECT_EQ(first->View()->CurrentState(), a->TypeName());

    player->SwitchToState<PlayerProbeState>();
    auto* p = dynamic_cast<PlayerProbeState*>(player->CurrentState());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->player, player) << "player states receive the PlayerController";
    EXPECT_EQ(p->Unit(), player);
    EXPECT_NE(player->WeaponStrategy(), nullptr);
    EXPECT_EQ(player->WeaponStrategy()->GetWeaponType(), Game::WeaponType::Sniper);
}

TEST_F(UnitControllerTest, PlayerRaisesEveryStateChangeAgain) {
    std::vector<Game::UnitState*> seen;
    // The handler's lambda captures nothing, so it reaches the local vector through this static
    // pointer, which is set anew on each run.
    static std::vector<Game::UnitState*>* sink = nullptr;
    sink = &seen;
    auto handler = Game::Core::Action<Game::UnitState*>([](Game::UnitState* s) { sink->push_back(s); });
    player->CHANGE_STATE.Add(handler);
    player->SwitchToState<ProbeState>();
    player->SwitchToState<PlayerProbeState>();
    // Must come before `seen` goes out of scope: a state change during teardown would otherwise
    // push into a destroyed vector. The same `handler` object is used for adding and removing.
    player->CHANGE_STATE.Remove(handler);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NE(dynamic_cast<ProbeState*>(seen[0]), nullptr);
    EXPECT_NE(dynamic_cast<PlayerProbeState*>(seen[1]), nullptr);
}

// The target yaw of a path is 90 minus its heading; turning takes the shorter way.
TEST_F(UnitControllerTest, MoveTurnsTowardsThePathTheShorterWay) {
    struct Case {
        float from;
        float target;
        float delta; // the full turn it heads through
    };
    const Case cases[] = {
        {350.0f, 10.0f, 20.0f}, // through 0, not back through 180
        {10.0f, 350.0f, -20.0f},
        {0.0f, 180.0f, 180.0f}, // exactly opposite turns the positive way
        {90.0f, 300.0f, -150.0f},
    };
    Game::EnemyController* enemy = Enemy({0, 0, 0});
    const float dt = Engine::Clock::Current().DeltaTime();
    ASSERT_GT(dt, 0.0f);
    // The share of the turn made in one frame, capped at 1 so that a long frame cannot overshoot
    // the target. With a share of 0.25, turning from 350 to 10 would give 355, and from 10 to 350
    // would give 5.
    const float step = std::min(dt * Game::UnitController::kAngleLerpFactor, 1.0f);
    for (const Case& c : cases) {
        // Turns the wanted yaw back into a heading: a target of 10 needs a path at 80 degrees. The
        // path is then a straight line of length 10 in that direction.
        const float heading = (90.0f - c.target) * 3.14159265f / 180.0f;
        Game::Path path({{0, 0, 0}, {10.0f * std::cos(heading), 0, 10.0f * std::sin(heading)}});
        enemy->SetAngle(c.from);
        enemy->Move(1.0f, path);
        // Adding 360 before the remainder keeps the result from going negative, since fmod keeps
        // the sign of its first argument.
        float expected = std::fmod(c.from + c.delta * step + 360.0f, 360.0f);
        float turned = std::fmod(enemy->Angle() + 360.0f, 360.0f);
        float error = std::fabs(turned - expected);
        // The error is measured both ways round the circle: 359.999 and 0.001 differ by 359.998
        // one way but only by 0.002 the other.
        EXPECT_LT(std::min(error, 360.0f - error), 0.01f) << "from " << c.from << " to " << c.target;
        // Only the angle is eased; the position is on the path at once.
        EXPECT_LT(Vector3::Distance(enemy->Position(), path.GetPosition(1.0f)), 1e-4f);
    }
}

TEST_F(UnitControllerTest, StopFreezesAndDisposeReturnsTheViewToItsPoolOnce) {
    // Not listed on the hub, because this test disposes the enemy itself.
    Game::EnemyController* enemy = Enemy({0, 0, 0}, Game::EnemyType::Default, false);
    Game::UnitView* view = enemy->View();
    enemy->Stop(); // no state yet: harmless
    enemy->SwitchToState<ProbeState>();
    auto* probe = dynamic_cast<ProbeState*>(enemy->CurrentState());
    // Stopping leaves the state through its Dispose() exactly once, then clears both the unit's
    // state and the name on the view.
    enemy->Stop();
    EXPECT_EQ(probe->exits, 1);
    EXPECT_EQ(enemy->CurrentState(), nullptr);
    EXPECT_TRUE(view->CurrentState().empty());

    // Taken while the enemy is still out. The instance count covers the views in use, so returning
    // one lowers it by 1 and raises the free count by 1.
    const int out = EnemyPool().CountInstances();
    const int free = EnemyPool().CountFree();
    enemy->Dispose();
    EXPECT_EQ(EnemyPool().CountInstances(), out - 1);
    EXPECT_EQ(EnemyPool().CountFree(), free + 1);
    EXPECT_FALSE(view->GetGameObject().ActiveSelf());
    // Called before a frame runs, while the unit still exists; the frame below is what frees it.
    // Putting the same view in the pool twice could hand it to two enemies.
    enemy->Dispose();
    EXPECT_EQ(EnemyPool().CountFree(), free + 1) << "a second dispose gives nothing back";
    Frames(1);
    EXPECT_EQ(factory->CountUnits(), 1) << "the enemy was freed, the player is left";
}

// The factory enlarges hit zones before the fresh copy's first frame; the template's sizes are
// what stays recorded.
TEST_F(UnitControllerTest, CollidersAreRecordedAtTheTemplatesSizeBeforeTheFactoryEnlargesThem) {
    Engine::GameObject* original = GetScene().FindTemplate("Enemy");
    ASSERT_NE(original, nullptr);
    const Game::UnitView& templ = *original->GetComponent<Game::UnitView>();
    const float scale = Param(Game::Config::GameParam::UnitSizeColliderOnFloor);
    // The first enemy of the run: a copy whose start has not run yet.
    Game::EnemyController* enemy = factory->GetEnemy("enemy", {5, 0, 5}, scale, Game::EnemyType::Default);
    // Listed by hand because the factory is called directly here, without the fixture's Enemy();
    // the fixture's destructor then disposes it.
    hub->Enemies.push_back(enemy);
    Game::UnitView* view = enemy->View();
    Frames(2); // the copy's start runs now
    const auto& recorded = view->StartColliders();
    EXPECT_FLOAT_EQ(recorded.headRadius, templ.HeadCollider()->Radius());
    EXPECT_FLOAT_EQ(view->HeadCollider()->Radius(), templ.HeadCollider()->Radius() * scale);
    // The template mixes both kinds of collider in one list while the record keeps a list for
    // each, so each kind needs its own index. For box, capsule, box the boxes are compared at 0
    // and 1 and the capsule at 0.
    std::size_t box = 0, capsule = 0;
    for (std::size_t i = 0; i < templ.BodyColliders().size(); ++i) {
        if (auto* b = dynamic_cast<Engine::BoxCollider*>(templ.BodyColliders()[i])) {
            EXPECT_EQ(recorded.boxColliderVector3s.at(box++), b->Size());
        } else if (auto* c = dynamic_cast<Engine::CapsuleCollider*>(templ.BodyColliders()[i])) {
            EXPECT_FLOAT_EQ(recorded.capsuleHeights.at(capsule), c->Height());
            // The capsule index moves on only here, after both the height and the radius have been
            // read with it.
            EXPECT_FLOAT_EQ(recorded.capsuleRadius.at(capsule++), c->Radius());
        }
    }
    // Puts the recorded sizes back. Had the enlarged ones been recorded, the head would keep its
    // scaled radius.
    view->SetStartCollider();
    EXPECT_FLOAT_EQ(view->HeadCollider()->Radius(), templ.HeadCollider()->Radius());
}

TEST_F(UnitControllerTest, TheFactoryDressesEnemiesOnTheUnitLayer) {
    Game::EnemyController* tank = Enemy({0, 0, 0}, Game::EnemyType::Tank);
    EXPECT_EQ(tank->Type, Game::EnemyType::Tank);
    EXPECT_TRUE(tank->IsAlive());
    EXPECT_FALSE(tank->IsEscaped());
    EXPECT_FALSE(tank->IsPhysic());
    EXPECT_EQ(tank->View()->GetGameObject().Layer(), Engine::Layers::NameToLayer("Unit"));
    EXPECT_EQ(player->View()->GetGameObject().Layer(), Engine::Layers::NameToLayer("Player"));
    EXPECT_EQ(tank->Model()[Game::UnitAppearance::Hair], -1);
    const int item = tank->Model()[Game::UnitAppearance::Item];
    // The item is checked as a range and not as one value. Both ends are allowed, and 0 is not.
    EXPECT_GE(item, 1);
    EXPECT_LE(item, tank->View()->GetMaxItemCount());
    EXPECT_TRUE(tank->View()->BagObject()->ActiveSelf());
    EXPECT_FALSE(tank->View()->Parachute());
}

} // namespace
