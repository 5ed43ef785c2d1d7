/*
 * Checks Quaternion's conventions and its behaviour at the awkward spots. Angles are in degrees,
 * the frame is left-handed, and Euler applies roll about z, then pitch about x, then yaw about y.
 * Results are mostly compared by what they do to vectors, since q and -q are the same rotation and
 * different Euler triples can describe one pose. The recurring edge cases are pitch at plus or
 * minus 90, half turns, zero or parallel vectors, and interpolation across 0 degrees.
 */
#include "platform/math/Quaternion.h"

#include "MathTestUtil.h"

#include <vector>

using Engine::Quaternion;
using Engine::Vector3;
using MathTest::Near;
using MathTest::SameRotation;

TEST(Quaternion, EulerTurnsClockwiseAboutEachAxisLeftHanded) {
    struct Case {
        Vector3 euler;
        Vector3 input;
        Vector3 expected;
    };
    // Positive pitch turns forward downwards and positive yaw turns it right. The last case, 450,
    // is a full turn plus 90 and must match the first.
    const Case cases[] = {
        {{0, 90, 0}, Vector3::Forward(), Vector3::Right()},
        {{0, -90, 0}, Vector3::Forward(), Vector3::Left()},
        {{0, 180, 0}, Vector3::Forward(), Vector3::Back()},
        {{90, 0, 0}, Vector3::Forward(), Vector3::Down()},
        {{-90, 0, 0}, Vector3::Forward(), Vector3::Up()},
        {{0, 0, 90}, Vector3::Right(), Vector3::Up()},
        {{0, 0, 90}, Vector3::Up(), Vector3::Left()},
        {{0, 450, 0}, Vector3::Forward(), Vector3::Right()},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.input, c.expected)) << c.euler.x;
}

TEST(Quaternion, EulerAppliesRollThenPitchThenYaw) {
    // Roll takes Right to Up, then pitch takes Up to Forward; the other order would leave Up.
    EXPECT_TRUE(Near(Quaternion::Euler(90, 0, 90) * Vector3::Right(), Vector3::Forward()));
    // Roll takes Up to Left, then yaw takes Left to Forward.
    EXPECT_TRUE(Near(Quaternion::Euler(0, 90, 90) * Vector3::Up(), Vector3::Forward()));
    // The right operand acts first, so this product reads roll, pitch, yaw from right to left.
    Quaternion composed =
        Quaternion::Euler(0, 40, 0) * Quaternion::Euler(30, 0, 0) * Quaternion::Euler(0, 0, 50);
    EXPECT_TRUE(SameRotation(Quaternion::Euler(30, 40, 50), composed));
}

TEST(Quaternion, EulerAnglesReadBackInRangeAndRebuildTheRotation) {
    // Twenty values per axis give 8000 triples. They crowd around 0 and plus or minus 90, where
    // wrapping and the loss of a separate roll are hardest to get right.
    const std::vector<float> angles = {-450, -270,   -180, -91, -90, -89.99f, -45, -1e-4f, 0,   1e-4f,
                                       30,   89.99f, 90,   91,  135, 180,     270, 359.9f, 360, 405};
    for (float x : angles)
        for (float y : angles)
            for (float z : angles) {
                Quaternion q = Quaternion::Euler(x, y, z);
                Vector3 e = q.EulerAngles();
                for (float component : {e.x, e.y, e.z}) {
                    ASSERT_GE(component, 0.0f) << x << " " << y << " " << z;
                    // The bound is strict because adding 360 to a tiny negative angle in float can
                    // round up to 360 itself, which should read as 0.
                    ASSERT_LT(component, 360.0f) << x << " " << y << " " << z;
                }
                // Compares rotations and not angles, as the triple read back may differ from the
                // one put in.
                ASSERT_TRUE(SameRotation(Quaternion::Euler(e), q, 2e-5f)) << x << " " << y << " " << z;
            }
}

TEST(Quaternion, EulerAnglesGiveTheCanonicalTriple) {
    struct Case {
        Vector3 euler;
        Vector3 expected;
    };
    // With pitch at 90 only yaw minus roll matters: 30 - 40 = -10, read as 350. At -90 it is their
    // sum, 30 + 40 = 70. Pitch 180 comes back as a half turn of both yaw and roll with pitch 0.
    const Case cases[] = {
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, -20, -30}, {350, 340, 330}},
        {{0, 450, 0}, {0, 90, 0}},
        {{180, 0, 0}, {0, 180, 180}},
        // Straight down or up: roll folds into yaw.
        {{90, 30, 40}, {90, 350, 0}},
        {{-90, 30, 40}, {270, 70, 0}},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Near(Quaternion::Euler(c.euler).EulerAngles(), c.expected, 1e-3f));
}

TEST(Quaternion, LookRotationFacesTheDirectionWithUpKeptUp) {
    struct Case {
        Vector3 forward;
        Vector3 euler;
    };
    const Case cases[] = {
        {Vector3::Forward(), {0, 0, 0}},
        {Vector3::Right(), {0, 90, 0}},
        {Vector3::Back() * 3.0f, {0, 180, 0}},
        {Vector3::Left(), {0, 270, 0}},
        {{0, -1, 1}, {45, 0, 0}},
        {{1, 0, 1}, {0, 45, 0}},
    };
    for (const Case& c : cases) {
        Quaternion q = Quaternion::LookRotation(c.forward);
        // The input may have any length, as in the case scaled by 3, so it is normalised before
        // comparing.
        EXPECT_TRUE(Near(q * Vector3::Forward(), c.forward.Normalized()));
        EXPECT_TRUE(Near(q.EulerAngles(), c.euler, 1e-3f));
        // A right axis perpendicular to world up means the result has no roll.
        EXPECT_NEAR(Vector3::Dot(q * Vector3::Right(), Vector3::Up()), 0.0f, 1e-6f);
    }
}

