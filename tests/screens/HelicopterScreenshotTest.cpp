#include "game/ArenaFixture.h"

#include "screens/ScreenshotFixture.h"
#include "support/ImageCompare.h"

#include "arena/helicopter/HelicopterController.h"
#include "arena/units/PlayerController.h"
#include "arena/units/UnitController.h"
#include "arena/units/UnitView.h"
#include "combat/rockets/RocketsModule.h"
#include "platform/gl/PixelImage.h"
#include "platform/gl/WindowRunner.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderWorld.h"
#include "platform/scene/Transform.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

using Game::Modules::RocketsModule;

// The end of the first block as the offscreen driver draws it: the bot rockets the leaving
// helicopter, and the frames of the kill-cam and of the parachutists floating down beyond the fog
// are compared with stored ones.
class HelicopterScreenshotTest : public TestSupport::ScreenshotFixture<ArenaTest::ArenaFixture> {
protected:
    void SetUp() override {
        PastTheTutorial(); // no lesson stops the moments looked at
        OpenWindow();
    }
    // How many of the listed enemies are on the screen, in front of the camera.
    int EnemiesOnScreen() {
        const Engine::Camera* camera = Engine::RenderWorld::Current().MainCamera();
        int count = 0;
        for (Game::UnitController* enemy : Hub().Enemies) {
            const Engine::Vector3 body = (enemy->Position() + enemy->View()->GetHeadPosition()) * 0.5f;
            const Engine::Vector3 p = camera->WorldToScreenPoint(body);
            if (p.z > 0.0f && p.x > 0.0f && p.y > 0.0f && p.x < 540.0f && p.y < 960.0f) ++count;
        }
        return count;
    }
};

TEST_F(HelicopterScreenshotTest, TheKillCamAndTheParachutistsLookAsStored) {
    EnterArena(2);
    Hub().Model.EnemyEscapedInHelicopterDefault = 3; // three aboard from the block's first stages
    Game::Bot::BotSettings settings;
    settings.skill = 1.0f;
    settings.seed = 1;
    StartBot(settings, 0);
    Engine::Clock& clock = runtime->GetClock();
    // The helicopter phase's first slow-down is the rocket's strike (the last runner's replay comes
    // before the phase starts).
    ASSERT_TRUE(RunUntil([&] {
        return Hub().GamePartType == Game::States::GamePartType::Parachutist && clock.TimeScale() < 0.5f;
    })) << "the bot's rocket struck";

    // 0.3 s of game time after the hit, however slowly the kill-cam's legs are played: the camera
    // follows the rocket up over the ring.
    const float hitAt = clock.Time();
    ASSERT_TRUE(RunUntil([&] { return clock.Time() >= hitAt + 0.3f; }));
    Engine::PixelImage killCam = Shot();
    EXPECT_GT(killCam.DistinctColors(), 100u);
    TestSupport::ExpectMatchesStored(killCam, Stored("rocket_kill_cam.png"));

    bot.reset(); // nobody shoots: the parachutists float down
    ASSERT_TRUE(RunUntil([&] { return Hub().Helicopter->IsDestroy(); }));
    // Parachutes open, half-way down: beyond the fog ring, drawn clear of it.
    Frames(180);
    ASSERT_EQ(Hub().Enemies.size(), 3u);
    EXPECT_EQ(EnemiesOnScreen(), 3) << "every parachutist is in the player's view";
    Engine::PixelImage parachutists = Shot();
    EXPECT_GT(parachutists.DistinctColors(), 100u);
    TestSupport::ExpectMatchesStored(parachutists, Stored("parachutists.png"));
}

} // namespace
