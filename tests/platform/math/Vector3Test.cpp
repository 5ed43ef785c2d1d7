/*
 * Checks Vector3's angles, normalising, stepping and projections, with care for zero, very short
 * and opposite vectors. Angle and SignedAngle answer in degrees, while RotateTowards takes its
 * turn limit in radians, so the tests convert between them. Interpolation and stepping are also
 * pushed past their ends to show that they stop at the target.
 */
#include "platform/math/Vector3.h"

#include "MathTestUtil.h"

using Engine::kDeg2Rad;
using Engine::Vector3;
using MathTest::Near;

TEST(Vector3, AngleIsUnsignedDegreesAndZeroForNearZeroVectors) {
    struct Case {
        Vector3 from;
        Vector3 to;
        float degrees;
    };
    // Angle's cutoff for short vectors is far below that of Normalized: a length of 1e-6 still
    // gives 90 degrees here, while 1e-16 gives 0.
    const Case cases[] = {
        {Vector3::Forward(), Vector3::Right(), 90},
        {Vector3::Forward(), Vector3::Left(), 90},
        {Vector3::Forward(), Vector3::Back() * 7.0f, 180},
        {Vector3::Forward(), Vector3::Forward() * 0.5f, 0},
        {Vector3::Forward(), {1, 0, 1}, 45},
        {Vector3::Zero(), Vector3::Forward(), 0},
        {{1e-16f, 0, 0}, Vector3::Forward(), 0},
        // Too short to normalise, but still long enough to have a direction here.
        {{1e-6f, 0, 0}, Vector3::Forward(), 90},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.degrees, 1e-3f) << testing::PrintToString(c.to);
}

TEST(Vector3, SignedAngleIsPositiveWhenTurningClockwiseAboutTheAxis) {
    struct Case {
        Vector3 from;
        Vector3 to;
        Vector3 axis;
        float degrees;
    };
    // Reversing the axis reverses the sign, as the first two cases show. A half turn has no side
    // and is reported as +180.
    const Case cases[] = {
        {Vector3::Forward(), Vector3::Right(), Vector3::Up(), 90},
        {Vector3::Forward(), Vector3::Right(), Vector3::Down(), -90},
        {Vector3::Forward(), Vector3::Left(), Vector3::Up(), -90},
        {Vector3::Forward(), Vector3::Down(), Vector3::Right(), 90},
        // The axis need not be perpendicular: only the side of the plane counts.
        {Vector3::Forward(), {1, 0, 1}, {0.2f, 1, 0.3f}, 45},
        {Vector3::Forward(), Vector3::Back(), Vector3::Up(), 180},
        {Vector3::Forward(), Vector3::Forward(), Vector3::Up(), 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, c.axis), c.degrees, 1e-3f)
            << testing::PrintToString(c.to);
}

TEST(Vector3, NormalizedIsZeroAtOrBelowTheThreshold) {
    EXPECT_TRUE(Near(Vector3(3, 0, 4).Normalized(), {0.6f, 0, 0.8f}));
    EXPECT_TRUE(Near(Vector3(2e-5f, 0, 0).Normalized(), Vector3::Right()));
    // A length of exactly 1e-5 already counts as zero, while 2e-5 above still normalises to full
    // length.
    EXPECT_EQ(Vector3(1e-5f, 0, 0).Normalized().SqrMagnitude(), 0.0f);
    EXPECT_EQ(Vector3::Zero().Normalized().SqrMagnitude(), 0.0f);
}

TEST(Vector3, MoveTowardsStopsAtTheTarget) {
    Vector3 target{10, 0, 0};
    EXPECT_TRUE(Near(Vector3::MoveTowards(Vector3::Zero(), target, 3.0f), {3, 0, 0}));
    // Compared exactly, because a step that reaches the target should return the target itself and
    // not a rounded sum.
    EXPECT_EQ(Vector3::MoveTowards(Vector3::Zero(), target, 10.0f).x, 10.0f);
    EXPECT_EQ(Vector3::MoveTowards(Vector3::Zero(), target, 25.0f).x, 10.0f);
    // Distance and step are both 0, so the direction must not be found by dividing by the
    // distance.
    EXPECT_EQ(Vector3::MoveTowards(target, target, 0.0f).x, 10.0f);
}

TEST(Vector3, RotateTowardsLimitsTurnAndLengthChange) {
    Vector3 current = Vector3::Forward() * 2.0f;
    Vector3 target = Vector3::Right() * 5.0f;
    // Turn and length have separate limits: 30 of the 90 degrees are covered, and the length goes
    // from 2 to 3 on its way to 5.
    Vector3 step = Vector3::RotateTowards(current, target, 30.0f * kDeg2Rad, 1.0f);
    EXPECT_NEAR(Vector3::Angle(current, step), 30.0f, 1e-3f);
    EXPECT_NEAR(Vector3::Angle(step, target), 60.0f, 1e-3f);
    EXPECT_NEAR(step.Magnitude(), 3.0f, 1e-5f);
    EXPECT_NEAR(step.y, 0.0f, 1e-6f);

    // Ten radians is more than the quarter turn needed and ten units more than the missing three,
    // so the target is reached.
    EXPECT_TRUE(Near(Vector3::RotateTowards(current, target, 10.0f, 10.0f), target));
    // Opposite directions still turn by the limit, in some plane.
    Vector3 away = Vector3::RotateTowards(Vector3::Forward(), Vector3::Back(), 90.0f * kDeg2Rad, 0.0f);
    EXPECT_NEAR(Vector3::Angle(Vector3::Forward(), away), 90.0f, 1e-3f);
    // A length limit of 0 keeps the vector at 1 while it turns.
    EXPECT_NEAR(away.Magnitude(), 1.0f, 1e-5f);
    // From zero there is no direction to turn: it only grows.
    EXPECT_TRUE(Near(Vector3::RotateTowards(Vector3::Zero(), target, 0.1f, 2.0f), Vector3::Right() * 2.0f));
}

TEST(Vector3, SlerpInterpolatesDirectionAndLength) {
    // Direction and length are blended separately: 45 degrees is halfway between the two, and the
    // length is halfway from 1 to 3. A straight blend would give about 1.58.
    Vector3 half = Vector3::Slerp(Vector3::Forward(), Vector3::Right() * 3.0f, 0.5f);
    EXPECT_NEAR(Vector3::Angle(half, {1, 0, 1}), 0.0f, 1e-3f);
    EXPECT_NEAR(half.Magnitude(), 2.0f, 1e-5f);
    EXPECT_TRUE(Near(Vector3::Slerp(Vector3::Forward(), Vector3::Right(), 4.0f), Vector3::Right()));
}

TEST(Vector3, ProjectionsAndClamp) {
    Vector3 v{3, 4, 5};
    // The projection direction is two units long and must not scale the result. The two parts, (0,
    // 4, 0) and (3, 0, 5), add up to v again.
    EXPECT_TRUE(Near(Vector3::Project(v, Vector3::Up() * 2.0f), {0, 4, 0}));
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane(v, Vector3::Up() * 2.0f), {3, 0, 5}));
    // A zero direction gives zero and not a division by its squared length.
    EXPECT_TRUE(Near(Vector3::Project(v, Vector3::Zero()), Vector3::Zero()));
    // The length of v is sqrt(50), about 7.07, so a limit of 2 shortens it and 100 leaves it
    // alone.
    EXPECT_NEAR(Vector3::ClampMagnitude(v, 2.0f).Magnitude(), 2.0f, 1e-5f);
    EXPECT_TRUE(Near(Vector3::ClampMagnitude(v, 100.0f), v));
}
