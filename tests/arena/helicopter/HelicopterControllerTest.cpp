// The helicopter of the shipped scene: its arrival, the hover the escapees climb to, the fly-off
// that loses the stage, and which hits count.
#include "combat/bullets/ShootingFixture.h"

#include "arena/enemies/UnitClimbState.h"
#include "arena/fog/PedestalView.h"
#include "arena/helicopter/HelicopterView.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using Engine::Vector3;
using Game::HelicopterController;
using Game::Config::GameParam;

// Records how often LOST_GAME fires while a test runs and works out expected ring positions from
// the fog and the pedestal, independently of the controller under test. The hub, level, fog,
// player and current controller come from the base fixture.
class HelicopterControllerTest : public ShootingTest::ShootingFixture {
protected:
    HelicopterControllerTest() {
        // The hub keeps a callback bound to this object, so the destructor has to remove it. The
        // derived part goes first, and the hub in the base would otherwise still point at it.
        hub->LOST_GAME.Add(Game::Core::Action<>::Of<&HelicopterControllerTest::OnLost>(this));
    }
    ~HelicopterControllerTest() override {
        hub->LOST_GAME.Remove(Game::Core::Action<>::Of<&HelicopterControllerTest::OnLost>(this));
    }

    // A new controller over the scene's helicopter at stage `levelIndex`, as a stage start makes it.
    HelicopterController& Fresh(int levelIndex) {
        // The old controller is disposed first because the new one takes over the same scene view.
        // The stage index must be in the model before construction, since tests read the position
        // straight after this call and expect it to depend on the stage.
        helicopter->Dispose();
        hub->Model.LevelIndex = levelIndex;
        helicopter = std::make_unique<HelicopterController>(level->Helicopter(), config, hub, gameView);
        // The assignment above destroyed the previous controller, so the hub's raw pointer has to
        // be replaced. A reference returned by an earlier call dangles from then on.
        hub->Helicopter = helicopter.get();
        return *helicopter;
    }
    // On the ray from the fog centre straight away from the player.
    Vector3 Ring(float radius, float height) const {
        // A yaw is measured from +z towards +x, while cos and sin below measure from +x towards
        // +z, hence 90 minus yaw. A pedestal yaw of 270 gives -180 degrees, a point at centre.x -
        // radius, which is the far side from a pedestal standing at +x.
        const float theta = (90.0f - level->PedestalView()->Angles()) * Engine::kDeg2Rad;
        const Vector3 c = fog->GetPositionHeightZero();
        return {c.x + radius * std::cos(theta), height, c.z + radius * std::sin(theta)};
    }
    Vector3 Hover() const {
        return Ring(fog->FogRadius() + HelicopterController::kOffsetAfterFog,
                    Param(GameParam::MinHelicopterHeight));
    }
    // Ground distance only, for checks where the bobbing height must not matter.
    static float Flat(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
    // Folds an angle into 0 to 360 so that equal headings compare equal. The inner fmod keeps the
    // sign, so -90 becomes 270 after the added turn, and 450 becomes 90 then 450 then 90 again.
    static float Yaw(float degrees) { return std::fmod(std::fmod(degrees, 360.0f) + 360.0f, 360.0f); }
    Game::HelicopterView& View() const { return *level->Helicopter(); }

    int lost = 0;

private:
    void OnLost() { ++lost; }
};

TEST_F(HelicopterControllerTest, OnABlocksFirstStageItFliesInHangsItsRopeAndHoversReadyToLeave) {
    struct Case {
        const char* name;
        const char* stagesPerBlock;
        int levelIndex;
    };
    // With one stage a block, the stage it arrives in is also the one it has to leave from.
    const Case cases[] = {{"first of three", "3", 0}, {"one stage a block", "1", 5}};
    // Both indices are the first of their block: 0 with three stages a block, and 5 with one stage
    // a block, where each index starts a new one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetParameter("MaxLevelProgressCount", c.stagesPerBlock);
        // Both cases share one view and the first leaves the rope hung, so it is put back to zero
        // or the check in flight would fail in the second.
        View().SetRope(Vector3::Zero());
        HelicopterController& heli = Fresh(c.levelIndex);
        EXPECT_LT(Vector3::Distance(heli.Position(), Ring(HelicopterController::kOffsetEscape, 12.0f)),
                  1e-3f);
        // Nothing can strike the helicopter while it arrives. The fly-off test checks that the
        // colliders are on again when it leaves.
        for (Engine::Collider* collider : View().Colliders()) EXPECT_FALSE(collider->Enabled());

        // Expected flight time in seconds is the straight distance over the speed. Frames are
        // counted at 60 a second, so the next line stops about halfway, and the range 0.3 to 0.7
        // leaves room around 0.5.
        const float flight = Vector3::Distance(Ring(HelicopterController::kOffsetEscape, 12.0f), Hover()) /
                             Param(GameParam::HelicopterSpeed);
        Frames(static_cast<int>(flight * 60.0f * 0.5f));
        EXPECT_GT(heli.Progress(), 0.3f);
        EXPECT_LT(heli.Progress(), 0.7f);
        EXPECT_LT(Vector3::Distance(View().Rope()->LocalPosition(), Vector3::Zero()), 1e-6f)
            << "no rope in flight";

        // Progress drops back to exactly 0 on arrival. It is already known to be above 0.3 here,
        // so the wait cannot end on the starting value. The 30 extra frames are half a second of
        // slack.
        ASSERT_TRUE(RunUntil([&] { return heli.Progress() == 0.0f; }, static_cast<int>(flight * 60.0f) + 30));
        EXPECT_LT(Flat(heli.Position(), Hover()), 1e-3f);
        EXPECT_LT(Vector3::Distance(View().Rope()->LocalPosition(), HelicopterController::kRopePosition),
                  1e-6f);
        Frames(40); // the turn to the player
        // The heading is the player's angle less 90 degrees, the same offset from a facing angle
        // that the hover test expects from the pedestal.
        EXPECT_NEAR(Yaw(heli.Rotation().y), Yaw(player->Angle() - 90.0f), 0.5f);
        const float amplitude = Param(GameParam::HelicopterAmplitude);
        // The accepted band is lopsided: a fifth of the amplitude below the hover height and 1.2
        // amplitudes above it, so the bob is expected to rise from the hover height and not to
        // swing evenly around it.
        EXPECT_GE(heli.Position().y, Hover().y - 0.2f * amplitude);
        EXPECT_LE(heli.Position().y, Hover().y + 1.2f * amplitude) << "bobbing about the hover height";

        heli.MoveHelicopterFromPoint();
        Frames(20);
        EXPECT_GT(heli.Position().y, Hover().y + amplitude) << "the fly-off starts from the hover";
    }
}

