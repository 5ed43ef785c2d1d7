// The player's idle and shooting states on the shipped scene, driven through the input path a
// finger takes: which presses shoot, how long a shot lasts, the bazooka's reload and the tap count.
#include "combat/bullets/ShootingFixture.h"

#include "arena/player/BazookaStrategy.h"
#include "arena/player/PlayerIdleState.h"
#include "arena/player/PlayerShootBazookaState.h"
#include "arena/player/PlayerShootSniperState.h"
#include "arena/player/SniperStrategy.h"
#include "arena/units/UnitModel.h"
#include "combat/weapons/WeaponView.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::Vector2;
using Engine::Vector3;
using Game::Core::Action;

// Drives the player with scripted finger presses at two screen points, one over the open scene and
// one over the menu, and judges the outcome by the events the hub raises. The handlers put the
// time of each shot in `shotTimes` and the name of every watched event in `lines`, so a test can
// check both the count and the order. A test enters idle with Idle(), presses with Hold(),
// releases with Lift(), and then compares these records or the player's current state. Hold() and
// Lift() also run the frames in which the game notices the finger, so their frame counts are part
// of each scenario.
class PlayerShootingStatesTest : public ShootingTest::ShootingFixture {
protected:
    PlayerShootingStatesTest() {
        hub->ADD_NEW_BULLET.Add(
            Action<Game::WeaponType, Game::UnitController*>::Of<&PlayerShootingStatesTest::OnBullet>(this));
        hub->ADD_NEW_ROCKET.Add(
            Action<Vector3, Engine::Ray, Vector2>::Of<&PlayerShootingStatesTest::OnRocket>(this));
        hub->TUTORIAL_COMPLETE.Add(Action<>::Of<&PlayerShootingStatesTest::OnTutorial>(this));
        hub->REMOVE_UNIT_HINTS.Add(Action<>::Of<&PlayerShootingStatesTest::OnUnitHints>(this));
        hub->REMOVE_HELICOPTER_HINTS.Add(Action<>::Of<&PlayerShootingStatesTest::OnHelicopterHints>(this));
        input->IsOverridePosition = false;
        scene = ScreenOf(fog->GetPositionHeightZero() + Vector3(-2.0f, 0.0f, 1.0f));
        ui = ScreenCenter(GetScene().Find("Hud")->GetTransform().Find("Menu/BackSkin")->GetGameObject());
        // Both points are checked because every test rests on them: a layout change that put UI
        // over the scene point would otherwise look like a refusal to shoot. EXPECT is used since
        // gtest's fatal ASSERT cannot be used in a constructor.
        EXPECT_TRUE(input->GetRaycastResults(scene).empty()) << "the scene point lies under some UI";
        EXPECT_FALSE(input->GetRaycastResults(ui).empty());
    }
    ~PlayerShootingStatesTest() override {
        // Each Add in the constructor has its Remove here. The actions carry this fixture's
        // address, so an event raised during the base classes' teardown would otherwise reach an
        // object that is already partly destroyed.
        hub->ADD_NEW_BULLET.Remove(
            Action<Game::WeaponType, Game::UnitController*>::Of<&PlayerShootingStatesTest::OnBullet>(this));
        hub->ADD_NEW_ROCKET.Remove(
            Action<Vector3, Engine::Ray, Vector2>::Of<&PlayerShootingStatesTest::OnRocket>(this));
        hub->TUTORIAL_COMPLETE.Remove(Action<>::Of<&PlayerShootingStatesTest::OnTutorial>(this));
        hub->REMOVE_UNIT_HINTS.Remove(Action<>::Of<&PlayerShootingStatesTest::OnUnitHints>(this));
        hub->REMOVE_HELICOPTER_HINTS.Remove(Action<>::Of<&PlayerShootingStatesTest::OnHelicopterHints>(this));
    }

