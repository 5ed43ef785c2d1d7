/*
 * Checks Bounds as a ray target and as a growing box. Rays give the distance to entry, 0 when they
 * start inside, and a negative number for a miss; points on a face count as inside.
 */
#include "platform/math/Ray.h"

#include "MathTestUtil.h"

using Engine::Bounds;
using Engine::Ray;
using Engine::Vector3;
using MathTest::Near;

TEST(Bounds, IntersectRayGivesDistanceToTheNearFace) {
    const Bounds box({0, 0, 0}, {2, 2, 2});
    struct Case {
        Ray ray;
        float expected; // negative: a miss
    };
    // The box spans -1 to 1 on each axis. A direction ten times longer still gives 4, so distances
    // are in world units. The diagonal ray travels 2 along each axis to the corner, which is 2 *
    // sqrt(3).
    const Case cases[] = {
        {{{0, 0, -5}, Vector3::Forward()}, 4},
        {{{0, 0, -5}, Vector3::Forward() * 10.0f}, 4},
        {{{-3, -3, -3}, {1, 1, 1}}, 2 * std::sqrt(3.0f)},
        {{{0.5f, 0, 0}, Vector3::Right()}, 0},  // inside
        {{{1, 0, 0}, Vector3::Right()}, 0},     // on a face, leaving
        {{{0, 0, -5}, Vector3::Back()}, -1},    // box behind
        {{{0, 2, -5}, Vector3::Forward()}, -1}, // parallel, above
        {{{0, 1, -5}, Vector3::Forward()}, 4},  // grazing the top face
        {{{0, 0, -5}, {0, 1, 1}}, -1},          // passes over
    };
    for (const Case& c : cases) {
        float distance = box.IntersectRay(c.ray);
        if (c.expected < 0.0f)
            EXPECT_LT(distance, 0.0f) << testing::PrintToString(c.ray.origin);
        else
            EXPECT_NEAR(distance, c.expected, 1e-5f) << testing::PrintToString(c.ray.origin);
    }
}

TEST(Bounds, EncapsulateContainsAndClosestPoint) {
    // Zero size makes the box a single point, which Encapsulate then stretches.
    Bounds box({1, 1, 1}, Vector3::Zero());
    box.Encapsulate({3, -1, 1});
    EXPECT_TRUE(Near(box.Min(), {1, -1, 1}));
    EXPECT_TRUE(Near(box.Max(), {3, 1, 1}));
    EXPECT_TRUE(box.Contains({3, 1, 1}));
    EXPECT_FALSE(box.Contains({3, 1, 1.01f}));
    // Each axis is clamped on its own: 10 to 3, 0 stays, and -4 to 1.
    EXPECT_TRUE(Near(box.ClosestPoint({10, 0, -4}), {3, 0, 1}));
    EXPECT_TRUE(Near(box.ClosestPoint({2, 0, 1}), {2, 0, 1}));
}
