/*
 * Checks that Color::TryParseHtml accepts exactly six or eight hex digits, with an optional
 * leading # and in either letter case, and otherwise fails without touching its output.
 */
#include "platform/math/Color.h"

#include <gtest/gtest.h>

using Engine::Color;

TEST(Color, TryParseHtmlReadsSixAndEightHexDigits) {
    struct Case {
        const char* text;
        Color expected;
    };
    // Each digit pair is divided by 255, so 88 becomes 136 / 255. With six digits there is no
    // alpha pair and alpha is 1.
    const Case cases[] = {
        {"#FF8800", {1.0f, 136 / 255.0f, 0.0f, 1.0f}},
        {"ff8800", {1.0f, 136 / 255.0f, 0.0f, 1.0f}},
        {"#00FF0080", {0.0f, 1.0f, 0.0f, 128 / 255.0f}},
        {"1a2B3c4D", {26 / 255.0f, 43 / 255.0f, 60 / 255.0f, 77 / 255.0f}},
    };
    for (const Case& c : cases) {
        Color parsed;
        ASSERT_TRUE(Color::TryParseHtml(c.text, parsed)) << c.text;
        EXPECT_TRUE(parsed == c.expected) << c.text;
    }
}

TEST(Color, TryParseHtmlRejectsAnythingElseAndLeavesTheColour) {
    const char* rejected[] = {nullptr,       "",        "#",      "#FFF",     "#FF88",    "#FF88001",
                              "#FF880011AA", "#GG0000", "FF 880", "##FF8800", "#FF8800 ", "red"};
    for (const char* text : rejected) {
        // A known starting colour makes any partial write by a failed parse visible.
        Color out = Color::Blue();
        EXPECT_FALSE(Color::TryParseHtml(text, out)) << (text ? text : "null");
        EXPECT_TRUE(out == Color::Blue()) << (text ? text : "null");
    }
}