    // The one frame lets the new state run before the test moves the finger. If the finger is
    // already down, that frame is also the state's first sight of it.
    void Idle() {
        player->SwitchToState<Game::PlayerIdleState>();
        Frames(1);
    }
    bool IsIdle() const { return dynamic_cast<Game::PlayerIdleState*>(player->CurrentState()) != nullptr; }
    int Shots() const { return static_cast<int>(shotTimes.size()); }
    // The finger stays down after the frames have run; only Lift() ends the press.
    void Hold(Vector2 at, int frames) {
        script.Press(at);
        Frames(frames);
    }
    // With `frames` at 0 the release is only scripted, and the next frame run by the caller
    // carries it out.
    void Lift(Vector2 at, int frames = 2) {
        script.Release(at);
        Frames(frames);
    }
    // The weapon is held in three places, the strategy, the model's item and the view, and they
    // are changed together so that they agree. Call it before Idle(), as the bazooka test does.
    void UseBazooka() {
        player->SetWeaponStrategy(std::make_shared<Game::BazookaStrategy>());
        Game::UnitModel model = player->Model();
        model[Game::UnitAppearance::Item] = static_cast<int>(Game::WeaponType::Bazooka);
        player->View()->ChangeWeapon(Game::WeaponType::Bazooka);
    }

    std::vector<float> shotTimes;
    std::vector<std::string> lines;
    // These three hold the latest rocket only; a second shot overwrites them.
    Vector3 rocketMuzzle;
    Engine::Ray rocketRay;
    Vector2 rocketPosition;
    Vector2 scene;
    Vector2 ui;

private:
    void OnBullet(Game::WeaponType type, Game::UnitController* unit) {
        // Checked on every bullet, so a shot by another unit or with another weapon fails
        // whichever test is running.
        EXPECT_EQ(type, Game::WeaponType::Sniper);
        EXPECT_EQ(unit, player);
        shotTimes.push_back(Now());
        lines.emplace_back("bullet");
    }
    void OnRocket(Vector3 muzzle, Engine::Ray ray, Vector2 position) {
        rocketMuzzle = muzzle;
        rocketRay = ray;
        rocketPosition = position;
        shotTimes.push_back(Now());
        lines.emplace_back("rocket");
    }
    void OnTutorial() { lines.emplace_back("tutorial"); }
    void OnUnitHints() { lines.emplace_back("unit hints"); }
    void OnHelicopterHints() { lines.emplace_back("helicopter hints"); }
};

TEST_F(PlayerShootingStatesTest, OnlyAFreshPressOffTheUiShoots) {
    Idle();
    Hold(scene, 40);
    EXPECT_EQ(Shots(), 1) << "holding the finger does not repeat";
    EXPECT_EQ(lines, (std::vector<std::string>{"tutorial", "unit hints", "bullet"}));
    Lift(scene);
    Hold(scene, 2);
    EXPECT_EQ(Shots(), 2) << "a new press after the shot has ended";
    // Half a second without a finger gives the second shot time to end, so the UI press below is
    // refused for where it began and not because a shot is still running.
    Lift(scene, 30);

    Hold(ui, 2);
    // Move slides the finger without lifting it, so this is still the press that began on the UI.
    script.Move(scene);
    Frames(30);
    EXPECT_EQ(Shots(), 2) << "a press that began on the UI, even slid onto the scene";
    Lift(scene);
    Hold(scene, 2);
    EXPECT_EQ(Shots(), 3);
    Lift(scene, 30);

    // Stop() leaves the player without a state, so this press has nobody to take it and is still
    // held when idle begins.
    player->Stop();
    Hold(scene, 2);
    Idle(); // the finger is still down as the state begins
    Frames(5);
    EXPECT_EQ(Shots(), 3) << "a finger already down when idle begins";
    Lift(scene);
    Hold(scene, 2);
    EXPECT_EQ(Shots(), 4);
}

