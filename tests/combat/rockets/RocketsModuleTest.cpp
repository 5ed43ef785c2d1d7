/*
 * Fires rockets at the helicopter, the ground, the sky and a running enemy, and checks how each
 * flight ends. The outcome is fixed when the shot is fired, so tests read it at once and then run
 * frames until the helicopter is down or the rocket list is empty. The helicopter cases follow
 * time scale, camera and input, which the flight changes and must restore. The last two tests
 * cover the module's own start and disposal.
 */
#include "combat/rockets/RocketsFixture.h"

#include "arena/parachutists/JumpFromHelicopterState.h"
#include "arena/parachutists/LandingState.h"
#include "arena/player/SniperStrategy.h"
#include "arena/units/UnitModel.h"
#include "combat/rockets/RocketView.h"
#include "core/listeners/Action.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using Engine::Vector2;
using Engine::Vector3;
using Game::Core::Action;
using Game::Modules::RocketsModule;
using RocketsTest::Outcome;
using RocketsTest::RocketsFixture;

// What the hub heard of a rocket's end.
class Listener {
public:
    // Subscribes with its own address, so it must not be moved while alive and the hub must
    // outlive it. Tests create it before firing so that no event is missed.
    explicit Listener(Game::GameManager& hub) : _hub(hub) {
        hub.ITEM_ROCKET_HIT.Add(Action<Vector3, Vector3, float>::Of<&Listener::OnExplosion>(this));
        hub.ESCAPE_FROM_HELICOPTER.Add(Action<>::Of<&Listener::OnEscape>(this));
        hub.GAME_END.Add(Action<>::Of<&Listener::OnGameEnd>(this));
    }
    // Takes back the same three subscriptions, so the hub is not left calling a listener that has
    // gone out of scope.
    ~Listener() {
        _hub.ITEM_ROCKET_HIT.Remove(Action<Vector3, Vector3, float>::Of<&Listener::OnExplosion>(this));
        _hub.ESCAPE_FROM_HELICOPTER.Remove(Action<>::Of<&Listener::OnEscape>(this));
        _hub.GAME_END.Remove(Action<>::Of<&Listener::OnGameEnd>(this));
    }

    std::vector<Vector3> explosions;
    // Filled together with explosions, so the same index in both describes the same blast.
    std::vector<float> explosionTimes;
    int escapes = 0;
    int gameEnds = 0;

private:
    void OnExplosion(Vector3 position, Vector3, float) {
        explosions.push_back(position);
        explosionTimes.push_back(Engine::Clock::Current().Time());
    }
    void OnEscape() { ++escapes; }
    void OnGameEnd() { ++gameEnds; }

    Game::GameManager& _hub;
};

// Adds two short helpers to the rockets fixture, which has already started the rockets and
// parachute modules and sent the helicopter off.
class RocketsModuleTest : public RocketsFixture {
protected:
    // Also true before anything is fired, so it means a rocket has ended only after a call to
    // Fire.
    bool AllRocketsGone() { return rockets->Rockets().empty(); }
    Vector3 CameraPosition() { return gameView->CameraOrbit()->GetTransform().Position(); }
};

