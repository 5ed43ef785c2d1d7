/*
 * Runs the window loop in hidden windows and checks what it does to the runtime, the clock, the
 * screen size, the log and a screenshot file. Options are filled in before a runner is made, and
 * the runner is opened before it runs. Input is pushed onto SDL's own event queue once the window
 * is open, and the next run picks it up.
 */
#include "GlTestFixture.h"
#include "platform/app/Runtime.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"

#include <SDL.h>

#include <filesystem>
#include <string>

using namespace Engine;

namespace {

// A negative frame count sets no limit, so such a run goes on until a quit event.
WindowRunnerOptions Hidden(int frames) {
    WindowRunnerOptions o;
    o.hidden = true;
    o.frames = frames;
    o.targetFrameRate = 0;
    return o;
}

} // namespace

TEST_F(GlTest, RunPlaysTheFramesAskedForThenWritesTheScreenshot) {
    AddCamera({0, 2, -5}, {0, 0, 0});
    AddMesh(Primitives::Box(), Color::Red(), {0, 0, 0});
    std::filesystem::path shot = std::filesystem::temp_directory_path() / "fogshot_gl_test" / "shot.png";
    // A picture left by an earlier run could otherwise be loaded below and hide a failure to write
    // one. Removing a file that does not exist is no error.
    std::filesystem::remove(shot);
    WindowRunnerOptions options = Hidden(5);
    options.screenshotPath = shot.string();
    options.showFps = true;
    WindowRunner run(options);
    ASSERT_TRUE(run.Open()) << run.Error();

    EXPECT_EQ(run.Run(*runtime), 0);
    EXPECT_EQ(runtime->GetClock().FrameCount(), 5);
    EXPECT_EQ(run.Times().Count(), 4u) << "times between frames";
    PixelImage image;
    ASSERT_TRUE(PixelImage::LoadPng(shot.string(), image));
    EXPECT_EQ(image.width, 540);
    EXPECT_EQ(image.height, 960);
    EXPECT_GT(run.LastFrameStats().drawCalls, 1) << "the box and the fps overlay";
}

TEST_F(GlTest, WindowEventsReachTheCurrentInputAndQuitEndsTheRun) {
    Input& input = runtime->GetInput();
    WindowRunner run(Hidden(1));
    ASSERT_TRUE(run.Open()) << run.Error();

    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.state = SDL_PRESSED;
    press.button.x = 100;
    press.button.y = 60;
    SDL_PushEvent(&press);
    // Only one frame is played, because a press is reported just for the frame it arrives in and a
    // second frame would clear it before the check.
    run.Run(*runtime);
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_EQ(input.MousePosition().x, 100.0f);
    // The flip starts from the last row: 959 - 60 = 899.
    EXPECT_EQ(input.MousePosition().y, 899.0f) << "60 pixels below the top of 960";

    WindowRunner endless(Hidden(-1));
    ASSERT_TRUE(endless.Open());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // The quit is queued before the run starts, and the endless run ends without playing a frame.
    // The frame count of 1 checked below is the one left by the first run.
    SDL_PushEvent(&quit);
    EXPECT_EQ(endless.Run(*runtime), 0);
    EXPECT_EQ(runtime->GetClock().FrameCount(), 1) << "the quit came before the second frame";
}

TEST_F(GlTest, TheScreenTakesTheDrawableSize) {
    WindowRunnerOptions options = Hidden(1);
    options.width = 320;
    options.height = 480;
    WindowRunner small(options);
    ASSERT_TRUE(small.Open());
    // Nothing has been run yet, so opening the window is enough to set the screen's size.
    EXPECT_EQ(screen.Width(), small.DrawableWidth());
    EXPECT_EQ(screen.Height(), small.DrawableHeight());
    EXPECT_EQ(screen.Width(), 320);
}

TEST_F(GlTest, AManualClockMovesAFrameAFrameSoTheRunRepeatsItself) {
    WindowRunner run(Hidden(6));
    ASSERT_TRUE(run.Open());
    const float start = runtime->GetClock().UnscaledTime();
    run.Run(*runtime);
    // Six frames of a sixtieth of a second make 0.1 seconds, however long they really took. Taking
    // the difference from `start` keeps any earlier time out of the result.
    EXPECT_NEAR(runtime->GetClock().UnscaledTime() - start, 6.0f / 60.0f, 1e-5f);
}

TEST_F(GlTest, TheWindowOpensWhereItWasAskedUnlessThatIsOffEveryDisplay) {
    WindowRunnerOptions options = Hidden(1);
    options.width = 320;
    options.height = 480;
    options.x = 30;
    options.y = 40;
    WindowRunner placed(options);
    ASSERT_TRUE(placed.Open());
    EXPECT_EQ(placed.Geometry(), (WindowGeometry{30, 40, 320, 480}));

    // Only x is moved off the displays; the size asked for has to survive the new placement.
    options.x = 20000;
    WindowRunner lost(options);
    ASSERT_TRUE(lost.Open());
    EXPECT_LT(lost.Geometry().x, 20000) << "a window off every display comes back centred";
    EXPECT_EQ(lost.Geometry().width, 320);
}

TEST_F(GlTest, AnIconThatCannotBeReadIsLoggedAndTheWindowStillOpens) {
    WindowRunnerOptions options = Hidden(1);
    options.iconPath = (std::filesystem::temp_directory_path() / "fogshot_gl_test" / "no-icon.png").string();
    std::string warnings;
    auto previous = Logger::SetCapture([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Warning) warnings += std::string(line) + "\n";
    });
    WindowRunner run(options);
    bool opened = run.Open();
    // The capture refers to the local `warnings`, so the previous one is put back before the test
    // can end. Nothing between the two calls may return early, which is why the result of opening
    // is only checked afterwards.
    Logger::SetCapture(previous);
    EXPECT_TRUE(opened) << run.Error();
    EXPECT_NE(warnings.find("no-icon.png"), std::string::npos) << warnings;
}
