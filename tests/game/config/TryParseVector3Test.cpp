/*
 * Runs TryParseVector3 over good and bad text and checks both the returned flag and the vector
 * left behind. JSON objects are read by position, so the keys a, b, c serve as well as x, y, z,
 * and a fourth number in parentheses is ignored.
 */
#include "game/config/GameConfig.h"

#include <gtest/gtest.h>

using Game::Config::GameConfig;

TEST(TryParseVector3, AcceptsTheVectorTextAndTheJsonObjectByKeyOrder) {
    struct Case {
        const char* text;
        bool ok;
        Engine::Vector3 expected;
    };
    const Case cases[] = {
        {"(1, 2, 3)", true, {1, 2, 3}},
        {"(1.5,-2,3e1)", true, {1.5f, -2, 30}},
        {R"({"x":1,"y":2,"z":3})", true, {1, 2, 3}},
        {R"({"a": 4, "b": 5.5, "c": -6})", true, {4, 5.5f, -6}},
        {"{\r\n  \"x\": 7,\r\n  \"y\": 8,\r\n  \"z\": 9\r\n}", true, {7, 8, 9}},
        {"(1, 2, 3, 4)", true, {1, 2, 3}},
        {"(1, 2)", false, {1, 2, 0}},
        {"(1, x, 3)", false, {1, 0, 0}},
        {"1, 2, 3", false, {0, 0, 0}},
        {"", false, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        // Starting from 9 shows that a refusal overwrites the vector too: "(1, 2)" leaves 1, 2, 0,
        // and "(1, x, 3)" stops at x and leaves 1, 0, 0.
        Engine::Vector3 v(9, 9, 9);
        EXPECT_EQ(GameConfig::TryParseVector3(c.text, v), c.ok) << c.text;
        EXPECT_EQ(v.x, c.expected.x) << c.text;
        EXPECT_EQ(v.y, c.expected.y) << c.text;
        EXPECT_EQ(v.z, c.expected.z) << c.text;
    }
}
