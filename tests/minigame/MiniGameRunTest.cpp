#include "MiniGameFixture.h"

#include "arena/fog/FogController.h"
#include "combat/weapons/WeaponView.h"
#include "core/listeners/Action.h"
#include "game/config/GameConfig.h"
#include "game/states/GameMenuState.h"
#include "minigame/MiniGameBulletsModule.h"
#include "minigame/level/MiniGameSteps.h"
#include "minigame/level/PlayerPedestalStates.h"
#include "minigame/level/PlayerRoadStates.h"
#include "platform/math/Vector4.h"
#include "platform/physics/Collider.h"
#include "platform/render/ShaderGlobals.h"
#include "platform/scene/Transform.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Game::FogController;
using Game::Core::Action;
namespace Level = Game::MiniGame::Level;

class MiniGameRunTest : public MiniGameTest::MiniGameFixture {
public:
    void OnNextLevel() { ++nextLevels; }

protected:
    Engine::Vector4 DrawnFog() {
        return Engine::ShaderGlobals::Current().GetVector(FogController::kFogPosition);
    }
    float DrawnRadius() { return Engine::ShaderGlobals::Current().GetFloat(FogController::kFogRadius); }
    int nextLevels = 0;
};

// The stage index advances, and is saved, as the landing on the next pedestal begins: the
// character lands on the next stage's spot, and standing there the arena plays that stage.
TEST_F(MiniGameRunTest, TheStageAdvancesAndIsSavedAsTheLandingBegins) {
    EnterMiniGame(0, 0);
    ASSERT_EQ(Saved()["LevelIndex"].get<int>(), 0);
    ASSERT_TRUE(RunUntil([this] { return PlayerIn<Level::PlayerLandingOnPedestalState>(); }));
    EXPECT_EQ(Hub().Model.LevelIndex, 1);
    EXPECT_EQ(Saved()["LevelIndex"].get<int>(), 1);
    EXPECT_NE(MiniGame(), nullptr) << "still in the mini-game";
    const Engine::Vector3 spot =
        Level::LevelCirclePosition(*Hub().Fog, *Root().Get<Game::Config::GameConfig>(), 1, 1.0f);
    const Engine::Vector3 at = Hub().Player->Position();
    EXPECT_NEAR(at.x, spot.x, 1e-3f);
    EXPECT_NEAR(at.z, spot.z, 1e-3f);

    ASSERT_TRUE(RunUntil([this] { return Arena() != nullptr; }, 5.0f));
    EXPECT_EQ(Hub().Model.LevelIndex, 1);
    EXPECT_EQ(CountEvents("level_start_2"), 1);
}

// An exit during the landing moves the advanced index back to its block's first stage.
TEST_F(MiniGameRunTest, AnExitDuringTheLandingGoesBackToTheBlocksStart) {
    EnterMiniGame(1, 0);
    ASSERT_TRUE(RunUntil([this] { return PlayerIn<Level::PlayerLandingOnPedestalState>(); }));
    ASSERT_EQ(Hub().Model.LevelIndex, 2);
    Hub().FireGameBreak(Game::GameBreakType::Exit);
    EXPECT_NE(dynamic_cast<Game::States::GameMenuState*>(States().Current()), nullptr);
    EXPECT_EQ(Saved()["LevelIndex"].get<int>(), 0);
}

// The short wait on the new pedestal goes with its state: a player disposed during it (pause and
// exit) is never put into the arena's idle state, and the next stage is never asked for.
TEST_F(MiniGameRunTest, AnExitWhileTheCharacterStandsUpEndsTheWait) {
    Hub().NEXT_LEVEL.Add(Action<>::Of<&MiniGameRunTest::OnNextLevel>(this));
    EnterMiniGame(0, 0);
    ASSERT_TRUE(RunUntil([this] { return PlayerIn<Level::PlayerBecomeOnPedestalState>(); }));
    Game::PlayerController* player = Hub().Player;
    Hub().FireGameBreak(Game::GameBreakType::Exit);
    ASSERT_TRUE(player->IsDisposed());
    EXPECT_EQ(player->CurrentState(), nullptr);
    Frames(30); // the player is freed by now
    EXPECT_EQ(nextLevels, 0);
    EXPECT_NE(dynamic_cast<Game::States::GameMenuState*>(States().Current()), nullptr);
    Hub().NEXT_LEVEL.Remove(Action<>::Of<&MiniGameRunTest::OnNextLevel>(this));
}