TEST_F(HelicopterControllerTest, OnTheOtherStagesItHoversAtOnceAndMinusOneProgressChangesNothing) {
    // Index 1 is not the first stage of a block, so there is no arrival flight and the position
    // can be checked without running a frame.
    HelicopterController& heli = Fresh(1);
    EXPECT_LT(Vector3::Distance(heli.Position(), Hover()), 1e-3f);
    EXPECT_NEAR(Yaw(heli.Rotation().y), Yaw(level->PedestalView()->Angles() - 90.0f), 1e-3f);
    EXPECT_NEAR(Yaw(heli.Rotation().x), 270.0f, 1e-3f) << "the model lies on its x axis";
    EXPECT_EQ(heli.Progress(), 0.0f);

    heli.MoveHelicopterFromPoint();
    // Half a second of fly-off moves the helicopter off its hover, so a reset caused by the -1
    // below would show in both position and progress.
    Frames(30);
    const Vector3 at = heli.Position();
    const float progress = heli.Progress();
    heli.SetProgress(-1.0f);
    EXPECT_EQ(heli.Position(), at);
    EXPECT_EQ(heli.Progress(), progress);
}

TEST_F(HelicopterControllerTest, EscapingEnemiesClimbToBelowItOnTheRope) {
    HelicopterController& heli = Fresh(1);
    Frames(1);
    // The enemy stands on the ground straight below the helicopter, where the climb starts.
    Game::EnemyController* enemy = Enemy(Vector3(heli.Position().x, 0.0f, heli.Position().z));
    const int escaped = hub->Model.EnemyEscapedInHelicopterDefault;
    enemy->SwitchToState<Game::UnitClimbState>();
    float top = 0.0f;
    float farthestFromRope = 0.0f;
    // The escape takes the enemy off the list and frees it at the end of that frame.
    auto listed = [&] {
        return std::find(hub->Enemies.begin(), hub->Enemies.end(), enemy) != hub->Enemies.end();
    };
    ASSERT_TRUE(RunUntil([&] {
        // This has to come before any use of the enemy: once it is off the list it has been freed,
        // and only the pointer value may still be compared.
        if (!listed()) return true;
        // The highest point is recorded every frame because the enemy is gone by the time the wait
        // ends.
        top = std::max(top, enemy->Position().y);
        farthestFromRope = std::max(farthestFromRope, Flat(enemy->Position(), View().Rope()->Position()));
        return false;
    }));
    EXPECT_NEAR(top, Param(GameParam::MinHelicopterHeight) / 3.0f, 0.1f);
    EXPECT_LT(farthestFromRope, 0.8f) << "the rope hangs where the climbers climb";
    EXPECT_EQ(hub->Model.EnemyEscapedInHelicopterDefault, escaped + 1);
}