// The kill-cam: time nearly stops and input is off until the helicopter is down; the escapees jump
// (armoured ones first, counted as one), the player has the sniper back, time runs at 1, input is on,
// the camera is back where it was and the rocket goes.
TEST_F(RocketsModuleTest, ARocketAtTheHelicopterPlaysTheKillCamAndBringsDownTheHelicopter) {
    // Two ordinary escapees and one armoured one make the three parachutists expected below.
    hub->Model.EnemyEscapedInHelicopterDefault = 2;
    hub->Model.EnemyEscapedInHelicopterTank = 1;
    Listener listener(*hub);
    const Vector2 tap = HelicopterOnScreen();
    // Read after HelicopterOnScreen, which turns the camera; read earlier, it would not be the
    // place the camera must return to.
    const Vector3 cameraBefore = CameraPosition();

    RocketsModule::RocketController& rocket = Fire(tap);
    ASSERT_EQ(rocket.GetOutcome(), Outcome::Helicopter);
    // Holds straight after the shot, without a frame having run.
    EXPECT_FLOAT_EQ(Engine::Clock::Current().TimeScale(), RocketsModule::kStartTimeScale);
    EXPECT_FALSE(input->IsActive());
    const Vector3 stopped = helicopter->Position();

    bool movedAway = false;
    // The limit of 7200 frames is generous because the flight is slowed down, so it takes many
    // more frames than its game time suggests.
    ASSERT_TRUE(RunUntil(
        [&] {
            // Stays true once set, since the camera may be back in place by the time the loop
            // ends.
            movedAway = movedAway || Vector3::Distance(CameraPosition(), cameraBefore) > 1.0f;
            // Input is checked just while the helicopter is up, because it is switched on again
            // when the helicopter goes down.
            if (!helicopter->IsDestroy())
                EXPECT_FALSE(input->IsActive()) << "no second rocket in the kill-cam";
            return helicopter->IsDestroy();
        },
        60 * 120));
    EXPECT_TRUE(movedAway) << "the camera followed the rocket";
    EXPECT_LT(Vector3::Distance(helicopter->Position(), stopped), 0.01f) << "the helicopter stood still";
    EXPECT_EQ(listener.escapes, 1);
    EXPECT_EQ(parachutes->JumpedTank(), 1);
    EXPECT_EQ(parachutes->JumpedDefault(), 2);
    // The armoured escapee has moved into the ordinary count, 2 + 1 = 3, and the armoured count
    // drops to zero.
    EXPECT_EQ(hub->Model.EnemyEscapedInHelicopterDefault, 3) << "one count holds everyone in the air";
    EXPECT_EQ(hub->Model.EnemyEscapedInHelicopterTank, 0);
    EXPECT_EQ(listener.gameEnds, 0) << "parachutists are in the air";
    ASSERT_EQ(hub->Enemies.size(), 3u);
    for (Game::UnitController* enemy : hub->Enemies)
        EXPECT_NE(dynamic_cast<Game::LandingState*>(enemy->CurrentState()), nullptr);
    EXPECT_NE(dynamic_cast<Game::SniperStrategy*>(player->WeaponStrategy()), nullptr);
    EXPECT_EQ(player->Model().WeaponType(), Game::WeaponType::Sniper);
    EXPECT_FLOAT_EQ(Engine::Clock::Current().TimeScale(), 1.0f);
    EXPECT_TRUE(input->IsActive());
    Engine::GameObject* counter = GetScene().Find("Hud/Escape/Background");
    ASSERT_TRUE(counter->ActiveInHierarchy()) << "the escape counter counts the parachutists";
    EXPECT_NEAR(counter->GetTransform().Position().x,
                GetScene().Find("Hud/Escape/LeftPosition")->GetTransform().Position().x, 0.01f)
        << "at its left anchor, clear of the falling men";

    // The rocket outlives the helicopter by a few frames. Once this passes, the rocket reference
    // taken above must not be used.
    ASSERT_TRUE(RunUntil([&] { return AllRocketsGone(); }, 10));
    EXPECT_LT(Vector3::Distance(CameraPosition(), cameraBefore), 0.001f) << "the camera snapped back";
    EXPECT_TRUE(listener.explosions.empty()) << "no area damage from the helicopter hit";
}

