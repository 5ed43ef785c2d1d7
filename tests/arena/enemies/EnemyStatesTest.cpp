// An enemy's life on the real templates, scene and tables: the hand-overs from the jump in to the
// helicopter, the cover wait, and death through the fall underground to UNIT_DIE.
#include "arena/enemies/EnemyEndMoveState.h"
#include "arena/enemies/EnemyMoveState.h"
#include "arena/enemies/EnemyStartMoveLastWaveState.h"
#include "arena/enemies/EnemyStartMoveState.h"
#include "arena/enemies/UnitClimbState.h"
#include "arena/enemies/UnitDieState.h"
#include "arena/enemies/UnitFallUndergroundState.h"
#include "arena/paths/Path.h"
#include "arena/units/UnitsFixture.h"
#include "combat/props/ItemView.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Transform.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using ArenaTest::UnitsFixture;
using Engine::Vector3;

// Counts the hub's and a unit's events.
class Counter {
    using FogHandler = Game::Core::Action<Vector3, Vector3, Engine::Transform*>;
    using UnitHandler = Game::Core::Action<Game::UnitController*>;
    // Add and Remove each receive a freshly built Action, so removal depends on two Actions made
    // from the same method and object comparing equal.
    FogHandler Fog() {
        return Game::Core::Action<Vector3, Vector3, Engine::Transform*>::Of<&Counter::OnFog>(this);
    }
    UnitHandler Tap() { return Game::Core::Action<Game::UnitController*>::Of<&Counter::OnTap>(this); }
    UnitHandler Die() { return Game::Core::Action<Game::UnitController*>::Of<&Counter::OnDie>(this); }

public:
    // The hub stores handlers bound to this address until the destructor removes them. The counter
    // must therefore stay in place and must not outlive the hub.
    explicit Counter(Game::GameManager& hub) : _hub(hub) {
        hub.UNIT_IN_FOG.Add(Fog());
        hub.FIRST_ENEMY_TAP.Add(Tap());
        hub.FIRST_HIDE_ENEMY_TAP.Add(Game::Core::Action<Game::ItemView*>::Of<&Counter::OnHide>(this));
        hub.UNIT_START_MOVE.Add(Game::Core::Action<float, Engine::Transform*>::Of<&Counter::OnIcon>(this));
    }
    ~Counter() {
        _hub.UNIT_IN_FOG.Remove(Fog());
        _hub.FIRST_ENEMY_TAP.Remove(Tap());
        _hub.FIRST_HIDE_ENEMY_TAP.Remove(Game::Core::Action<Game::ItemView*>::Of<&Counter::OnHide>(this));
        _hub.UNIT_START_MOVE.Remove(
            Game::Core::Action<float, Engine::Transform*>::Of<&Counter::OnIcon>(this));
    }
    // Unit subscriptions are separate from the hub's and the destructor does not undo them.
    // Unwatch() ends one early, which the disposal test relies on.
    void Watch(Game::UnitController& unit) { unit.UNIT_DIE.Add(Die()); }
    void Unwatch(Game::UnitController& unit) { unit.UNIT_DIE.Remove(Die()); }

    int inFog = 0;
    int firstTaps = 0;
    int hides = 0;
    int icons = 0;
    // The time carried by the latest UNIT_START_MOVE, on the same clock as Now().
    float iconArrival = 0.0f;
    // One entry for each time UNIT_DIE is raised, so a repeated event shows up in the size.
    std::vector<Game::UnitController*> died;

private:
    void OnFog(Vector3, Vector3, Engine::Transform*) { ++inFog; }
    void OnTap(Game::UnitController*) { ++firstTaps; }
    void OnHide(Game::ItemView*) { ++hides; }
    void OnIcon(float arrival, Engine::Transform*) {
        ++icons;
        iconArrival = arrival;
    }
    void OnDie(Game::UnitController* unit) { died.push_back(unit); }

    Game::GameManager& _hub;
};

// A cover prop of the kind the props module will place.
class TestProp final : public Game::ItemView {
public:
    TestProp() = default;
    TestProp(const TestProp& other) = default;
    void SetStartParameters() override { _itemType = Game::ItemType::BillBoard; }
};

class EnemyStatesTest : public UnitsFixture {
protected:
    // Gives a point 2 units outside the fog circle, at an angle counted from the player's. With a
    // player angle of 0, degree 0 becomes -90 and lands at c.z - r, while degree 90 becomes 0 and
    // lands at c.x + r.
    Vector3 SpawnPoint(float degree) const {
        const Vector3 c = fog->GetPositionWithUnitHeight(0.0f);
        const float r = fog->FogRadius() + 2.0f;
        const float a = (degree - 90.0f - player->Angle()) * 3.14159265f / 180.0f;
        return {c.x + r * std::cos(a), c.y, c.z + r * std::sin(a)};
    }
    template <class T>
    bool Is(const Game::UnitController* unit) const {
        // The cast also accepts states derived from T, and gives false when the unit has no
        // current state.
        return dynamic_cast<T*>(unit->CurrentState()) != nullptr;
    }
    bool CollidersOn(const Game::UnitController* unit) const {
        // The head collider stands for the unit's other colliders here.
        return unit->View()->HeadCollider()->Enabled();
    }
};