TEST_F(HelicopterControllerTest, TheFlyOffTakesTheRestAlongClimbsAndLosesTheStageWhenItGetsAway) {
    HelicopterController& heli = Fresh(1);
    Frames(10);
    Game::EnemyController* climbing = Enemy(Vector3(heli.Position().x, 0.0f, heli.Position().z));
    climbing->SwitchToState<Game::UnitClimbState>();
    Game::EnemyController* running = Enemy(Vector3(0.0f, 0.0f, 0.0f));
    // Slow motion is switched on so that the check for a scale of 1 below proves the fly-off ends
    // it.
    hub->Model.SetTimeScaleWithSave(0.5f);

    const Vector3 start = heli.Position();
    const float radius = fog->FogRadius();
    // The path has two legs: first 3 units up while moving out by kOffsetToChangeHeight, then
    // level out to kOffsetEscape. Both ends lie on the ray away from the player.
    const Vector3 up =
        Ring(radius + HelicopterController::kOffsetAfterFog + HelicopterController::kOffsetToChangeHeight,
             start.y + 3.0f);
    const Vector3 away = Ring(radius + HelicopterController::kOffsetEscape, start.y + 3.0f);
    const float time = heli.MoveHelicopterFromPoint();

    EXPECT_NEAR(time,
                (Vector3::Distance(start, up) + Vector3::Distance(up, away)) /
                    Param(GameParam::HelicopterSpeed),
                1e-3f);
    EXPECT_EQ(Engine::Clock::Current().TimeScale(), 1.0f);
    // The climber and the one still on the ground are both taken: view hidden and state cleared.
    // The controllers themselves live on, so the test disposes them at the end.
    for (Game::EnemyController* enemy : {climbing, running}) {
        EXPECT_FALSE(enemy->View()->GetGameObject().ActiveSelf());
        EXPECT_EQ(enemy->CurrentState(), nullptr);
    }
    for (Engine::Collider* collider : View().Colliders()) EXPECT_TRUE(collider->Enabled());

    const float climb = Vector3::Distance(start, up) / Param(GameParam::HelicopterSpeed);
    // Progress is a share of the whole flight, so multiplying by the flight time gives seconds
    // flown. With a 5 second flight and a 1 second climb the wait would end at progress 0.2.
    ASSERT_TRUE(RunUntil([&] { return heli.Progress() * time >= climb; }));
    EXPECT_LT(Flat(heli.Position(), start), 0.15f) << "first almost straight up (give or take a frame)";
    EXPECT_NEAR(heli.Position().y, start.y + 3.0f, 0.1f);
    EXPECT_EQ(lost, 0);

    ASSERT_TRUE(RunUntil([&] { return lost > 0; }, static_cast<int>(time * 60.0f) + 30));
    EXPECT_EQ(lost, 1);
    EXPECT_LT(Vector3::Distance(heli.Position(), away), 1e-2f);
    EXPECT_FALSE(View().GetGameObject().ActiveSelf()) << "it got away";
    // The list is emptied before the enemies are disposed, so the hub holds no pointer to a
    // disposed controller. The view is then switched back on, undoing what the escape did to the
    // scene object.
    hub->Enemies.clear();
    climbing->Dispose();
    running->Dispose();
    View().GetGameObject().SetActive(true);
}

