/*
 * Feeds hand-made SDL events to the input source and checks what the engine's input then reports.
 * No window is opened; the tests that need coordinates give the source a window size and a
 * drawable size instead. The order is to handle the events, begin a frame and then query, because
 * presses and releases are reported for a single frame. The result of `Handle` tells whether the
 * source took the event as input.
 */
#include "platform/gl/SdlInputSource.h"
#include "platform/input/Input.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// SDL keeps motion and button events in different members of one union, so only the member that
// fits the type is filled. `which` names the device, and SDL_TOUCH_MOUSEID there marks a mouse
// event that SDL made from a touch.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = button;
        e.button.which = which;
    }
    return e;
}

// SDL gives finger positions as shares of the window from 0 to 1, measured from the top left, and
// not in pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

class SdlInputTest : public ::testing::Test {
protected:
    SdlInputTest() { input.SetSource(&source); }
    Input input;
    SdlInputSource source;
};

} // namespace

TEST_F(SdlInputTest, MousePositionsBecomeDrawablePixelsFromTheBottomLeft) {
    struct Case {
        int windowW, windowH, drawableW, drawableH, x, y;
        float expectedX, expectedY;
    };
    // Positions are scaled to drawable pixels and then flipped from the last row. In the third
    // case the scale is 2, so x 100 becomes 200 and y 60 becomes 1919 - 120 = 1799.
    const Case cases[] = {{540, 960, 540, 960, 0, 0, 0, 959},
                          {540, 960, 540, 960, 539, 959, 539, 0},
                          {540, 960, 1080, 1920, 100, 60, 200, 1919 - 120}};
    for (const Case& c : cases) {
        source.SetWindowSize(c.windowW, c.windowH, c.drawableW, c.drawableH);
        source.Handle(Mouse(SDL_MOUSEMOTION, c.x, c.y));
        input.BeginFrame();
        EXPECT_EQ(input.MousePosition().x, c.expectedX);
        EXPECT_EQ(input.MousePosition().y, c.expectedY);
    }
}

TEST_F(SdlInputTest, ButtonsMapToTheEngineNumbering) {
    source.SetWindowSize(540, 960, 540, 960);
    // SDL numbers the middle button 2 and the right one 3, while the engine has right as 1 and
    // middle as 2, so the numbers cannot simply be shifted by one.
    source.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT));
    source.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_MIDDLE));
    EXPECT_FALSE(source.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_X1))) << "no such button";
    input.BeginFrame();
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_TRUE(input.GetMouseButtonDown(1));
    EXPECT_TRUE(input.GetMouseButtonDown(2));
}

TEST_F(SdlInputTest, TouchesDrivePointerAndCountWithoutTheMouseCopiesSdlMakes) {
    source.SetWindowSize(540, 960, 540, 960);
    source.Handle(Finger(SDL_FINGERDOWN, 1001, 0.5f, 0.25f));
    // SDL also sends a mouse event for a touch. Taking it would report the same contact twice, so
    // both copies must be refused.
    EXPECT_FALSE(source.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 270, 240, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)));
    EXPECT_FALSE(source.Handle(Mouse(SDL_MOUSEMOTION, 270, 240, 0, SDL_TOUCH_MOUSEID)));
    input.SetMultiTouchEnabled(true);
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButtonDown(0)) << "the first finger is the primary pointer";
    EXPECT_EQ(input.TouchCount(), 1);
    // Shares are scaled by the last pixel index: 0.5 * 539 = 269.5, and (1 - 0.25) * 959 = 719.25
    // after the flip.
    EXPECT_NEAR(input.MousePosition().x, 269.5f, 0.01f);
    EXPECT_NEAR(input.MousePosition().y, 719.25f, 0.01f);

    // This id does not fit in 32 bits, so storing finger ids in a narrower type would lose track
    // of the finger.
    source.Handle(Finger(SDL_FINGERDOWN, 7777777777LL, 0.1f, 0.9f));
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 2);
    EXPECT_NEAR(input.MousePosition().x, 269.5f, 0.01f) << "a second finger does not take the pointer";

    // Lifting the first finger releases the primary button even though the second is still down
    // and moving; the touch count keeps the second.
    source.Handle(Finger(SDL_FINGERUP, 1001, 0.5f, 0.25f));
    source.Handle(Finger(SDL_FINGERMOTION, 7777777777LL, 0.2f, 0.9f));
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 1);
    EXPECT_TRUE(input.GetMouseButtonUp(0));
}

TEST_F(SdlInputTest, KeysMapAndRepeatsAreDropped) {
    struct Case {
        SDL_Keycode sdl;
        KeyCode key;
    };
    // The back key of Android devices acts as Escape and the keypad's Enter as Return. F13 stands
    // for the keys without a counterpart, which give None.
    const Case cases[] = {{SDLK_a, KeyCode::A},
                          {SDLK_z, KeyCode::Z},
                          {SDLK_0, KeyCode::Alpha0},
                          {SDLK_9, KeyCode::Alpha9},
                          {SDLK_F1, KeyCode::F1},
                          {SDLK_F12, KeyCode::F12},
                          {SDLK_ESCAPE, KeyCode::Escape},
                          {SDLK_AC_BACK, KeyCode::Escape},
                          {SDLK_SPACE, KeyCode::Space},
                          {SDLK_LEFT, KeyCode::LeftArrow},
                          {SDLK_KP_ENTER, KeyCode::Return},
                          {SDLK_F13, KeyCode::None}};
    for (const Case& c : cases) EXPECT_EQ(SdlInputSource::MapKey(c.sdl), c.key) << SDL_GetKeyName(c.sdl);

    source.Handle(Key(SDL_KEYDOWN, SDLK_F10));
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyDown(KeyCode::F10));
    // The repeat is refused, but the key still counts as held: the next frame reports it as down
    // without a new press.
    EXPECT_FALSE(source.Handle(Key(SDL_KEYDOWN, SDLK_F10, true)));
    input.BeginFrame();
    EXPECT_TRUE(input.GetKey(KeyCode::F10));
    EXPECT_FALSE(input.GetKeyDown(KeyCode::F10)) << "a repeat is not a new press";
    source.Handle(Key(SDL_KEYUP, SDLK_F10));
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyUp(KeyCode::F10));
}

namespace {

SDL_Event Window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

TEST_F(SdlInputTest, FocusLossAndMinimisingReachTheInputAsFocusChanges) {
    struct Case {
        Uint8 away;
        Uint8 back;
    };
    // Each pair takes the focus away and gives it back, so the second pass starts with the focus
    // held, as the first did.
    for (const Case c : {Case{SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
                         Case{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}}) {
        EXPECT_TRUE(source.Handle(Window(c.away)));
        input.BeginFrame();
        EXPECT_TRUE(input.FocusLost());
        EXPECT_TRUE(source.Handle(Window(c.back)));
        input.BeginFrame();
        EXPECT_TRUE(input.HasFocus());
    }
    EXPECT_FALSE(source.Handle(Window(SDL_WINDOWEVENT_MOVED))) << "other window events are not input";
}

} // namespace
