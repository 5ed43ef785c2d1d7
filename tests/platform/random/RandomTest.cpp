/*
 * Checks the seeded random generator: the numbers a seed gives, the ends of its integer and float
 * ranges, and the scope that makes an instance current. Each test builds its own generator from a
 * fixed seed, so a failure repeats on the next run.
 */
#include "platform/random/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

TEST(Random, ASeedDrawsTheSameNumbersEverywhere) {
    // Pinned so a change of algorithm (or a platform difference) shows up here.
    Engine::Random random(42);
    std::vector<std::uint32_t> values;
    for (int i = 0; i < 4; ++i) values.push_back(random.NextUInt());
    EXPECT_EQ(values, (std::vector<std::uint32_t>{4076870683u, 2922739962u, 1700172395u, 2620808347u}));
    random.InitState(42);
    EXPECT_EQ(random.NextUInt(), values[0]);
}

TEST(Random, IntegerRangesExcludeTheMaximum) {
    struct Case {
        int min;
        int max;
        int lowest;
        int highest;
    };
    // The second argument is excluded even when the pair is reversed: (3, 0) draws 1 to 3. Equal
    // ends return that value. With at most four possible values, 500 draws are plenty to meet both
    // ends.
    const Case cases[] = {{0, 3, 0, 2}, {-2, 2, -2, 1}, {5, 5, 5, 5}, {3, 0, 1, 3}};
    Engine::Random random(9);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ", " << c.max);
        std::set<int> seen;
        for (int i = 0; i < 500; ++i) seen.insert(random.Range(c.min, c.max));
        EXPECT_EQ(*seen.begin(), c.lowest);
        EXPECT_EQ(*seen.rbegin(), c.highest);
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.highest - c.lowest + 1));
    }
}

TEST(Random, FloatRangesStayWithinBothEnds) {
    Engine::Random random(11);
    for (int i = 0; i < 1000; ++i) {
        float v = random.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        float r = random.Range(-2.0f, 3.0f);
        ASSERT_GE(r, -2.0f);
        ASSERT_LE(r, 3.0f);
    }
}

TEST(Random, CurrentIsTheScopedInstance) {
    Engine::Random random(1);
    Engine::Random::Scope scope(random);
    EXPECT_EQ(&Engine::Random::Current(), &random);
}

} // namespace
