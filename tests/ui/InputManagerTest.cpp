/*
 * Drives the input manager with a scripted pointer on a headless runtime and checks the touch
 * phase it reports frame by frame. Each test queues finger events on the script, steps the runtime
 * so that the engine input takes them in, and then reads the manager. The phase depends on earlier
 * reads as well as on the fingers, so the order of events, frames and reads is part of what is
 * tested.
 */
#include "ui/InputManager.h"

#include "platform/app/Runtime.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using Game::Managers::InputManager;
using Game::Managers::TouchPhase;

class InputManagerTest : public ::testing::Test {
protected:
    InputManagerTest() { runtime->GetInput().SetSource(&script); }
    void Frame() { runtime->Step(Engine::Runtime::kHeadlessFrameSeconds); }

    std::unique_ptr<Engine::Runtime> runtime = Engine::Runtime::CreateHeadless(0);
    Engine::ScriptedInput script;
    InputManager input; // made after the runtime: it switches multi-touch on
};

TEST_F(InputManagerTest, OneFingerPressesAdvanceOncePerFrameAndSecondFingersOrTheSwitchRelease) {
    EXPECT_TRUE(runtime->GetInput().MultiTouchEnabled());
    const Engine::Vector2 at{200, 300};
    struct Step {
        std::function<void()> before; // queued input or a switch, for this frame
        TouchPhase expected;
        const char* what;
    };
    // The rows share one manager and one script, so each expected phase builds on the rows before
    // it and they can't be reordered. Finger 0 stays down from the first row until the row that
    // lifts it.
    const std::vector<Step> steps = {
        {[&] { script.FingerDown(0, at); }, TouchPhase::Began, "finger down"},
        {[] {}, TouchPhase::Moved, "held"},
        {[] {}, TouchPhase::Moved, "still held"},
        {[&] {
             script.FingerDown(1, {400, 300});
         },
         TouchPhase::Ended, "a second finger releases"},
        {[] {}, TouchPhase::Canceled, "then stays released"},
        {[&] {
             script.FingerUp(1, {400, 300});
         },
         TouchPhase::Began, "lifting the second finger is a fresh press"},
        {[&] { input.SetActive(false); }, TouchPhase::Ended, "switched off while held"},
        {[] {}, TouchPhase::Canceled, "off"},
        {[&] { input.SetActive(true); }, TouchPhase::Began, "switched on while held: a new press"},
        {[&] { script.FingerUp(0, at); }, TouchPhase::Ended, "finger up"},
        {[] {}, TouchPhase::Canceled, "released"},
    };
    // The read after every frame matters: the phase moves on only in frames where somebody reads
    // it.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.before();
        Frame();
        EXPECT_EQ(input.Touch(), step.expected);
        EXPECT_EQ(input.Touch(), step.expected) << "every read in a frame sees the same phase";
        EXPECT_EQ(input.IsPressedTouch(),
                  step.expected == TouchPhase::Began || step.expected == TouchPhase::Moved);
    }
}

TEST_F(InputManagerTest, FramesNobodyReadsDoNotAdvanceThePhase) {
    // Three frames pass before the first read, and it still gives Began rather than Moved.
    script.Press({100, 100});
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(input.Touch(), TouchPhase::Began) << "Began shows at the first read after the press";
    EXPECT_EQ(input.ScreenPosition(), (Engine::Vector3{100, 100, 0}));

    // The finger is still down at (100, 100), so Stationary and (5, 6, 0) can only come from the
    // override.
    input.IsOverridePosition = true;
    input.OverridePosition = {5, 6, 0};
    input.OverrideTouch = TouchPhase::Stationary;
    Frame();
    EXPECT_EQ(input.Touch(), TouchPhase::Stationary);
    EXPECT_TRUE(input.IsPressedTouch()) << "stationary counts as pressed";
    EXPECT_EQ(input.ScreenPosition(), (Engine::Vector3{5, 6, 0}));
}

} // namespace
