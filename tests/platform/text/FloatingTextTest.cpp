/*
 * Steps a FloatingTextDisplay by hand and checks how its texts move, fade, merge, expire and land
 * on the screen. A test builds a display from a list of styles, shows texts by style index,
 * advances it with a scaled and an unscaled time step, and reads the state back from the live
 * texts. Position and alpha are asked of the display, because they follow from a text's age
 * together with its style. The last two tests cover the style data itself, first the shipped file
 * and then malformed input.
 */
#include "platform/base/DataError.h"
#include "platform/math/MathTestUtil.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/text/FloatingTextDisplay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

using namespace Engine;
using MathTest::Near;

namespace {

// Builds a style in code. The fade lies at the end of the life, so a fade of 0 keeps the text
// opaque until it goes.
FloatingTextStyle Style(float life, float fade, float rise = 1.0f, bool unscaled = false) {
    FloatingTextStyle s;
    s.life = life;
    s.fadeTime = fade;
    s.riseSpeed = rise;
    s.unscaledTime = unscaled;
    return s;
}

// Without the environment variable the path is relative, so the tests must then be run from the
// folder that holds assets.
std::filesystem::path AssetsRoot() {
    const char* env = std::getenv("FOGSHOT_ASSETS");
    return env ? std::filesystem::path(env) : std::filesystem::path("assets");
}

} // namespace

TEST(FloatingTextDisplay, TextsRiseFadeAndExpireWithTheirStyle) {
    FloatingTextDisplay display({Style(1.0f, 0.5f, 2.0f), Style(3.0f, 0.0f)});
    display.Show("25", 0, {1, 2, 3});
    display.Show("Headshot", 1, {0, 0, 0});

    // After 0.25 s at speed 2 the text has risen 0.5, from y 2 to 2.5. Its fade takes the last 0.5
    // s of a 1 s life, so it is still fully opaque.
    display.Advance(0.25f, 0.25f);
    const FloatingText& damage = display.Texts()[0];
    EXPECT_TRUE(Near(display.WorldPosition(damage), {1, 2.5f, 3}));
    EXPECT_FLOAT_EQ(display.Alpha(damage), 1.0f);
    // The age is now 0.75 s: 0.25 s of the 0.5 s fade remain, which gives alpha 0.5.
    display.Advance(0.5f, 0.5f);
    EXPECT_NEAR(display.Alpha(display.Texts()[0]), 0.5f, 1e-5f) << "half-way through its fade";
    // At 1.05 s the first text is past its life of 1 s, while the second has a life of 3 s and
    // moves up to index 0.
    display.Advance(0.3f, 0.3f);
    ASSERT_EQ(display.Texts().size(), 1u) << "the damage text lived its second";
    EXPECT_EQ(display.Texts()[0].text, "Headshot");
}

TEST(FloatingTextDisplay, AStylesStartHeightLiftsItsTextsFromTheStart) {
    // Parsed from JSON because the Style helper does not set a start height. The rise speed is
    // left out, so the second check also relies on its default of one unit per second: 2 + 0.5 =
    // 2.5.
    auto styles = FloatingTextStyle::Parse(R"({"styles": [{"fontSize": 30, "life": 1, "startHeight": 2}]})",
                                           "styles.json");
    FloatingTextDisplay display(styles);
    display.Show("Headshot", 0, {1, 0, 3});
    EXPECT_TRUE(Near(display.WorldPosition(display.Texts()[0]), {1, 2, 3}));
    display.Advance(0.5f, 0.5f);
    EXPECT_TRUE(Near(display.WorldPosition(display.Texts()[0]), {1, 2.5f, 3}));
}

TEST(FloatingTextDisplay, ClearingOneStyleLeavesTheOthers) {
    FloatingTextDisplay display({Style(1, 0), Style(1, 0), Style(1, 0)});
    display.Show("Headshot", 2, {});
    display.Show("DOUBLE KILL", 1, {});
    display.Show("TRIPLE KILL", 0, {});
    display.Show("Headshot", 2, {});
    // The cleared texts sit between the two of style 2, so removal from the middle must keep both
    // neighbours.
    display.Clear(1);
    display.Clear(0);
    EXPECT_EQ(display.CountOfStyle(2), 2);
    EXPECT_EQ(display.Texts().size(), 2u);
    display.ClearAll();
    EXPECT_TRUE(display.Texts().empty());
}

