/*
 * Pins the numbers a seeded SystemRandom yields and the bounds of its ranges, lower end included
 * and upper end left out.
 */
#include "core/utilities/SystemRandom.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Game::Utilities::SystemRandom;

TEST(SystemRandom, ASeedDrawsTheSameNumbersEverywhere) {
    // Pinned so a change of algorithm (or a platform difference) shows up here.
    SystemRandom random(42);
    std::vector<std::uint32_t> values;
    for (int i = 0; i < 4; ++i) values.push_back(random.NextUInt());
    EXPECT_EQ(values, (std::vector<std::uint32_t>{4262111369u, 3209966418u, 3232449380u, 898428233u}));
    SystemRandom again(42);
    // The first draw, 4262111369, is about 0.992 of 2^32, which scaled to 100 gives 99; its
    // remainder by 100 would be 69.
    EXPECT_EQ(again.Next(100), 99);
}

TEST(SystemRandom, RangesHoldTheirBounds) {
    SystemRandom random(3);
    for (int i = 0; i < 1000; ++i) {
        int n = random.Next(-5, 5);
        ASSERT_GE(n, -5);
        ASSERT_LT(n, 5);
        double d = random.NextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
        ASSERT_GE(random.Next(), 0);
    }
    // An empty range gives its lower bound.
    EXPECT_EQ(random.Next(0), 0);
    EXPECT_EQ(random.Next(9, 9), 9);
}

} // namespace
