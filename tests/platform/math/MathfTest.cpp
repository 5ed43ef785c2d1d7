/*
 * Checks the scalar helpers of Mathf, mainly where angles wrap at 360 degrees and where inputs are
 * negative, equal or past the end of a range.
 */
#include "platform/math/Mathf.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(Mathf, DeltaAngleIsShortestDifferenceInHalfOpenRange) {
    struct Case {
        float current;
        float target;
        float expected;
    };
    // Results lie above -180 and up to 180 inclusive, so a half turn is 180 from either side. For
    // -400 to 400 the difference is 800, and taking off two turns leaves 80.
    const Case cases[] = {
        {10, 350, -20}, {350, 10, 20}, {0, 180, 180},  {0, -180, 180}, {0, 181, -179},
        {0, 540, 180},  {720, 5, 5},   {-90, 90, 180}, {30, 30, 0},    {-400, 400, 80},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.expected, 1e-4f)
            << c.current << " -> " << c.target;
}

TEST(Mathf, MoveTowardsAngleTakesTheShortWayWithoutOvershooting) {
    struct Case {
        float current;
        float target;
        float maxDelta;
        float expected;
    };
    // From 350 to 10 the short way is +20, so a step of 5 gives 355; from 10 to 350 it is -20,
    // giving 5.
    const Case cases[] = {
        {350, 10, 5, 355},
        {10, 350, 5, 5},
        // Close enough: the target itself comes back, not an unwrapped 370.
        {350, 10, 30, 10},
        {0, 90, 90, 90},
        {0, 90, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Mathf::MoveTowardsAngle(c.current, c.target, c.maxDelta), c.expected, 1e-4f)
            << c.current << " -> " << c.target;
}

TEST(Mathf, RepeatWrapsNegativesAndWholeMultiples) {
    struct Case {
        float t;
        float length;
        float expected;
    };
    const Case cases[] = {
        {-0.5f, 1, 0.5f}, {3, 3, 0}, {7.5f, 2.5f, 0}, {-360, 360, 0}, {-30, 360, 330}, {725, 360, 5},
    };
    for (const Case& c : cases) EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.expected, 1e-4f) << c.t;
    // PingPong climbs to 2 and comes back, so 3 is one past the top and gives 1.
    EXPECT_NEAR(Mathf::PingPong(3.0f, 2.0f), 1.0f, 1e-6f);
    EXPECT_NEAR(Mathf::PingPong(-1.0f, 2.0f), 1.0f, 1e-6f);
}

TEST(Mathf, ClampedHelpersStayInsideTheirRange) {
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 1.0f, 5.0f), 1.0f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, -1.0f, 0.25f), -0.25f);
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
    // An empty range gives 0 where a plain division would be 0 / 0.
    EXPECT_EQ(Mathf::InverseLerp(3.0f, 3.0f, 3.0f), 0.0f);
    // The result is not wrapped: 350 + 20 * 0.5 stays 360.
    EXPECT_NEAR(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f, 1e-4f);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.0001f));
}