TEST(Quaternion, LookRotationAlongUpStillFacesTheDirection) {
    for (Vector3 forward : {Vector3::Up(), Vector3::Down() * 2.0f}) {
        Quaternion q = Quaternion::LookRotation(forward);
        // Forward parallel to up leaves no sideways direction to build from, and normalising that
        // zero cross product would be the source of NaN.
        EXPECT_FALSE(std::isnan(q.x) || std::isnan(q.y) || std::isnan(q.z) || std::isnan(q.w));
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
        EXPECT_TRUE(Near(q * Vector3::Forward(), forward.Normalized()));
    }
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::Down()).EulerAngles(), {90, 0, 0}, 1e-3f));
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::Up()).EulerAngles(), {270, 0, 0}, 1e-3f));
    // A zero direction names no facing, so the identity is returned.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity()));
}

TEST(Quaternion, AngleIsDegreesAndIgnoresSign) {
    Quaternion q = Quaternion::Euler(20, 30, 40);
    Quaternion negated{-q.x, -q.y, -q.z, -q.w};
    EXPECT_FLOAT_EQ(Quaternion::Angle(q, q), 0.0f);
    EXPECT_FLOAT_EQ(Quaternion::Angle(q, negated), 0.0f);
    EXPECT_TRUE(q == negated);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0, 90, 0)), 90.0f, 1e-3f);
    // The headings 10 and 350 lie 20 degrees apart across 0, not 340.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 350, 0)), 20.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0, 180, 0)), 180.0f, 1e-3f);
}

TEST(Quaternion, SlerpTakesTheShortWayAndClampsT) {
    Quaternion a = Quaternion::Euler(0, 10, 0);
    Quaternion b = Quaternion::Euler(0, 350, 0);
    Quaternion bNegated{-b.x, -b.y, -b.z, -b.w};
    // Halfway from 10 to 350 the short way is 0, not 180.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Identity()));
    // Negating an endpoint keeps its rotation but flips the sign of the dot product; without a
    // correction for that, the blend would go the long way round.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, bNegated, 0.5f), Quaternion::Identity()));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2.0f), b));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, -1.0f), a));
    // Without clamping the -20 degree arc is run twice: 10 - 2 * 20 = -30, which is 330.
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 330, 0), 1e-4f));
    Quaternion quarter = Quaternion::Slerp(Quaternion::Identity(), Quaternion::Euler(0, 120, 0), 0.25f);
    EXPECT_TRUE(SameRotation(quarter, Quaternion::Euler(0, 30, 0), 1e-5f));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, bNegated, 0.5f), Quaternion::Identity()));
}

TEST(Quaternion, RotateTowardsStepsByAtMostTheLimitAndLandsExactly) {
    Quaternion target = Quaternion::Euler(0, 100, 0);
    Quaternion q = Quaternion::Identity();
    q = Quaternion::RotateTowards(q, target, 30.0f);
    EXPECT_TRUE(SameRotation(q, Quaternion::Euler(0, 30, 0), 1e-5f));
    // Starting at 30, three more steps reach 60, 90 and then 100. The last covers only the 10
    // degrees left, so it must not overshoot to 120.
    for (int i = 0; i < 3; ++i) q = Quaternion::RotateTowards(q, target, 30.0f);
    EXPECT_TRUE(SameRotation(q, target));
    // No angle remains between the two here, so the step has to return the target without dividing
    // by that zero angle.
    EXPECT_FLOAT_EQ(Quaternion::Angle(Quaternion::RotateTowards(target, target, 5.0f), target), 0.0f);
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(Quaternion::Identity(), target, 1000.0f), target));
}

TEST(Quaternion, ProductAppliesTheRightOperandFirst) {
    Quaternion a = Quaternion::Euler(0, 90, 0);
    Quaternion b = Quaternion::Euler(90, 0, 0);
    Vector3 v{0.3f, -0.2f, 0.9f};
    EXPECT_TRUE(Near((a * b) * v, a * (b * v)));
    // b pitches forward to down, and the yaw in a leaves down alone. Swapped, the yaw gives right,
    // which the pitch about the right axis leaves alone, so the two products can be told apart.
    EXPECT_TRUE(Near((a * b) * Vector3::Forward(), Vector3::Down()));
    EXPECT_TRUE(Near((b * a) * Vector3::Forward(), Vector3::Right()));
    EXPECT_TRUE(SameRotation(Quaternion::Inverse(a * b) * (a * b), Quaternion::Identity()));
}

TEST(Quaternion, AngleAxisAndFromToRotationAgreeWithEuler) {
    EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(90, Vector3::Up()), Quaternion::Euler(0, 90, 0)));
    // The axis is four units long, yet the turn is still 30 degrees, so its length does not count.
    EXPECT_TRUE(
        SameRotation(Quaternion::AngleAxis(-30, Vector3::Right() * 4.0f), Quaternion::Euler(-30, 0, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::FromToRotation(Vector3::Forward(), Vector3::Right()),
                             Quaternion::Euler(0, 90, 0)));
    Vector3 from{1, 2, 3};
    Vector3 to{-2, 0.5f, 1};
    // The two vectors differ in length, and only their directions are matched, hence both sides
    // are normalised.
    EXPECT_TRUE(Near(Quaternion::FromToRotation(from, to) * from.Normalized(), to.Normalized()));
    // Opposite vectors: any half turn will do, as long as it is one.
    EXPECT_TRUE(Near(Quaternion::FromToRotation(Vector3::Forward(), Vector3::Back()) * Vector3::Forward(),
                     Vector3::Back()));
}