TEST_F(EnemyStatesTest, ARunnerJumpsInSprintsAcrossLeapsIntoTheFogAndClimbsOutThroughTheHelicopter) {
    Counter counter(*hub);
    // Kept for comparison, because the speed may differ during the jump in and the leap. It has to
    // be back at this value once each of them ends.
    const float speed = 4.0f;
    Game::EnemyController* enemy = Enemy(SpawnPoint(0.0f));
    enemy->Speed = speed;
    const float started = Now();
    enemy->SwitchToState(std::make_unique<Game::EnemyStartMoveState>(0.0f));
    EXPECT_FALSE(CollidersOn(enemy)) << "untouchable while it jumps in";
    EXPECT_EQ(enemy->View()->CurrentAnimation(), Game::AnimationType::Jump);
    EXPECT_GT(enemy->Speed, 0.0f);

    // The waits are ASSERTs because the checks after them read what the awaited state has set up,
    // such as the path.
    ASSERT_TRUE(RunUntil([&] { return Is<Game::EnemyMoveState>(enemy); }));
    EXPECT_NEAR(Now() - started, Param(Game::Config::GameParam::TimeToCenterPart), 0.1f);
    EXPECT_TRUE(CollidersOn(enemy));
    EXPECT_FLOAT_EQ(enemy->Speed, speed) << "wave speed again";
    EXPECT_EQ(counter.firstTaps, 1);
    EXPECT_EQ(enemy->View()->CurrentAnimation(), Game::AnimationType::FastRun);
    const Vector3 centre = fog->GetPositionWithUnitHeight(0.0f);
    const Vector3 target = enemy->Path()->Positions().back();
    EXPECT_NEAR(Vector3::Distance(target, centre), fog->FogRadius(), 1e-3f)
        << "the sprint ends on the fog circle";
    // A negative dot product means the directions from the centre to the target and to the player
    // are more than 90 degrees apart, so the runner crosses the circle.
    EXPECT_LT(Vector3::Dot(target - centre, player->Position() - centre), 0.0f) << "on the far side";

    ASSERT_TRUE(RunUntil([&] { return Is<Game::EnemyEndMoveState>(enemy); }));
    EXPECT_EQ(counter.icons, 1) << "the warning came before the arrival";
    EXPECT_FALSE(CollidersOn(enemy));
    EXPECT_FALSE(enemy->IsEscaped());
    ASSERT_TRUE(RunUntil([&] { return enemy->IsEscaped(); }));
    EXPECT_EQ(counter.inFog, 1);
    // The alive count drops here although hub->Enemies still holds the enemy; the list empties
    // later, when the climb is over.
    EXPECT_EQ(hub->CountAliveEnemies(), 0) << "in the fog it no longer counts";
    EXPECT_TRUE(CollidersOn(enemy));
    EXPECT_FLOAT_EQ(enemy->Speed, speed);

    ASSERT_TRUE(RunUntil([&] { return Is<Game::UnitClimbState>(enemy); }));
    EXPECT_TRUE(enemy->IsClimb);
    EXPECT_EQ(enemy->View()->CurrentAnimation(), Game::AnimationType::RopeClimbing);
    // These baselines and the view pointer are taken while the enemy is still in the hub's list.
    // After the escape the view is checked through the saved pointer, not through the controller.
    const int escapedBefore = hub->Model.EnemyEscapedInHelicopterDefault;
    const int free = EnemyPool().CountFree();
    Game::UnitView* view = enemy->View();
    ASSERT_TRUE(RunUntil([&] { return hub->Enemies.empty(); }));
    EXPECT_EQ(hub->Model.EnemyEscapedInHelicopterDefault, escapedBefore + 1);
    EXPECT_EQ(counter.inFog, 2) << "the escape is told again";
    EXPECT_EQ(EnemyPool().CountFree(), free + 1) << "the view is back in the pool";
    EXPECT_FALSE(view->GetGameObject().ActiveSelf());
    EXPECT_TRUE(counter.died.empty()) << "an escape is not a death";
    Frames(1);
}

