/*
 * Checks how Input turns queued events into per-frame button, key, touch and focus state. The
 * tests queue events on a script, then begin frames, mostly through Next, and read what that frame
 * shows. The rule behind most of them is that a press and release queued together are spread over
 * successive frames, so code that polls once per frame sees both edges. The order of script calls
 * and frame calls is therefore part of what is tested.
 */
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

struct Frame {
    bool held, down, up;
};

class InputTest : public ::testing::Test {
protected:
    // Both members are constructed before this body runs, so script already exists when its
    // address is taken.
    InputTest() { input.SetSource(&script); }
    // Begins the frame before reading, so the three flags describe the same new frame; calling it
    // twice consumes two frames.
    Frame Next() {
        input.BeginFrame();
        return {input.GetMouseButton(0), input.GetMouseButtonDown(0), input.GetMouseButtonUp(0)};
    }
    Input input;
    ScriptedInput script;
};

void ExpectFrame(Frame actual, Frame expected, int frame) {
    EXPECT_EQ(actual.held, expected.held) << "held, frame " << frame;
    EXPECT_EQ(actual.down, expected.down) << "down, frame " << frame;
    EXPECT_EQ(actual.up, expected.up) << "up, frame " << frame;
}

} // namespace

TEST_F(InputTest, PressAndReleaseBetweenTwoFramesShowAsAHeldFrameThenARelease) {
    script.Tap({100, 200});
    ExpectFrame(Next(), {true, true, false}, 1);
    EXPECT_EQ(input.MousePosition().x, 100.0f);
    EXPECT_EQ(input.MousePosition().y, 200.0f);
    // The release had to wait for this frame; shown in frame 1 it would have cancelled the press
    // before anyone read it.
    ExpectFrame(Next(), {false, false, true}, 2);
    ExpectFrame(Next(), {false, false, false}, 3);
}

TEST_F(InputTest, EventsAfterALatchedChangeKeepTheirOrder) {
    // Two taps queued at once play out over four frames, the second press at its own position.
    script.Tap({10, 10});
    script.Tap({50, 60});
    // Two taps make four button changes, and the button can change only once per frame, hence four
    // frames.
    const Frame expected[] = {
        {true, true, false}, {false, false, true}, {true, true, false}, {false, false, true}};
    for (int i = 0; i < 4; ++i) ExpectFrame(Next(), expected[i], i + 1);
    EXPECT_EQ(input.MousePosition().x, 50.0f);
    EXPECT_EQ(input.PendingEvents(), 0u);
}

TEST_F(InputTest, HeldPressReportsDownOnceAndFollowsMoves) {
    script.Press({0, 0});
    // Keeps the move and the release out of the first two frames, so frame 2 shows a plain hold
    // with no down edge.
    script.WaitFrames(2);
    script.Move({30, 40});
    script.Release({35, 45});
    ExpectFrame(Next(), {true, true, false}, 1);
    ExpectFrame(Next(), {true, false, false}, 2);
    // Move and release in one poll: the move lands, the release too (no press to undo this frame).
    ExpectFrame(Next(), {false, false, true}, 3);
    // The release carries its own position, so x ends at 35 and not at the 30 of the move before
    // it.
    EXPECT_EQ(input.MousePosition().x, 35.0f);
}

TEST_F(InputTest, FirstFingerDrivesThePointerAndTouchCountFollowsFingers) {
    input.SetMultiTouchEnabled(true);
    script.FingerDown(1, {100, 100});
    script.WaitFrames(1);
    script.FingerDown(2, {300, 300});
    script.FingerMove(1, {110, 120});
    script.WaitFrames(1);
    script.FingerUp(2, {300, 300});

    ExpectFrame(Next(), {true, true, false}, 1);
    EXPECT_EQ(input.TouchCount(), 1);
    Next();
    EXPECT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.MousePosition().x, 110.0f) << "the second finger never moves the pointer";
    EXPECT_TRUE(input.GetMouseButton(0));
    Next();
    EXPECT_EQ(input.TouchCount(), 1);
    EXPECT_TRUE(input.GetMouseButton(0));
}

TEST_F(InputTest, WithoutMultiTouchASecondFingerIsNotSeen) {
    script.FingerDown(1, {100, 100});
    script.FingerDown(2, {300, 300});
    Next();
    EXPECT_EQ(input.TouchCount(), 1);
    // The unseen finger's release must not end the press, since finger 1 is still down.
    script.FingerUp(2, {300, 300});
    Next();
    EXPECT_TRUE(input.GetMouseButton(0));
}

TEST_F(InputTest, KeyStrokeBetweenFramesIsLatchedLikeAPress) {
    script.KeyPress(KeyCode::F5);
    Next();
    EXPECT_TRUE(input.GetKey(KeyCode::F5));
    EXPECT_TRUE(input.GetKeyDown(KeyCode::F5));
    EXPECT_FALSE(input.GetKeyDown(KeyCode::Escape));
    Next();
    EXPECT_FALSE(input.GetKey(KeyCode::F5));
    EXPECT_TRUE(input.GetKeyUp(KeyCode::F5));
    Next();
    EXPECT_FALSE(input.AnyKeyDown());
}

// A window sent to the background and brought back between two frames is still seen as gone for
// one frame, so a game that pauses on focus loss never misses it.
TEST_F(InputTest, FocusLostAndRegainedBetweenFramesShowsOneLostFrame) {
    EXPECT_TRUE(input.HasFocus());
    script.Focus(false);
    script.Focus(true);
    Next();
    EXPECT_FALSE(input.HasFocus());
    EXPECT_TRUE(input.FocusLost());
    Next();
    EXPECT_TRUE(input.HasFocus());
    EXPECT_FALSE(input.FocusLost());
    // Focus is already held here, so this event must not produce a lost frame.
    script.Focus(true);
    Next();
    EXPECT_FALSE(input.FocusLost()) << "gaining focus it already has changes nothing";
}
