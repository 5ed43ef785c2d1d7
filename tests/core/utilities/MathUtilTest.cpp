/*
 * Checks the random, shuffle, angle, colour and range helpers. Tests that draw random numbers use
 * a fixture that puts an engine generator in scope, then call InitSeed, which restarts that
 * generator and the system one together. Expected results are bounds, repeated sequences or values
 * worked out by hand.
 */
#include "core/utilities/MathUtil.h"
#include "core/utilities/ListUtils.h"
#include "core/utilities/SystemRandom.h"
#include "platform/random/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>
#include <vector>

namespace {

using Game::Utilities::ListUtils;
using Game::Utilities::SystemRandom;
using Utilities::MathUtil;

struct RandomFixture : testing::Test {
    Engine::Random engineRandom;
    // Declared after the generator, so it is destroyed first and does not outlast what it refers
    // to.
    Engine::Random::Scope scope{engineRandom};
};

TEST_F(RandomFixture, RandomSystemIntIncludesBothEnds) {
    MathUtil::InitSeed(7);
    struct Case {
        int min;
        int max;
    };
    for (Case c : {Case{5, 5}, Case{3, 5}, Case{-2, 1}, Case{0, 1}}) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max);
        std::set<int> seen;
        for (int i = 0; i < 400; ++i) {
            int v = MathUtil::RandomSystem(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LE(v, c.max);
            seen.insert(v);
        }
        // Every whole number in the range must turn up, both ends included: -2..1 needs 4
        // different values within the 400 draws.
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.max - c.min + 1));
    }
}

TEST_F(RandomFixture, RandomSystemFloatMayPassTheMaximumByLessThanATenThousandth) {
    MathUtil::InitSeed(7);
    bool above = false;
    for (int i = 0; i < 1000; ++i) {
        // With equal bounds the range is empty, so whatever lies above 1.0 is the small extra
        // added on top of it.
        float v = MathUtil::RandomSystem(1.0f, 1.0f);
        ASSERT_GE(v, 1.0f);
        ASSERT_LT(v, 1.0001f);
        above = above || v > 1.0f;
        float u = MathUtil::RandomSystem(0.0f, 1.0f);
        ASSERT_GE(u, 0.0f);
        ASSERT_LT(u, 1.0001f);
    }
    // At least one draw must pass the maximum; without this check a version that stopped at the
    // maximum would pass as well.
    EXPECT_TRUE(above);
}

TEST_F(RandomFixture, InitSeedRestartsBothGenerators) {
    // Takes turns between the two generators, so a seed that restarted only one of them would make
    // the sequences differ.
    auto draw = [this] {
        std::vector<float> values;
        for (int i = 0; i < 3; ++i) {
            values.push_back(static_cast<float>(MathUtil::RandomSystem(0, 1000)));
            values.push_back(engineRandom.Value());
        }
        return values;
    };
    MathUtil::InitSeed(1234);
    std::vector<float> first = draw();
    MathUtil::InitSeed(1234);
    EXPECT_EQ(draw(), first);
    EXPECT_EQ(MathUtil::Seed(), 1234);
}

TEST_F(RandomFixture, ShuffleWithoutAGeneratorRepeatsWithinOneSeed) {
    MathUtil::InitSeed(42);
    std::vector<int> a{0, 1, 2, 3, 4};
    std::vector<char> b{'a', 'b', 'c', 'd', 'e'};
    ListUtils::Shuffle(a);
    // No new seed is set between the two calls, yet both must move their elements alike: where a
    // holds 3, b must hold 'd'. Each call thus starts again from the current seed and does not
    // continue a shared sequence.
    ListUtils::Shuffle(b);
    std::vector<int> sorted = a;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4}));
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(b[i], 'a' + a[i]);

    // The shuffle is Fisher-Yates from the end with the system generator of that seed.
    SystemRandom random(42);
    std::vector<int> expected{0, 1, 2, 3, 4};
    // Next(i) leaves out i, so the first round picks an index from 0 to 4 and swaps it with index
    // 4. The loop ends at 2, since a single element has nothing to swap with.
    for (int i = 5; i > 1; --i)
        std::swap(expected[static_cast<std::size_t>(random.Next(i))], expected[i - 1]);
    EXPECT_EQ(a, expected);
}

TEST(MathUtil, GetAngleIsTheDirectionFromEndToStartInTheGroundPlane) {
    struct Case {
        Engine::Vector3 start;
        Engine::Vector3 end;
        float degrees;
    };
    // The angle is that of start minus end, counted from +x towards +z with y ignored. In the last
    // case the difference is (-1, -1), which gives -135, not 225.
    const Case cases[] = {
        {{1, 0, 0}, {0, 0, 0}, 0.0f},
        {{0, 5, 1}, {0, 0, 0}, 90.0f},
        {{-1, 0, 0}, {0, 0, 0}, 180.0f},
        {{0, 0, 0}, {1, 0, 1}, -135.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(MathUtil::GetAngle(c.start, c.end), c.degrees, 1e-4f);
}

TEST(MathUtil, ColoursPackAsAARRGGBBAndSurviveTheRoundTrip) {
    // The cast is needed because full alpha sets the top bit, which makes the packed int negative.
    EXPECT_EQ(MathUtil::ColorToInt(Engine::Color(1, 0, 0, 1)), static_cast<int>(0xFFFF0000u));
    // The bytes are 80, FF, 40 and 00, so alpha is 128, red 255, green 64 and blue 0.
    Engine::Color c = MathUtil::IntToColor(0x80FF4000);
    EXPECT_NEAR(c.a, 128 / 255.0f, 1e-6f);
    EXPECT_NEAR(c.r, 1.0f, 1e-6f);
    EXPECT_NEAR(c.g, 64 / 255.0f, 1e-6f);
    EXPECT_NEAR(c.b, 0.0f, 1e-6f);
    for (Engine::Color original :
         {Engine::Color(0.2f, 0.4f, 0.6f, 0.8f), Engine::Color(0.999f, 0.001f, 0.5f, 1.0f)}) {
        Engine::Color back = MathUtil::IntToColor(MathUtil::ColorToInt(original));
        // One step of 1/255 is allowed for the loss to eight bits: 0.999 * 255 is about 254.7, and
        // both 254 and 255 are within it.
        EXPECT_NEAR(back.r, original.r, 1.0f / 255.0f);
        EXPECT_NEAR(back.g, original.g, 1.0f / 255.0f);
        EXPECT_NEAR(back.b, original.b, 1.0f / 255.0f);
        EXPECT_NEAR(back.a, original.a, 1.0f / 255.0f);
    }
}

TEST(MathUtil, ConvertWithClampMapsWithoutClamping) {
    EXPECT_FLOAT_EQ(MathUtil::ConvertWithClamp(5, 0, 10, 100, 200), 150.0f);
    // 20 is twice the input range, so the result runs on past 200: 100 + 2 * 100 = 300.
    EXPECT_FLOAT_EQ(MathUtil::ConvertWithClamp(20, 0, 10, 100, 200), 300.0f);
}

} // namespace