TEST_F(EnemyStatesTest, AKilledEnemyGoesLimpLiesSinksAndRaisesUnitDieOnTheWayOut) {
    Counter counter(*hub);
    Game::EnemyController* enemy = Enemy(SpawnPoint(10.0f));
    enemy->Speed = 3.0f;
    enemy->SwitchToState(std::make_unique<Game::EnemyStartMoveState>(10.0f));
    counter.Watch(*enemy);
    // Three frames leave the enemy in the middle of its jump, with its colliders still off. That
    // is what gives the later collider check its meaning: dying must pass through the jump state's
    // exit.
    Frames(3);
    enemy->Die();
    EXPECT_FALSE(enemy->IsAlive());
    EXPECT_TRUE(Is<Game::UnitFallUndergroundState>(enemy));
    // The state object itself is remembered, since a second Die() that started a new fall would
    // also pass a check by type while restarting its timers.
    Game::UnitState* falling = enemy->CurrentState();
    enemy->Die(); // a second shot in the same frame
    EXPECT_EQ(enemy->CurrentState(), falling);
    EXPECT_TRUE(counter.died.empty()) << "the fall goes on";
    EXPECT_TRUE(enemy->IsPhysic()) << "the rag-doll is on";
    EXPECT_FALSE(enemy->View()->Animator()->Enabled());
    EXPECT_EQ(enemy->View()->GetGameObject().Layer(), Engine::Layers::NameToLayer("DiedUnit"));
    EXPECT_TRUE(CollidersOn(enemy)) << "leaving the jump turned the colliders back on";

    const float died = Now();
    const float lie = Param(Game::Config::GameParam::FadeOutKilledUnitDelay);
    // The fall has two stages. The body lies limp for the configured delay, then physics goes off
    // and it sinks for kTimeToFade. UNIT_DIE is therefore due at the sum of both times, counted
    // from the kill and not from the start of the sinking.
    ASSERT_TRUE(RunUntil([&] { return !enemy->IsPhysic(); }));
    EXPECT_NEAR(Now() - died, lie, 0.1f);
    ASSERT_TRUE(RunUntil([&] { return !counter.died.empty(); }));
    EXPECT_NEAR(Now() - died, lie + Game::UnitFallUndergroundState::kTimeToFade, 0.1f);
    EXPECT_TRUE(Is<Game::UnitDieState>(enemy));
    // By the time the event is raised, the sinking has reached its final height.
    EXPECT_NEAR(enemy->Position().y, Game::UnitFallUndergroundState::kNewHeight, 1e-3f);
    // Die() was called twice, yet the event must arrive once.
    ASSERT_EQ(counter.died.size(), 1u);
    EXPECT_EQ(counter.died[0], enemy);
}

// What the bullets do on a kill: Die(), then a push on the struck part at the hit point.
TEST_F(EnemyStatesTest, APushAtTheHitPointThrowsTheStruckPartOfTheLimpBody) {
    Game::EnemyController* enemy = Enemy(fog->GetPositionWithUnitHeight(0.0f));
    Frames(2);
    Game::UnitView* view = enemy->View();
    Engine::Rigidbody* head = view->HeadCollider()->AttachedRigidbody();
    Engine::Rigidbody* hips = view->Rigidbodies().front();
    ASSERT_NE(head, nullptr);
    // Head and hips have to be separate bodies, or comparing how far each one moved would say
    // nothing.
    ASSERT_NE(head, hips);
    const Vector3 headBefore = head->GetTransform().Position();
    const Vector3 hipsBefore = hips->GetTransform().Position();
    // The push is a unit vector, so the dot products below give signed distance along the shot: a
    // move of -0.3 in x counts as +0.3.
    const Vector3 push{-1.0f, 0.0f, 0.0f};
    // Die() has to come before the force, because it turns the rag-doll on and the impulse is
    // meant for the limp body.
    enemy->Die();
    head->AddForceAtPosition(push * Param(Game::Config::GameParam::HorizontalForce) +
                                 Vector3(0, 1, 0) * Param(Game::Config::GameParam::VerticalForce),
                             view->GetHeadPosition(), Engine::ForceMode::Impulse);
    Frames(20);
    const float headMoved = Vector3::Dot(head->GetTransform().Position() - headBefore, push);
    const float hipsMoved = Vector3::Dot(hips->GetTransform().Position() - hipsBefore, push);
    EXPECT_GT(headMoved, 0.1f) << "the head flies along the shot, hips " << hipsMoved;
    EXPECT_GT(headMoved, hipsMoved + 0.1f) << "the struck part leads, the rest follows through the joints";
    EXPECT_TRUE(
        RunUntil([&] { return dynamic_cast<Game::UnitDieState*>(enemy->CurrentState()) != nullptr; }));
    EXPECT_LT(head->GetTransform().Position().y, 0.0f) << "sunk into the ground with the rest";
}

