/*
 * Checks how browser-style events become engine input. The tests call WebInputSource as page
 * callbacks would, begin a frame on Input, and read the result there, so translation and delivery
 * are covered together. Pending shows how many events were queued before a frame takes them, which
 * is how dropped events are told apart from queued ones.
 */
#include "platform/input/WebInputSource.h"
#include "platform/input/Input.h"

#include <gtest/gtest.h>

#include <string_view>
#include <utility>

using namespace Engine;

namespace {

// A 300 x 500 CSS canvas on a screen with a device pixel ratio of 2: a 600 x 1000 drawable.
class WebInputSourceTest : public ::testing::Test {
protected:
    WebInputSourceTest() {
        source.SetCanvasSize(300.0, 500.0, 600, 1000);
        input.SetSource(&source);
    }
    Input input;
    WebInputSource source;
};

} // namespace

TEST_F(WebInputSourceTest, ATouchLandsOnTheDrawablePixelUnderTheFingerFromTheBottomLeft) {
    source.Touch(WebInputSource::Phase::Down, 91, 150.0, 100.0);
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_EQ(input.TouchCount(), 1);
    // CSS x is scaled by drawable width over canvas width: 150 * 600 / 300 = 300.
    EXPECT_FLOAT_EQ(input.MousePosition().x, 300.0f);
    EXPECT_FLOAT_EQ(input.MousePosition().y, 799.0f); // 1000 - 1 - 100 * 2
    source.Touch(WebInputSource::Phase::Up, 91, 150.0, 100.0);
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(WebInputSourceTest, ACancelledTouchEndsWhereItWasLastSeen) {
    source.Touch(WebInputSource::Phase::Down, 7, 10.0, 10.0);
    source.Touch(WebInputSource::Phase::Move, 7, 40.0, 60.0);
    input.BeginFrame();
    // A cancel brings no position, so the last one, (40, 60), is used: x = 40 * 2 = 80 and y =
    // 1000 - 1 - 60 * 2 = 879.
    source.TouchCancel(7);
    source.TouchCancel(8); // never down: nothing
    // The frame above already took the down and the move, so only the cancel of finger 7 is left.
    EXPECT_EQ(source.Pending(), 1u);
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_FLOAT_EQ(input.MousePosition().x, 80.0f);
    EXPECT_FLOAT_EQ(input.MousePosition().y, 879.0f);
}

TEST_F(WebInputSourceTest, TheDomsRightButtonIsTheEnginesButtonOne) {
    source.Mouse(WebInputSource::Phase::Down, 2, 5.0, 5.0);
    // The DOM counts the middle button as 1 and the right as 2, while the engine has them the
    // other way round, so the two numbers swap.
    source.Mouse(WebInputSource::Phase::Down, 1, 5.0, 5.0);
    source.Mouse(WebInputSource::Phase::Down, 4, 5.0, 5.0); // a side button the engine has not
    EXPECT_EQ(source.Pending(), 2u);
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButtonDown(1));
    EXPECT_TRUE(input.GetMouseButtonDown(2));
    EXPECT_FALSE(input.GetMouseButton(0));
}

TEST_F(WebInputSourceTest, KeysAreMappedFromTheirCodesAndRepeatsDropped) {
    const std::pair<std::string_view, KeyCode> cases[] = {
        {"KeyA", KeyCode::A},
        {"KeyZ", KeyCode::Z},
        {"Digit0", KeyCode::Alpha0},
        {"Digit9", KeyCode::Alpha9},
        {"F1", KeyCode::F1},
        {"F12", KeyCode::F12},
        {"Escape", KeyCode::Escape},
        {"Enter", KeyCode::Return},
        {"ArrowLeft", KeyCode::LeftArrow},
        {"ShiftLeft", KeyCode::LeftShift},
        {"F13", KeyCode::None},
        {"F0", KeyCode::None},
        {"Keya", KeyCode::None},
        {"KeyAB", KeyCode::None},
        {"", KeyCode::None},
    };
    // Near misses such as "Keya", "KeyAB" and "F0" must give None, so a matching prefix alone is
    // not enough.
    for (const auto& [code, key] : cases) EXPECT_EQ(WebInputSource::MapKey(code), key) << code;

    EXPECT_TRUE(source.Key(true, "Space", false));
    // A repeat still returns true, because the key is one the engine knows, but it queues nothing.
    // Only an unmapped key returns false, so the three calls leave one event.
    EXPECT_TRUE(source.Key(true, "Space", true));
    EXPECT_FALSE(source.Key(true, "MediaPlayPause", false));
    EXPECT_EQ(source.Pending(), 1u);
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Space));
}

TEST_F(WebInputSourceTest, AHiddenPageIsFocusLostAndShownAgainFocusBack) {
    source.Focus(false);
    input.BeginFrame();
    EXPECT_FALSE(input.HasFocus());
    EXPECT_TRUE(input.FocusLost());
    source.Focus(true);
    input.BeginFrame();
    EXPECT_TRUE(input.HasFocus());
}
