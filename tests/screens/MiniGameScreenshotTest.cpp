#include "minigame/MiniGameFixture.h"

#include "screens/ScreenshotFixture.h"
#include "support/ImageCompare.h"

#include "core/listeners/Action.h"
#include "platform/gl/PixelImage.h"
#include "platform/gl/WindowRunner.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

// A duel beside the mini-game road as the offscreen driver draws it: time slowed, the sniper
// turned to the enemy that aims at it, past the warning mark's moment.
class MiniGameScreenshotTest : public TestSupport::ScreenshotFixture<MiniGameTest::MiniGameFixture> {
public:
    void OnAim(Game::UnitController* unit) { aiming = unit; }

protected:
    void SetUp() override { OpenWindow(); }

    Game::UnitController* aiming = nullptr;
};

TEST_F(MiniGameScreenshotTest, ADuelLooksAsStored) {
    Hub().FIRST_MINI_GAME_ENEMY_TAP.Add(
        Game::Core::Action<Game::UnitController*>::Of<&MiniGameScreenshotTest::OnAim>(this));
    EnterMiniGame(0, 1);
    ASSERT_TRUE(RunUntil([this] { return aiming != nullptr; }));
    const float markShown = RealNow() + 1.8f; // the mark warns 1.5 s before the 3 s are up
    ASSERT_TRUE(RunUntil([&] { return RealNow() >= markShown; }));
    ASSERT_TRUE(aiming->IsAlive());
    const Engine::PixelImage duel = Shot();
    Hub().FIRST_MINI_GAME_ENEMY_TAP.Remove(
        Game::Core::Action<Game::UnitController*>::Of<&MiniGameScreenshotTest::OnAim>(this));

    EXPECT_GT(duel.DistinctColors(), 200u) << "the street, the sniper and the enemy, not a blank frame";
    const Engine::Vector2 enemy = OnScreen(Body(*aiming));
    EXPECT_GT(enemy.x, 0.0f);
    EXPECT_LT(enemy.x, static_cast<float>(duel.width));
    EXPECT_GT(enemy.y, 0.0f);
    EXPECT_LT(enemy.y, static_cast<float>(duel.height)) << "the aiming enemy is in the frame";
    TestSupport::ExpectMatchesStored(duel, Stored("minigame_duel.png"));
}

} // namespace