// The owner takes its handler off before disposing: the disposal leaves the falling state, which
// raises UNIT_DIE once more.
TEST_F(EnemyStatesTest, DisposingAFallingUnitRaisesUnitDieOnlyToWhoeverStillListens) {
    Counter owner(*hub);
    Counter bystander(*hub);
    Game::EnemyController* enemy = Enemy(SpawnPoint(0.0f));
    owner.Watch(*enemy);
    bystander.Watch(*enemy);
    enemy->Die();
    // The handler comes off between the kill and the disposal, so the owner misses the event that
    // the disposal raises while the bystander gets it.
    owner.Unwatch(*enemy);
    const int free = EnemyPool().CountFree();
    enemy->Dispose();
    EXPECT_TRUE(owner.died.empty());
    ASSERT_EQ(bystander.died.size(), 1u);
    EXPECT_EQ(EnemyPool().CountFree(), free + 1);
    // The list is emptied by hand before the next frame, so that frame does not run with the
    // disposed enemy in it.
    hub->Enemies.clear();
    Frames(1);
}

TEST_F(EnemyStatesTest, ACoverEnemyWaitsBehindItsPropUntilTheWaitIsOverOrThePropIsHit) {
    Engine::GameObject& object = *GetScene().CreateGameObject("prop");
    auto& prop = *object.AddComponent<TestProp>();
    // The item type is assigned in this method and not in the constructor, so it is called before
    // an enemy is given the prop.
    prop.SetStartParameters();
    const Vector3 centre = fog->GetPositionWithUnitHeight(0.0f);
    object.GetTransform().SetPosition(centre + Vector3(fog->FogRadius() + 1.0f, 0, 2.0f));
    const float jump = Param(Game::Config::GameParam::TimeToCenterPart);

    struct Case {
        const char* what;
        bool hitEarly;
    };
    // Both cases use the same prop, so each has to end with its hit handler gone and its enemy
    // disposed, or the second would start with leftovers of the first.
    for (const Case c : {Case{"never hit", false}, Case{"hit while it jumps", true}}) {
        // A new counter for each case starts from zero, so the single hidden-enemy event belongs
        // to this enemy alone.
        Counter counter(*hub);
        Game::EnemyController* enemy = Enemy(SpawnPoint(0.0f));
        enemy->Speed = 3.0f;
        const float started = Now();
        enemy->SwitchToState(std::make_unique<Game::EnemyStartMoveLastWaveState>(&prop));
        // Entering the state moves the enemy: SpawnPoint() put it 2 units outside the circle, and
        // right after the switch it stands 3.5 units outside.
        const float radius = Vector3::Distance(enemy->Position(), centre);
        EXPECT_NEAR(radius, fog->FogRadius() + 3.5f, 1e-3f) << c.what << ": it starts in the fog";
        EXPECT_FALSE(CollidersOn(enemy)) << c.what;
        if (c.hitEarly) {
            // Two frames put the hit inside the jump. It must be remembered, not acted on at once:
            // the enemy finishes the jump and leaves on arrival.
            Frames(2);
            prop.ITEM_HIT.Invoke();
        }
        ASSERT_TRUE(RunUntil([&] { return Is<Game::EnemyMoveState>(enemy); })) << c.what;
        const float left = Now() - started;
        if (c.hitEarly) {
            EXPECT_NEAR(left, jump, 0.1f) << c.what << ": it leaves as soon as it has arrived";
        } else {
            EXPECT_EQ(counter.hides, 1) << c.what << ": the tutorial hears of the hidden enemy";
            // The time runs from the switch into the state, so the limits cover the jump as well
            // as the wait. The upper one allows 0.05 more for the frame in which the timer runs
            // out.
            EXPECT_GE(left, Game::EnemyStartMoveLastWaveState::kMinTimer) << c.what;
            EXPECT_LE(left, Game::EnemyStartMoveLastWaveState::kMaxTimer + 0.05f) << c.what;
        }
        // Leaving the state must take its handler off the prop, which lives on after the enemy.
        EXPECT_EQ(prop.ITEM_HIT.Count(), 0) << c.what << ": the cover is let go";
        hub->Enemies.clear();
        enemy->Dispose();
        Frames(1);
    }
}

TEST_F(EnemyStatesTest, AShortRunSchedulesTheWarningAtOnceWithTheArrivalAWarningAhead) {
    Counter counter(*hub);
    const float warn = Param(Game::Config::GameParam::TimeToAddIcon);
    Game::EnemyController* enemy = Enemy(fog->GetPositionWithUnitHeight(0.0f));
    enemy->Speed = 3.0f; // across the fog circle in about a second, less than the warning
    const float entered = Now();
    enemy->SwitchToState<Game::EnemyMoveState>();
    // The small limit makes the test fail if the warning is put off until later in the run.
    ASSERT_TRUE(RunUntil([&] { return counter.icons > 0; }, 5));
    // The announced arrival is the full warning time after entry, not the real and earlier end of
    // the run. For a run of one second, the icon would still be told entry time plus the warning.
    EXPECT_NEAR(counter.iconArrival, entered + warn, 1e-3f);
}

} // namespace
