#include "ui/InGameHudFixture.h"

#include "screens/ScreenshotFixture.h"
#include "support/ImageCompare.h"

#include "platform/gl/PixelImage.h"
#include "platform/gl/WindowRunner.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// The in-game screens as the offscreen driver draws them, against stored frames: the pause, win
// and lose screens, the escape counter and the helicopter's bar, on a small phone and (the
// screens with the most text) on a large one.
class InGameHudScreenshotTest : public TestSupport::ScreenshotFixture<InGameHudTest>,
                                public testing::WithParamInterface<std::pair<int, int>> {
protected:
    void SetUp() override {
        Engine::WindowRunnerOptions options;
        options.width = GetParam().first;
        options.height = GetParam().second;
        OpenWindow(options);
    }

    void ExpectLooksAsStored(const std::string& name) {
        const Engine::PixelImage shot = Shot();
        EXPECT_GT(shot.DistinctColors(), 100u) << "the street and the screen, not a blank frame";
        const std::string file =
            name + (GetParam().first == 540 ? "" : "_" + std::to_string(GetParam().first)) + ".png";
        TestSupport::ExpectMatchesStored(shot, Stored(file));
    }
    bool Large() const { return GetParam().first > 540; }
};

TEST_P(InGameHudScreenshotTest, ThePauseScreen) {
    EnterArena(1);
    Frames(40);
    TapOn("Hud/Game/Pause");
    ExpectLooksAsStored("hud_pause");
}

TEST_P(InGameHudScreenshotTest, TheWinScreen) {
    WinTheFirstBlock();
    ExpectLooksAsStored("hud_win");
}

TEST_P(InGameHudScreenshotTest, TheLoseScreen) {
    LoseAt(1);
    ExpectLooksAsStored("hud_lose");
}

TEST_P(InGameHudScreenshotTest, TheEscapeCounterInTheArena) {
    if (Large()) GTEST_SKIP() << "stored on the small phone";
    Hub().Model.EnemyEscapedInHelicopterDefault = 4;
    Hub().Model.EnemyEscapedInHelicopterTank = 2;
    EnterArena(1);
    Frames(30);
    ExpectLooksAsStored("hud_escape_counter");
}

// The real road there: the bot clears the block's last stage, then leaves the helicopter be.
TEST_P(InGameHudScreenshotTest, TheHelicopterBarHalfFull) {
    if (Large()) GTEST_SKIP() << "stored on the small phone";
    EnterArena(2);
    Game::Bot::BotSettings settings;
    settings.skill = 1.0f;
    StartBot(settings, 0);
    ASSERT_TRUE(RunUntil([this] { return Hub().GamePartType == Game::States::GamePartType::Parachutist; }));
    bot.reset();
    ASSERT_TRUE(RunUntil([this] { return Hub().Helicopter->Progress() >= 0.5f; }, 60.0f));
    ExpectLooksAsStored("hud_helicopter_progress");
}

INSTANTIATE_TEST_SUITE_P(PhoneSizes, InGameHudScreenshotTest,
                         testing::Values(std::pair{540, 960}, std::pair{1080, 1920}),
                         [](const auto& info) { return std::to_string(info.param.first); });

} // namespace
