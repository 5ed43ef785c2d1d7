/*
 * Drives enemies who escaped by helicopter through their return by parachute. Jump writes the
 * escaped counts into the hub's model and fires the escape, and the module answers by filling the
 * hub's enemy list with parachutists in their jump state. SendDown, or a direct state change,
 * moves them on to landing, where an opened parachute is reported through FIRST_PARACHUTIST_TAP
 * and reaching the ground fires LOST_GAME. The fixture counts both events. A test that jumps
 * repeatedly has to dispose the enemies and clear the list between jumps.
 */
#include "combat/bullets/ShootingFixture.h"

#include "arena/parachutists/JumpFromHelicopterState.h"
#include "arena/parachutists/LandingState.h"
#include "arena/parachutists/ParachuteModule.h"
#include "core/listeners/Action.h"
#include "platform/math/Mathf.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

using Engine::Vector3;
using Game::Core::Action;
using Game::Modules::ParachuteModule;

class ParachuteModuleTest : public ShootingTest::ShootingFixture {
protected:
    ParachuteModuleTest() {
        hub->Model.Level = config->GetLevel(2); // the first block's helicopter stage: its landing speed
        module = std::make_unique<ParachuteModule>();
        // The module is built by hand, so its dependencies are injected here, before Initialize
        // makes it ready for the escape event.
        root->Get<Injection::Injector>()->Inject(module.get());
        module->Initialize();
        hub->LOST_GAME.Add(Action<>::Of<&ParachuteModuleTest::OnLost>(this));
        hub->FIRST_PARACHUTIST_TAP.Add(Action<Game::UnitController*>::Of<&ParachuteModuleTest::OnOpen>(this));
    }
    ~ParachuteModuleTest() override {
        hub->LOST_GAME.Remove(Action<>::Of<&ParachuteModuleTest::OnLost>(this));
        hub->FIRST_PARACHUTIST_TAP.Remove(
            Action<Game::UnitController*>::Of<&ParachuteModuleTest::OnOpen>(this));
        module->Dispose();
    }

    // The counts go in before the event, since the module reads them when it fires. It then
    // overwrites them with the number that jumped, so every call sets both again.
    void Jump(int tank, int plain) {
        hub->Model.EnemyEscapedInHelicopterTank = tank;
        hub->Model.EnemyEscapedInHelicopterDefault = plain;
        hub->FireEscapeFromHelicopter();
    }
    // Each enemy takes ownership of its state, so each gets one of its own.
    void SendDown() {
        for (Game::UnitController* enemy : hub->Enemies)
            enemy->SwitchToState(std::make_unique<Game::LandingState>());
    }
    void OnLost() { ++lost; }
    void OnOpen(Game::UnitController*) { ++opened; }

    std::unique_ptr<ParachuteModule> module;
    int lost = 0;
    int opened = 0;
};

// At most MaxEscaped jump, armoured ones first, and the first one always does; the counters then
// hold the number in the air.
TEST_F(ParachuteModuleTest, AtMostMaxEscapedJumpArmouredOnesFirst) {
    struct Case {
        const char* maxEscaped;
        int tank, plain;
        int jumpedTank, jumpedPlain;
    };
    // With a limit of 4, two armoured ones leave two places for three plain ones. With a limit of
    // 3, five armoured ones fill every place and the plain one stays behind. A limit of 0 still
    // lets one jump, but with nobody escaped nobody does.
    const Case cases[] = {
        {"4", 2, 3, 2, 2}, {"6", 0, 0, 0, 0}, {"3", 5, 1, 3, 0}, {"0", 0, 3, 0, 1}, {"6", 1, 2, 1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("MaxEscaped ") + c.maxEscaped + ", " + std::to_string(c.tank) +
                     " armoured, " + std::to_string(c.plain) + " plain");
        SetParameter("MaxEscaped", c.maxEscaped);
        Jump(c.tank, c.plain);
        EXPECT_EQ(module->JumpedTank(), c.jumpedTank);
        EXPECT_EQ(module->JumpedDefault(), c.jumpedPlain);
        EXPECT_EQ(hub->Model.EnemyEscapedInHelicopterTank, c.jumpedTank);
        EXPECT_EQ(hub->Model.EnemyEscapedInHelicopterDefault, c.jumpedPlain);
        ASSERT_EQ(static_cast<int>(hub->Enemies.size()), c.jumpedTank + c.jumpedPlain);
        EXPECT_TRUE(hub->Model.IsEnemyParachutist);
        for (Game::UnitController* enemy : hub->Enemies) {
            EXPECT_EQ(enemy->DefinitionEnemyType, Game::EnemyType::Parachutist);
            EXPECT_NE(dynamic_cast<Game::JumpFromHelicopterState*>(enemy->CurrentState()), nullptr);
        }
        // The index is tested before it is lowered, so an empty list skips the loop and the
        // unsigned value never wraps inside it.
        for (std::size_t i = hub->Enemies.size(); i-- > 0;) hub->Enemies[i]->Dispose();
        hub->Enemies.clear();
        Frames(1);
    }
}