TEST(FloatingTextDisplay, StackingTextsMergeWhileShownAndRestartTheirLife) {
    FloatingTextDisplay display({Style(1, 0.2f), Style(1, 0.2f)});
    display.ShowStacking("10", 0, {0, 0, 0});
    display.Advance(0.6f, 0.6f);
    // At 0.6 s the first text is still alive, so the numbers add up to 25 in one entry, which
    // takes the new position and age 0. Text that is not a number gets a repeat count instead.
    display.ShowStacking("15", 0, {4, 0, 0});
    display.ShowStacking("COMBO", 1, {});
    display.ShowStacking("COMBO", 1, {});
    ASSERT_EQ(display.Texts().size(), 2u);
    const FloatingText& sum = display.Texts()[0];
    EXPECT_EQ(sum.text, "25");
    EXPECT_FLOAT_EQ(sum.age, 0.0f);
    EXPECT_TRUE(Near(sum.origin, {4, 0, 0}));
    EXPECT_EQ(display.Texts()[1].text, "COMBO x2");

    // A full second ends the restarted life as well. A leftover sum would show 30 here.
    display.Advance(1.0f, 1.0f);
    display.ShowStacking("5", 0, {});
    EXPECT_EQ(display.Texts().back().text, "5") << "once gone, a stacking text starts afresh";
}

TEST(FloatingTextDisplay, UnscaledStylesKeepMovingWhileTheGameIsFrozen) {
    FloatingTextDisplay display({Style(1, 0), Style(1, 0, 1, true)});
    display.Show("game", 0, {});
    display.Show("menu", 1, {});
    // The scaled step is 0 and the unscaled one 2 s, so the style on unscaled time outlives its 1
    // s and the other does not age.
    display.Advance(0.0f, 2.0f);
    ASSERT_EQ(display.Texts().size(), 1u);
    EXPECT_EQ(display.Texts()[0].text, "game");
}

TEST(FloatingTextDisplay, ProjectsThroughTheCameraAndSkipsTextsBehindIt) {
    Scene scene;
    Scene::Scope sceneScope{scene};
    Screen screen{540, 960};
    Screen::Scope screenScope{screen};
    Camera* camera = scene.CreateGameObject("Camera")->AddComponent<Camera>();

    // Rise speed 0 keeps the text on the camera's axis, so it lands at the centre of the 540 by
    // 960 screen, (270, 480), with its distance of 10 as z.
    FloatingTextDisplay display({Style(1, 0.5f, 0.0f)});
    display.Show("ahead", 0, {0, 0, 10});
    display.Show("behind", 0, {0, 0, -10});
    std::vector<ScreenText> out;
    display.Project(*camera, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].text, "ahead");
    EXPECT_TRUE(Near(out[0].position, {270, 480, 10}, 1e-3f));
}

TEST(FloatingTextStyle, ShippedStylesCoverTheGamesStyleNumbers) {
    auto styles = FloatingTextStyle::LoadFile(AssetsRoot() / "text" / "styles.json");
    // An assertion that stops the test, since styles[7] is read next.
    ASSERT_GE(styles.size(), 8u) << "the kill messages use styles 4 to 7";
    EXPECT_EQ(styles[7].name, "headshot");
    for (const FloatingTextStyle& s : styles) EXPECT_LE(s.fadeTime, s.life) << s.name;
}

TEST(FloatingTextStyle, BadStyleDataNamesTheFileAndTheField) {
    struct Case {
        const char* json;
        const char* expected;
    };
    // Each expected string is a fragment of the message. 1e400 does not fit a double and already
    // fails as JSON; 1e300 is a valid double beyond the range of a float, so the error can name
    // the field.
    const Case cases[] = {
        {R"({"styles": [{"fontSize": 30, "life": 1}, {"fontSize": 30}]})",
         "styles.json: styles[1].life: missing"},
        {R"({"styles": [{"fontSize": 30, "life": 1, "color": "orange"}]})", "styles[0].color"},
        {R"({"styles": [{"fontSize": 30, "life": 1, "fadeTime": 2}]})", "styles[0].fadeTime: must lie"},
        {R"({"styles": [{"fontSize": 30, "life": 1, "size": 2}]})", "styles[0].size: unknown field"},
        {R"({"styles": [{"fontSize": 30, "life": 1, "startHeight": "up"}]})", "styles[0].startHeight"},
        {R"({"style": []})", "styles: expected an array"},
        {R"({"styles": [)", "not valid JSON"},
        {R"({"styles": [{"fontSize": 1e400, "life": 1}]})", "not valid JSON"},
        {R"({"styles": [{"fontSize": 1e300, "life": 1}]})", "styles[0].fontSize: the number is out of range"},
    };
    for (const Case& c : cases) {
        try {
            FloatingTextStyle::Parse(c.json, "styles.json");
            // Reached when Parse returns normally, which would mean the bad data was accepted.
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}
