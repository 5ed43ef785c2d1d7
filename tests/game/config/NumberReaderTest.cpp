/*
 * Feeds text to NumberReader's three parsers and compares the optional each returns with a fixed
 * value, so a refusal is an empty optional and not a zero or an exception. ParseFloat drops commas
 * before the decimal point, ParseInvariantFloat refuses them, and ParseInt refuses commas,
 * fractions and exponents alike. Spaces around a number are allowed, inside it they are not.
 */
#include "game/config/NumberReader.h"

#include <gtest/gtest.h>

using Game::Config::NumberReader;

TEST(NumberReader, ReadsEnUsFloats) {
    // A -1 in the second column marks text that must be refused, so no accepted case can expect -1
    // itself. Commas need no groups of three: "1,5" is 15 and "1,,0" is 10, but a comma in front
    // or after the point is refused. A number too small for a float becomes 0, one too large is
    // refused.
    const std::pair<const char*, float> cases[] = {
        {"0.25", 0.25f},     {"1,5", 15.0f},    {"1,234.5", 1234.5f}, {" -1.5e2 ", -150.0f}, {"+3", 3.0f},
        {".5", 0.5f},        {"5.", 5.0f},      {"1E3", 1000.0f},     {"1,5e2", 1500.0f},    {"1,,0", 10.0f},
        {"2,", 2.0f},        {"\t7\n", 7.0f},   {"-0", -0.0f},        {"1e-50", 0.0f},       {"1e", -1.0f},
        {"abc", -1.0f},      {"", -1.0f},       {" ", -1.0f},         {"1.5.2", -1.0f},      {",5", -1.0f},
        {"1.5,2", -1.0f},    {"- 5", -1.0f},    {"5-", -1.0f},        {"1 000", -1.0f},      {"NaN", -1.0f},
        {"Infinity", -1.0f}, {"1e39", -1.0f},   {"0x10", -1.0f},      {"1e+", -1.0f},        {".", -1.0f},
        {"++1", -1.0f},      {"1,5 e2", -1.0f},
    };
    for (const auto& [text, expected] : cases) {
        std::optional<float> value = NumberReader::ParseFloat(text);
        if (expected == -1.0f) {
            EXPECT_FALSE(value.has_value()) << '"' << text << "\" gave " << value.value_or(0);
        } else {
            ASSERT_TRUE(value.has_value()) << '"' << text << '"';
            // "-0" passes with either sign of zero, since this comparison takes 0 and -0 as equal.
            EXPECT_FLOAT_EQ(*value, expected) << '"' << text << '"';
        }
    }
}

TEST(NumberReader, InvariantFloatsTakeNoThousandsSeparator) {
    EXPECT_EQ(NumberReader::ParseInvariantFloat(" 2.5 "), 2.5f);
    EXPECT_EQ(NumberReader::ParseInvariantFloat("-3e1"), -30.0f);
    EXPECT_FALSE(NumberReader::ParseInvariantFloat("1,5").has_value());
}

TEST(NumberReader, ReadsWholeNumbersOnly) {
    // The lowest int is written as -2147483647 - 1 because 2147483648 alone does not fit an int.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"42", 42},
        {" -7 ", -7},
        {"+3", 3},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"1.0", std::nullopt},
        {"1,000", std::nullopt},
        {"1e3", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"12a", std::nullopt},
        {"- 1", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(NumberReader::ParseInt(text), expected) << '"' << text << '"';
}