// The fog opens around the road as the character drops onto it, and during the jump its centre
// follows the character along the road while it closes on it.
TEST_F(MiniGameRunTest, TheFogOpensOverTheRoadAndClosesOnTheJumpingCharacter) {
    EnterMiniGame(0, 0);
    ASSERT_TRUE(RunUntil([this] { return PlayerIn<Level::PlayerLandingOnStartRoadState>(); }));
    Frames(2);
    const float opening = DrawnRadius();
    ASSERT_TRUE(RunUntil([this] { return PlayerIn<Level::PlayerRunOnRoadState>(); }));
    EXPECT_GT(DrawnRadius(), opening);
    EXPECT_NEAR(DrawnRadius(), Level::PlayerLandingOnStartRoadState::kFogRadius, 2.0f);

    ASSERT_TRUE(RunUntil([this] { return PlayerIn<Level::PlayerJumpOnPedestalState>(); }));
    const float jump = Level::PlayerJumpOnPedestalState::kTimeToJump;
    const float start = Now();
    ASSERT_TRUE(RunUntil([&] { return Now() > start + jump + 0.05f; }));
    float lastRadius = DrawnRadius();
    float lastX = DrawnFog().x;
    int samples = 0;
    while (PlayerIn<Level::PlayerJumpOnPedestalState>() && samples < 200) {
        const Engine::Vector3 at = Hub().Player->Position();
        const Engine::Vector4 fog = DrawnFog();
        EXPECT_NEAR(fog.x, at.x, 0.3f) << "the centre is where the character is along the road";
        EXPECT_NEAR(fog.z, at.z, 0.3f) << "on the road, not beside it";
        EXPECT_LE(DrawnRadius(), lastRadius + 1e-4f) << "the fog only closes";
        lastRadius = DrawnRadius();
        lastX = fog.x;
        Frames(1);
        ++samples;
    }
    EXPECT_GT(samples, 2);
    EXPECT_LT(lastRadius, Level::PlayerJumpOnPedestalState::kMaxFogRadius * 0.5f);
    (void)lastX;
}

TEST(MiniGameCamera, TheFollowTurnsTheShorterWayRound) {
    struct Case {
        float from, to, t, expected;
    };
    for (const Case c : {Case{350.0f, 10.0f, 0.5f, 360.0f}, Case{10.0f, 350.0f, 0.5f, 0.0f},
                         Case{90.0f, 180.0f, 0.5f, 135.0f}, Case{180.0f, 90.0f, 1.0f, 90.0f}}) {
        SCOPED_TRACE(c.from);
        const Engine::Vector3 euler = Level::FollowAngles({0.0f, c.from, 0.0f}, {0.0f, c.to, 0.0f}, c.t);
        EXPECT_NEAR(euler.y, c.expected, 1e-3f);
    }
}

// When the cast toward the character finds nothing (here the muzzle sits exactly where the zone
// it aims at will be once the character is lifted, so the cast has no direction), the bullet
// still strikes that zone: the character dies, and the death is reported.
TEST_F(MiniGameRunTest, AnEnemyShotWhoseCastFindsNothingStillKillsTheCharacter) {
    EnterMiniGame(0, 1);
    ASSERT_TRUE(RunUntil([this] { return PlayerIn<Level::PlayerRunOnRoadState>(); }));
    Game::UnitController* enemy = Hub().Enemies.front();
    Game::PlayerController* player = Hub().Player;
    const Game::WeaponView* weapon = enemy->WeaponView();
    const Engine::Vector3 muzzle =
        weapon != nullptr ? weapon->GetMuzzlePosition() : enemy->View()->GetHeadPosition();
    // A zone that is the nearest to its own place, as the shot will pick it.
    const Engine::Collider* part = nullptr;
    for (const Engine::Collider* zone : player->View()->BodyColliders())
        if (player->View()->GetColliderPartInAllColliders(zone->GetTransform().Position()) == zone)
            part = zone;
    ASSERT_NE(part, nullptr);
    const Engine::Vector3 lifted =
        part->GetTransform().Position() +
        Engine::Vector3{0.0f, Game::MiniGame::MiniGameBulletsModule::kDieOffset, 0.0f};
    enemy->SetPosition(enemy->Position() + (lifted - muzzle));
    Hub().FireAddNewBullet(Game::WeaponType::EnemyRifle, enemy);
    ASSERT_TRUE(RunUntil([&] { return !player->IsAlive(); }, 2.0f));
    EXPECT_TRUE(PlayerIn<Level::PlayerDieState>());
    EXPECT_EQ(CountEvents("sniper_death_1"), 1);
}

} // namespace