TEST_F(HelicopterControllerTest, StopHelicopterFreezesTheFlyOff) {
    HelicopterController& heli = Fresh(1);
    const float time = heli.MoveHelicopterFromPoint();
    Frames(30);
    heli.StopHelicopter();
    const Vector3 at = heli.Position();
    // Runs for longer than the complete flight, so an unstopped helicopter would have got away and
    // lost the stage by now.
    Frames(static_cast<int>(time * 60.0f) + 30);
    EXPECT_EQ(heli.Position(), at);
    EXPECT_EQ(lost, 0);
    EXPECT_TRUE(View().GetGameObject().ActiveSelf());
}

TEST_F(HelicopterControllerTest, OnlyTheFirstStrikeOnItsNamedCollidersIsAHit) {
    // A tap ray through the helicopter strikes one of the template's colliders.
    HelicopterController& heli = Fresh(1);
    // The fly-off is what switches the colliders on, and the ray below needs them.
    heli.MoveHelicopterFromPoint();
    Frames(2);
    LookFromPlayerAt(heli.Position());
    Engine::RaycastHit hit;
    ASSERT_TRUE(gameView->RaycastEnemy(gameView->GetScreenRay(ScreenOf(heli.Position())), hit));
    // IsHitted is more than a query: the first accepted strike marks the helicopter as hit, and
    // the same collider is refused straight afterwards.
    EXPECT_TRUE(heli.IsHitted(hit.collider)) << hit.collider->GetGameObject().Name();
    EXPECT_FALSE(heli.IsHitted(hit.collider)) << "a second rocket on a hit helicopter";

    Engine::GameObject* rope = GetScene().CreateGameObject("Rope");
    Engine::Collider* ropeCollider = rope->AddComponent<Engine::BoxCollider>();
    struct Case {
        const char* name;
        Engine::Collider* collider;
        bool hit;
    };
    for (const Case& c :
         {Case{"Base", View().Colliders()[0], true}, Case{"Heli", View().Colliders()[1], true},
          Case{"Tail", View().Colliders()[2], true}, Case{"Rope", ropeCollider, false},
          Case{"none", nullptr, false}}) {
        SCOPED_TRACE(c.name);
        // Also pins the order of Colliders() to Base, Heli, Tail. The null case has no object to
        // name and skips this.
        if (c.collider) EXPECT_EQ(c.collider->GetGameObject().Name(), c.name);
        // Each case needs a new controller, because an accepted strike would make the later ones
        // fail whatever their collider.
        EXPECT_EQ(Fresh(1).IsHitted(c.collider), c.hit);
    }
    GetScene().Destroy(rope);
}

TEST_F(HelicopterControllerTest, FireKillDestroysItAndTellsItsListeners) {
    HelicopterController& heli = Fresh(1);
    int hits = 0;
    int kills = 0;
    bool destroyedWhenTold = false;
    // A local class cannot reach the test's local variables, so it is handed pointers to them.
    struct Listener {
        int* hits;
        int* kills;
        bool* destroyedWhenTold;
        HelicopterController* heli;
        void OnHit() { ++*hits; }
        // Reads the state from inside the callback: the helicopter must already count as destroyed
        // when its listeners are told, not just after FireKill returns.
        void OnKill() {
            ++*kills;
            *destroyedWhenTold = heli->IsDestroy();
        }
    } listener{&hits, &kills, &destroyedWhenTold, &heli};
    heli.HELICOPTER_HIT.Add(Game::Core::Action<>::Of<&Listener::OnHit>(&listener));
    heli.HELICOPTER_KILLED.Add(Game::Core::Action<>::Of<&Listener::OnKill>(&listener));
    heli.FireHit();
    EXPECT_FALSE(heli.IsDestroy());
    heli.FireKill();
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(kills, 1);
    EXPECT_TRUE(destroyedWhenTold);
    // The listener lives on this test's stack while the controller belongs to the fixture, so it
    // is removed before it goes out of scope.
    heli.HELICOPTER_HIT.Remove(Game::Core::Action<>::Of<&Listener::OnHit>(&listener));
    heli.HELICOPTER_KILLED.Remove(Game::Core::Action<>::Of<&Listener::OnKill>(&listener));
}

} // namespace
