/*
 * Checks a polyline that is asked for a position and a heading by the distance travelled along it.
 * Points closer together than a small threshold are merged first, and the length and both lookups
 * work on what is left. Expected values are worked out by hand, except for the rebuild test, which
 * holds a reused path against a newly built one.
 */
#include "arena/paths/Path.h"

#include <gtest/gtest.h>

#include <vector>

using Engine::Vector3;
using Game::Path;

namespace {

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST(Path, TwoPointsMakeOneSegment) {
    Path path({{1, 0, 1}, {1, 0, 5}});
    EXPECT_FLOAT_EQ(path.TotalDistance(), 4.0f);
    ExpectNear(path.GetPosition(path.TotalDistance() / 2), {1, 0, 3});
    // A single segment has one heading at any distance, including those before its start and past
    // its end.
    for (float distance : {-3.0f, 0.0f, 2.0f, 4.0f, 9.0f}) EXPECT_FLOAT_EQ(path.GetAngle(distance), 90.0f);
}

TEST(Path, NearDuplicatesCollapseOntoTheLaterPoint) {
    struct Case {
        std::vector<Vector3> points;
        std::vector<Vector3> kept;
    };
    // Points merge from the back, each compared with the next one kept. For 0, 0.006, 0.012, 3:
    // 0.012 stays, 0.006 is 0.006 away and goes, then 0 is 0.012 away and stays. Working from the
    // front would drop 0 as well. A gap of 0.009 still merges, so the threshold lies between that
    // and 0.012.
    const Case cases[] = {
        {{{0, 0, 0}, {0.005f, 0, 0}, {5, 0, 0}}, {{0.005f, 0, 0}, {5, 0, 0}}},
        // A run of near-duplicates collapses onto its last point.
        {{{0, 0, 0}, {0.004f, 0, 0}, {0.008f, 0, 0}, {3, 0, 0}}, {{0.008f, 0, 0}, {3, 0, 0}}},
        // Each point is compared with the one that follows it once the later ones are gone.
        {{{0, 0, 0}, {0.006f, 0, 0}, {0.012f, 0, 0}, {3, 0, 0}}, {{0, 0, 0}, {0.012f, 0, 0}, {3, 0, 0}}},
        {{{0, 0, 0}, {2, 0, 0}, {2, 0.009f, 0}}, {{0, 0, 0}, {2, 0.009f, 0}}},
        {{{0, 0, 0}, {0.02f, 0, 0}}, {{0, 0, 0}, {0.02f, 0, 0}}},
    };
    for (const Case& c : cases) {
        Path path(c.points);
        ASSERT_EQ(path.Positions().size(), c.kept.size());
        for (std::size_t i = 0; i < c.kept.size(); ++i) ExpectNear(path.Positions()[i], c.kept[i]);
    }
    // The length is measured from the point that was kept, so the dropped stretch is not counted.
    EXPECT_FLOAT_EQ(Path({{0, 0, 0}, {0.005f, 0, 0}, {5, 0, 0}}).TotalDistance(), 5.0f - 0.005f);
}

TEST(Path, LookupsClampToTheEndsAndJointsBelongToTheEarlierSegment) {
    // Along +x for 4, then along +z for 3.
    Path path({{0, 0, 0}, {4, 0, 0}, {4, 0, 3}});
    struct Case {
        float distance;
        Vector3 position;
        float angle;
    };
    // Distance 4 is exactly the corner and still has the first segment's heading of 0. Distance
    // 5.5 is 1.5 into the second segment, so z is 1.5 and the heading 90.
    const Case cases[] = {
        {-2.0f, {0, 0, 0}, 0.0f},  {0.0f, {0, 0, 0}, 0.0f},     {1.0f, {1, 0, 0}, 0.0f},
        {4.0f, {4, 0, 0}, 0.0f},   {5.5f, {4, 0, 1.5f}, 90.0f}, {7.0f, {4, 0, 3}, 90.0f},
        {50.0f, {4, 0, 3}, 90.0f},
    };
    EXPECT_FLOAT_EQ(path.TotalDistance(), 7.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        ExpectNear(path.GetPosition(c.distance), c.position);
        EXPECT_NEAR(path.GetAngle(c.distance), c.angle, 1e-4f);
    }
}

TEST(Path, HeadingIsMeasuredFromPlusXTowardsPlusZ) {
    struct Case {
        Vector3 to;
        float angle;
    };
    // Headings are signed, so -z is -90 and not 270. The last case rises by 5 and still gives 45,
    // because height plays no part.
    const Case cases[] = {{{0, 0, 1}, 90.0f},
                          {{1, 0, 0}, 0.0f},
                          {{-1, 0, 0}, 180.0f},
                          {{0, 0, -1}, -90.0f},
                          {{1, 5, 1}, 45.0f}};
    for (const Case& c : cases) EXPECT_NEAR(Path({{0, 0, 0}, c.to}).GetAngle(0.5f), c.angle, 1e-4f);
}

TEST(Path, APathThatCollapsesToOnePointStaysOnIt) {
    // The points are 0.001 apart, so only the later one is left. With no segment there is no
    // length, each distance gives that point, and the heading falls back to 0.
    Path path({{2, 1, 2}, {2, 1, 2.001f}});
    ASSERT_EQ(path.Positions().size(), 1u);
    EXPECT_FLOAT_EQ(path.TotalDistance(), 0.0f);
    ExpectNear(path.GetPosition(1.0f), {2, 1, 2.001f});
    EXPECT_FLOAT_EQ(path.GetAngle(1.0f), 0.0f);
}

TEST(Path, ARebuiltPathMatchesOneBuiltAfresh) {
    Path path({{0, 0, 0}, {4, 0, 0}, {4, 0, 3}});
    // The path starts with three points and is rebuilt to two, two and then one, so a point or
    // length left over from an earlier shape would show.
    const std::vector<std::vector<Vector3>> legs = {
        {{1, 0, 1}, {1, 0, 5}},
        {{0, 0, 0}, {0.004f, 0, 0}, {0.008f, 0, 0}, {3, 0, 0}},
        {{2, 1, 2}, {2, 1, 2.001f}},
    };
    // The first leg is rebuilt before the loop, the other two inside it, all on the same object.
    path.Rebuild({{1, 0, 1}, {1, 0, 5}});
    for (std::size_t leg = 0; leg < legs.size(); ++leg) {
        if (leg == 1) path.Rebuild({{0, 0, 0}, {0.004f, 0, 0}, {0.008f, 0, 0}, {3, 0, 0}});
        if (leg == 2) path.Rebuild({{2, 1, 2}, {2, 1, 2.001f}});
        const Path fresh(legs[leg]);
        ASSERT_EQ(path.Positions().size(), fresh.Positions().size()) << "leg " << leg;
        for (std::size_t i = 0; i < fresh.Positions().size(); ++i)
            ExpectNear(path.Positions()[i], fresh.Positions()[i]);
        EXPECT_FLOAT_EQ(path.TotalDistance(), fresh.TotalDistance());
        ExpectNear(path.GetPosition(1.0f), fresh.GetPosition(1.0f));
        EXPECT_FLOAT_EQ(path.GetAngle(1.0f), fresh.GetAngle(1.0f));
    }
}

} // namespace