// The kill-cam asks for d / RocketMove, d / ParachutistJump and d / HelicopterExplosion, so each
// third of the flight lasts its parameter in real seconds; once a tap has put time back to 1, the
// later legs keep normal speed.
TEST_F(RocketsModuleTest, TheKillCamAsksForItsLegsTimeScalesAndKeepsNormalSpeedAfterASkip) {
    // One pass leaves the slow motion alone and the other cancels it during the first leg.
    struct Case {
        bool skip;
    };
    for (const Case c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.skip ? "skipped" : "watched");
        std::vector<float> asked;
        // Notes each requested scale and also applies it to the model, so the flight really runs
        // at the speed it asked for.
        auto record = [&](float scale) {
            asked.push_back(scale);
            hub->Model.SetTimeScaleWithSave(scale);
        };
        // An Action binds an object and a member function, so this small type gives the lambda a
        // method to bind.
        struct Recorder {
            std::function<void(float)> f;
            void On(float scale) { f(scale); }
        } recorder{record};
        slowMo->SCENE_SLOW_MOTION.Add(Action<float>::Of<&Recorder::On>(&recorder));
        RocketsModule::RocketController& rocket = Fire(HelicopterOnScreen());
        ASSERT_EQ(rocket.GetOutcome(), Outcome::Helicopter);
        // The game time of one leg, taken from this rocket's own flight time.
        const float d = rocket.RocketTime() / RocketsModule::RocketController::kThirdPart;
        ASSERT_TRUE(RunUntil([&] { return !asked.empty(); }, 10));
        // Comes after the first request, so that one still carries its slow value and just the two
        // later legs are affected.
        if (c.skip) hub->Model.SetTimeScaleWithSave(1.0f); // what a tap does
        ASSERT_TRUE(RunUntil([&] { return helicopter->IsDestroy(); }, 60 * 120));
        // The recorder lives for one pass of the loop, so it is unsubscribed before it goes out of
        // scope.
        slowMo->SCENE_SLOW_MOTION.Remove(Action<float>::Of<&Recorder::On>(&recorder));

        ASSERT_EQ(asked.size(), 3u);
        // Dividing by the parameter stretches the leg to that many real seconds: a leg of 0.5 s
        // with a parameter of 2 gives scale 0.25, and 0.5 / 0.25 is 2 s.
        EXPECT_FLOAT_EQ(asked[0], d / Param(Game::Config::GameParam::RocketMove));
        if (c.skip) {
            EXPECT_FLOAT_EQ(asked[1], 1.0f);
            EXPECT_FLOAT_EQ(asked[2], 1.0f);
        } else {
            EXPECT_FLOAT_EQ(asked[1], d / Param(Game::Config::GameParam::ParachutistJump));
            EXPECT_FLOAT_EQ(asked[2], d / Param(Game::Config::GameParam::HelicopterExplosion));
        }
        // The rocket has to be finished before the helicopter it flew at is replaced.
        ASSERT_TRUE(RunUntil([&] { return AllRocketsGone(); }, 10));
        // The next case flies at a fresh helicopter.
        helicopter->Dispose();
        helicopter = std::make_unique<Game::HelicopterController>(level->Helicopter(), config, hub, gameView);
        // The hub keeps a plain pointer, and the assignment above has just destroyed the old
        // controller, so it must be pointed at the new one.
        hub->Helicopter = helicopter.get();
        helicopter->MoveHelicopterFromPoint();
        Frames(1);
    }
}

// The counterpart of the escape case: with both counts at zero there is nobody to wait for, so the
// game end is raised when the helicopter falls.
TEST_F(RocketsModuleTest, WithNobodyAboardTheHelicopterDownEndsTheGameAtOnce) {
    hub->Model.EnemyEscapedInHelicopterDefault = 0;
    hub->Model.EnemyEscapedInHelicopterTank = 0;
    Listener listener(*hub);
    ASSERT_EQ(Fire(HelicopterOnScreen()).GetOutcome(), Outcome::Helicopter);
    ASSERT_TRUE(RunUntil([&] { return helicopter->IsDestroy(); }, 60 * 120));
    EXPECT_EQ(listener.gameEnds, 1);
    EXPECT_TRUE(hub->Enemies.empty()) << "no parachutist lands";
}

// A tap on the open ground explodes where the tap ray met the floor, 0.4 s before the
// helicopter-distance flight time, with area damage; the rocket then goes.
TEST_F(RocketsModuleTest, ARocketAtTheGroundExplodesAtTheTapPointBeforeItsFlightTimeEnds) {
    Listener listener(*hub);
    const Vector3 ground = fog->GetPositionHeightZero();
    // Turn the camera before asking for the screen point, which depends on where it looks.
    LookFromPlayerAt(ground);
    const float firedAt = Now();
    RocketsModule::RocketController& rocket = Fire(ScreenOf(ground));
    ASSERT_EQ(rocket.GetOutcome(), Outcome::Floor);
    // Fired at 10 s with a flight time of 2 s, the blast is due at 10 + 2 - 0.4 = 11.6 s.
    const float expected = firedAt + rocket.RocketTime() - RocketsModule::RocketController::kTimePreHit;

    ASSERT_TRUE(RunUntil([&] { return AllRocketsGone(); }, 60 * 10));
    ASSERT_EQ(listener.explosions.size(), 1u);
    // Height is dropped from both points, so this checks where on the floor the blast lands.
    EXPECT_LT(Vector3::Distance(Vector3(listener.explosions[0].x, 0.0f, listener.explosions[0].z),
                                Vector3(ground.x, 0.0f, ground.z)),
              0.1f);
    // Frames are discrete, so the time may be off by up to two of them.
    EXPECT_NEAR(listener.explosionTimes[0], expected, 2.0f / 60.0f);
    EXPECT_FALSE(helicopter->IsDestroy());
}