TEST_F(PlayerShootingStatesTest, TheSniperShotLastsDelayAfterShootTimeAtLeastAHundredthOfASecond) {
    struct Case {
        const char* value;
        float lasts;
    };
    // The first case uses the parameter as it is, the second falls below the minimum and must last
    // the minimum instead.
    const Case cases[] = {{"0.3", 0.3f}, {"0", Game::PlayerStateWithShootState::kDelayAfterShootMin}};
    const float frame = 1.0f / 60.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        SetParameter("DelayAfterShootTime", c.value);
        Idle();
        // Emptied for each case so that `shotTimes[0]` is the shot being measured.
        shotTimes.clear();
        Hold(scene, 1);
        ASSERT_EQ(Shots(), 1);
        ASSERT_NE(dynamic_cast<Game::PlayerShootSniperState*>(player->CurrentState()), nullptr);
        // No frames are run here, so the wait below looks at the state from the frame of the shot
        // on. The default two frames, about 0.033 s, could push the shortest case past its upper
        // bound.
        Lift(scene, 0);
        ASSERT_TRUE(RunUntil([&] { return IsIdle(); }, 60));
        const float lasted = Now() - shotTimes[0];
        EXPECT_GE(lasted, c.lasts);
        // The state can only end on a frame, so it may overrun by up to one: 0.3 s may be measured
        // as up to about 0.3168 s.
        EXPECT_LE(lasted, c.lasts + frame + 1e-4f);
        Frames(2);
    }

    // A tap while the shot lasts is not taken, not even when idle comes back with the finger down.
    SetParameter("DelayAfterShootTime", "0.3");
    shotTimes.clear();
    Hold(scene, 1);
    Lift(scene, 2);
    // This press starts three frames, 0.05 s, after the first one, well inside the 0.3 s shot. Its
    // 40 frames, about 0.67 s, outlast the shot, so idle returns with the finger still down.
    Hold(scene, 40);
    EXPECT_TRUE(IsIdle());
    EXPECT_EQ(Shots(), 1);
}

TEST_F(PlayerShootingStatesTest, ABazookaTapWithinItsReloadIsRefusedEvenWhenIdle) {
    UseBazooka();
    Idle();
    const float reload = Param(Game::Config::GameParam::DelayAfterBazookaShootTime);
    Hold(scene, 1);
    ASSERT_EQ(Shots(), 1);
    EXPECT_EQ(lines, (std::vector<std::string>{"rocket", "helicopter hints", "tutorial"}));
    ASSERT_NE(dynamic_cast<Game::PlayerShootBazookaState*>(player->CurrentState()), nullptr);
    EXPECT_EQ(rocketPosition.x, scene.x);
    EXPECT_EQ(rocketPosition.y, scene.y);
    EXPECT_LT(Vector3::Distance(rocketRay.direction, gameView->GetScreenRay(scene).direction), 1e-5f);
    EXPECT_LT(Vector3::Distance(rocketMuzzle, player->WeaponView()->GetMuzzlePosition()), 1e-4f);
    Lift(scene);

    Idle(); // back to idle early, as another state may do
    // The player is idle and the press is fresh, so only a reload time that outlives the shooting
    // state can refuse it.
    Hold(scene, 2);
    Lift(scene);
    EXPECT_EQ(Shots(), 1) << "within the reload";
    ASSERT_TRUE(RunUntil([&] { return Now() > shotTimes[0] + reload; }));
    Hold(scene, 2);
    EXPECT_EQ(Shots(), 2) << "after the reload";
}

TEST_F(PlayerShootingStatesTest, TapsAreCountedInTheArenaAndTheHelicopterEndingOnly) {
    struct Case {
        Game::States::GamePartType part;
        int arena;
        int parachutist;
    };
    const Case cases[] = {{Game::States::GamePartType::Arena, 1, 0},
                          {Game::States::GamePartType::Parachutist, 0, 1},
                          {Game::States::GamePartType::MiniGame, 0, 0}};
    // The counters are zeroed in each round, and the 30 frames after the lift let the shot end
    // before the next Idle(). The mini game row shows that a tap there reaches neither counter.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.part));
        hub->GamePartType = c.part;
        hub->Model.CountTapArena = 0;
        hub->Model.CountTapParachutist = 0;
        Idle();
        Hold(scene, 1);
        Lift(scene, 30);
        EXPECT_EQ(hub->Model.CountTapArena, c.arena);
        EXPECT_EQ(hub->Model.CountTapParachutist, c.parachutist);
    }
}

} // namespace
