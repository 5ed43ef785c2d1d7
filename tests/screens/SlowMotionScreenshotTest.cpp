// The kill replay as the window shows it: the first stage played by taps through the input path,
// its second kill shot more than a second after the first, so the camera flies; the frame a
// moment into the flight is compared with a stored one.
#include "ui/MenuTestFixture.h"

#include "screens/ScreenshotFixture.h"
#include "support/ImageCompare.h"

#include "arena/units/UnitController.h"
#include "combat/slowmo/SlowMoDetectionManager.h"
#include "game/bot/BotEyes.h"
#include "platform/gl/PixelImage.h"
#include "platform/gl/WindowRunner.h"
#include "platform/scene/Transform.h"
#include "platform/time/Clock.h"
#include "ui/CameraOrbit.h"
#include "ui/GameView.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

class SlowMotionScreenshotTest : public TestSupport::ScreenshotFixture<MenuTest> {
protected:
    // Frames of 1/60 s from the replay's start to the stored moment.
    static constexpr int kMomentFrames = 20;

    void SetUp() override { OpenWindow(); }

    bool RunUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames && !done(); ++i) Frames(1);
        return done();
    }

    Game::Managers::SlowMoDetectionManager& Detector() {
        return *Root().Get<Game::Managers::SlowMoDetectionManager>();
    }

    // Taps the first enemy in sight, as a player would.
    bool TapEnemy(Game::Bot::BotEyes& eyes) {
        std::vector<Game::Bot::Sighting> sightings;
        eyes.LookAtField(sightings);
        if (sightings.empty()) return false;
        script.Tap(sightings.front().screen);
        return true;
    }
};

TEST_F(SlowMotionScreenshotTest, TheCameraFliesTowardsTheLastEnemyWhileTheBulletTravels) {
    // A player past the tutorial: no lesson stops the first stage.
    for (int state = 0; state < Game::kTutorialStateCount; ++state)
        Hub().Model.CompletedStates.push_back(static_cast<Game::TutorialState>(state));
    Tap(ScreenCenter(*GetScene().Find("Hud/Menu/Play")));
    Game::GameManager& hub = Hub();
    ASSERT_NE(hub.Fog, nullptr) << "Play enters the arena";
    ASSERT_EQ(hub.Model.LevelIndex, 0);

    Game::Bot::BotEyes eyes(GetScene());
    std::vector<Game::Bot::Sighting> sightings;
    // Both runners of the first stage out of the fog and running.
    ASSERT_TRUE(RunUntil(
        [&] {
            eyes.LookAtField(sightings);
            return sightings.size() == 2;
        },
        60 * 10));
    Frames(60);

    ASSERT_TRUE(TapEnemy(eyes));
    ASSERT_TRUE(RunUntil([&] { return hub.CountAliveEnemies() == 1; }, 60)) << "the first shot kills";
    EXPECT_FALSE(Detector().IsPlaySlowMotion) << "another enemy still runs";

    Frames(70); // more than a second: the next kill gets the camera flight
    Engine::Transform& camera = Root().Get<Game::UI::GameView>()->CameraOrbit()->GetTransform();
    const Engine::Vector3 aiming = camera.Position();
    ASSERT_TRUE(TapEnemy(eyes));
    ASSERT_TRUE(RunUntil([&] { return Detector().IsPlaySlowMotion; }, 3));
    EXPECT_FLOAT_EQ(Engine::Clock::Current().TimeScale(), 0.2f);
    Frames(2);
    EXPECT_GT(Engine::Vector3::Distance(camera.Position(), aiming), 1.0f)
        << "the camera left the sniper's shoulder";

    if (const char* dump = std::getenv("FOGSHOT_DUMP_REPLAY")) {
        for (int i = 0; i < 40; ++i) {
            Frames(4);
            Shot().SavePng(std::string(dump) + "/replay_" + std::to_string(i) + ".png");
        }
        return;
    }
    Frames(kMomentFrames - 2);
    TestSupport::ExpectMatchesStored(Shot(), Stored("slowmo_replay.png"));
}

} // namespace