TEST_F(RocketsModuleTest, ARocketAtNothingFliesAwayAndIsRemovedAfterFiveSeconds) {
    Listener listener(*hub);
    // A point high above the player, chosen so that the tap ray meets nothing.
    const Vector3 sky = player->Position() + Vector3(-20.0f, 40.0f, 0.0f);
    LookFromPlayerAt(sky);
    const float firedAt = Now();
    ASSERT_EQ(Fire(ScreenOf(sky)).GetOutcome(), Outcome::Nothing);
    ASSERT_TRUE(RunUntil([&] { return AllRocketsGone(); }, 60 * 10));
    // With no target to reach, the rocket's age alone ends it; three frames of tolerance allow for
    // the frame steps.
    EXPECT_NEAR(Now() - firedAt, RocketsModule::RocketController::kTimeToExplosion, 3.0f / 60.0f);
    EXPECT_TRUE(listener.explosions.empty());
}

// A unit collider that is not a hit on the helicopter (here a runner standing in the tap ray) does
// not leave the rocket in flight for good: it ends like a tap on the ground behind it.
TEST_F(RocketsModuleTest, ARocketAtAnotherUnitColliderStillEnds) {
    const Vector3 ground = fog->GetPositionHeightZero();
    Game::EnemyController* runner = Enemy(ground);
    // The runner's colliders must be on for the tap ray to meet it.
    runner->View()->SetActiveColliders(true);
    Frames(1);
    LookFromPlayerAt(ground + Vector3(0.0f, 1.2f, 0.0f));
    Engine::RaycastHit hit;
    const Vector2 tap = ScreenOf(ground + Vector3(0.0f, 1.2f, 0.0f));
    // Without this check the test could pass by missing the runner and simply hitting the ground.
    ASSERT_TRUE(gameView->RaycastEnemy(gameView->GetScreenRay(tap), hit)) << "the tap meets the runner";
    ASSERT_EQ(Fire(tap).GetOutcome(), Outcome::Floor);
    EXPECT_TRUE(RunUntil([&] { return AllRocketsGone(); }, 60 * 10));
}

// Input comes back a second after the module starts even when the game's clock stands still.
TEST_F(RocketsModuleTest, InputComesBackEvenWhenTimeIsFrozen) {
    // The fixture has already started the module, so it is disposed and started again to begin the
    // wait from here, with time frozen.
    rockets->Dispose();
    input->SetActive(false);
    Engine::Clock::Current().SetTimeScale(0.0f);
    rockets->Initialize();
    // Half a second at 60 frames a second; the 40 frames that follow bring it to 70, just past the
    // second.
    Frames(30);
    EXPECT_FALSE(input->IsActive()) << "not before the second is up";
    Frames(40);
    EXPECT_TRUE(input->IsActive());
}

TEST_F(RocketsModuleTest, DisposingTheModuleTakesEveryRocketBack) {
    auto& pool = *gameView->LevelObject()->GetComponent<Game::RocketsModuleView>();
    // Aimed 400 pixels off the helicopter, so the two rockets get different aims. The helicopter
    // shot comes second because it starts the slow motion.
    Fire(HelicopterOnScreen() + Vector2(0.0f, 400.0f));
    Fire(HelicopterOnScreen());
    // No frame has run since the shots, so both rockets are still in flight when the module is
    // disposed.
    rockets->Dispose();
    EXPECT_TRUE(AllRocketsGone());
    EXPECT_EQ(pool.CountInstances(), 0) << "every rocket view is back in the pool";
    // Clears the pointer so that the fixture's destructor does not dispose the module again.
    rockets.reset();
}

} // namespace
