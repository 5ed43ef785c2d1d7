// The guidance as the window shows it: the first lesson's hint over the first runners of a fresh
// player's first stage, and a kill series announced over the ring; each frame compared with a
// stored one. FOGSHOT_GUIDANCE_SIZE=WxH draws them at another window size instead and writes them
// to FOGSHOT_GUIDANCE_DUMP (a folder) for a look, comparing nothing.
#include "ui/MenuTestFixture.h"

#include "screens/ScreenshotFixture.h"
#include "support/ImageCompare.h"

#include "arena/fog/FogController.h"
#include "game/states/GamePlayState.h"
#include "guidance/HintModule.h"
#include "guidance/TutorialModule.h"
#include "platform/gl/PixelImage.h"
#include "platform/gl/WindowRunner.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace {

class GuidanceScreenshotTest : public TestSupport::ScreenshotFixture<MenuTest> {
protected:
    void SetUp() override {
        Engine::WindowRunnerOptions options;
        if (const char* size = std::getenv("FOGSHOT_GUIDANCE_SIZE"))
            _custom = std::sscanf(size, "%dx%d", &options.width, &options.height) == 2;
        OpenWindow(options);
    }

    void Check(const char* name) {
        Engine::PixelImage frame = Shot();
        if (_custom) {
            const char* dump = std::getenv("FOGSHOT_GUIDANCE_DUMP");
            frame.SavePng(std::string(dump != nullptr ? dump : "/tmp") + "/" + name);
            return;
        }
        TestSupport::ExpectMatchesStored(frame, Stored(name));
    }

    Game::States::GamePlayState* Arena() {
        return dynamic_cast<Game::States::GamePlayState*>(States().Current());
    }
    bool RunUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames && !done(); ++i) Frames(1);
        return done();
    }

private:
    bool _custom = false;
};

TEST_F(GuidanceScreenshotTest, TheFirstLessonPointsAtTheRunnerWithItsTitle) {
    Tap(ScreenCenter(*GetScene().Find("Hud/Menu/Play")));
    ASSERT_NE(Arena(), nullptr) << "Play enters the arena";
    auto* tutorial = Arena()->FindModule<Game::Modules::TutorialModule>();
    ASSERT_TRUE(RunUntil([&] { return !tutorial->RunningStates().empty(); }, 60 * 10));
    ASSERT_FALSE(Arena()->FindModule<Game::Modules::HintModule>()->UnitHints().empty());
    Frames(115); // the blink back at full strength
    Check("guidance_hint.png");
}

TEST_F(GuidanceScreenshotTest, AHeadshotAndADoubleKillRiseOverTheRing) {
    for (int state = 0; state < Game::kTutorialStateCount; ++state)
        Hub().Model.CompletedStates.push_back(static_cast<Game::TutorialState>(state));
    Tap(ScreenCenter(*GetScene().Find("Hud/Menu/Play")));
    ASSERT_NE(Arena(), nullptr);
    // Kills are announced where the enemy stood.
    const Engine::Vector3 centre = Hub().Fog->GetPositionHeightZero();
    Hub().FireEnemyKill(centre + Engine::Vector3(-1.0f, 0.0f, 0.5f), true);
    Frames(20);
    Hub().FireEnemyKill(centre + Engine::Vector3(0.8f, 0.0f, -0.5f), true);
    Frames(15);
    Check("guidance_kill_message.png");
}

} // namespace