// The landing point lies on the circle of fog radius + 8, within 15 degrees of straight across
// from the player, at every spot of our level and every stage's place on the ring. A clamp of x
// between -8 and -0.3 times z / 6.8 would pull it across the ring where the centre's z is 0.
TEST_F(ParachuteModuleTest, ParachutistsLandAcrossTheRingWhereThePlayerLooksAtEverySpot) {
    for (const Vector3& spot : Game::FogController::kPositions) {
        fog->SetFogPosition(spot);
        for (float stageDegree : {0.0f, 40.0f, 80.0f}) {
            SCOPED_TRACE("spot (" + std::to_string(spot.x) + ", " + std::to_string(spot.y) + "), stage at " +
                         std::to_string(stageDegree));
            const float radius = fog->FogRadius();
            const Vector3 centre = fog->GetPositionHeightZero();
            const float theta = stageDegree * Engine::kDeg2Rad;
            player->SetPosition(centre + Vector3(std::cos(theta), 0.0f, std::sin(theta)) * (radius + 5.0f));
            // Yaw towards the centre: atan2 takes x before z because yaw starts at +z. At stage
            // angle 0 the player stands on the +x side and gets -90, facing -x.
            player->SetAngle(std::atan2(-std::cos(theta), -std::sin(theta)) * Engine::kRad2Deg);

            Jump(0, 1);
            Game::UnitController* parachutist = hub->Enemies.back();
            parachutist->SetPosition(parachutist->Position() + Vector3(0.0f, 4.0f, 0.0f));
            auto landing = std::make_unique<Game::LandingState>();
            // The raw pointer is taken before the move, because the unique_ptr is empty
            // afterwards. It is good only while the parachutist stays in this state, so it is not
            // used after Dispose.
            Game::LandingState* state = landing.get();
            parachutist->SwitchToState(std::move(landing));

            const Vector3 forward(std::sin(player->Angle() * Engine::kDeg2Rad), 0.0f,
                                  std::cos(player->Angle() * Engine::kDeg2Rad));
            // The place of the jump and the landing point must both lie on the outer circle and in
            // the player's view.
            for (const Vector3& point : {parachutist->Position(), state->LandingPoint()}) {
                const Vector3 flat(point.x - centre.x, 0.0f, point.z - centre.z);
                EXPECT_NEAR(flat.Magnitude(), radius + Game::LandingState::kOffsetRadius, 0.01f);
                Vector3 seen = point - player->Position();
                seen.y = 0.0f;
                // The dot product of two unit vectors is the cosine of the angle between them.
                // Fifteen degrees at the centre look smaller from the player: with a fog radius of
                // 3 the point is 11 sin 15 = 2.8 aside and 8 + 11 cos 15 = 18.6 ahead, about 8.7
                // degrees, inside the 10 allowed.
                EXPECT_GT(Vector3::Dot(seen.Normalized(), forward), std::cos(10.0f * Engine::kDeg2Rad))
                    << "in front of the player";
            }
            // The landing height is the UnitHeight parameter, even though the parachutist was
            // raised by 4 before landing began.
            EXPECT_FLOAT_EQ(state->LandingPoint().y, Param(Game::Config::GameParam::UnitHeight));
            parachutist->Dispose();
            hub->Enemies.clear();
            Frames(1);
        }
    }
}

// One parachutist on the ground loses the stage even while another is still in the air.
TEST_F(ParachuteModuleTest, ALandingParachutistLosesTheStage) {
    Jump(0, 2);
    Game::UnitController* low = hub->Enemies[0];
    SendDown();
    // Subtracting all but 0.5 of its height leaves the parachutist at y = 0.5 with x and z
    // unchanged: from 12 it would drop by 11.5.
    low->SetPosition(low->Position() - Vector3(0.0f, low->Position().y - 0.5f, 0.0f));
    // Landing is entered again so that it starts from the lowered position.
    low->SwitchToState(std::make_unique<Game::LandingState>());
    ASSERT_TRUE(RunUntil([&] { return lost > 0; }, 60 * 20));
    EXPECT_EQ(lost, 1);
    EXPECT_FALSE(low->View()->Parachute()) << "the canopy is packed away on the ground";
    EXPECT_TRUE(hub->Enemies[1]->IsAlive());
}

TEST_F(ParachuteModuleTest, AParachutistShotWhileItsParachuteOpensNeverReportsTheOpening) {
    Jump(0, 2);
    SendDown();
    // Killed before a single frame of landing has run, so its parachute cannot have opened yet.
    // The 90 frames after it, a second and a half, give the survivor time to report.
    hub->Enemies[0]->Die();
    Frames(90);
    EXPECT_EQ(opened, 1) << "only the one still alive";
}

TEST_F(ParachuteModuleTest, ParachutistsAreDrawnAboveTheFogUntilTheModuleEnds) {
    Jump(0, 1);
    Game::UnitView* view = hub->Enemies.front()->View();
    std::vector<Engine::Renderer*> renderers;
    // The flag includes inactive children, so hidden parts of the unit are checked too.
    view->GetGameObject().GetComponentsInChildren(renderers, true);
    ASSERT_FALSE(renderers.empty());
    for (Engine::Renderer* renderer : renderers) EXPECT_FALSE(renderer->Fog());
    // Views go back to a pool and are used again, so the module has to undo its fog setting when
    // it ends.
    module->Dispose();
    for (Engine::Renderer* renderer : renderers) EXPECT_TRUE(renderer->Fog()) << "the pooled view goes back";
    // Started again because the fixture's destructor disposes the module once more.
    module->Initialize();
}

} // namespace
