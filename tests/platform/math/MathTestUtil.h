/*
 * Gives the math tests helpers that return an AssertionResult, so EXPECT_TRUE around them reports
 * the values and not just false. Near compares points, SameRotation builds on Near, and IsIdentity
 * looks at matrix entries.
 */
#pragma once
// Printing and tolerant comparisons for the math tests, so failures show the values involved.
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <ostream>

namespace Engine {

// GoogleTest finds PrintTo by argument-dependent lookup, so the overloads have to stay in the
// namespace of the types they print.
inline void PrintTo(Vector3 v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline void PrintTo(Quaternion q, std::ostream* os) {
    *os << "Quaternion(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}

} // namespace Engine

namespace MathTest {

inline testing::AssertionResult Near(Engine::Vector3 actual, Engine::Vector3 expected,
                                     float tolerance = 1e-5f) {
    float distance = Engine::Vector3::Distance(actual, expected);
    // A NaN distance fails this comparison, so a NaN vector is reported as a failure.
    if (distance <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure() << testing::PrintToString(actual) << " is " << distance
                                       << " away from " << testing::PrintToString(expected);
}

// Compares what the rotations do to two axes: finer than Quaternion's own equality.
inline testing::AssertionResult SameRotation(Engine::Quaternion actual, Engine::Quaternion expected,
                                             float tolerance = 1e-5f) {
    using Engine::Vector3;
    // Two perpendicular axes fix a rotation completely, while one would leave any turn about
    // itself unnoticed. As q and -q move the axes alike, they count as the same rotation.
    for (Vector3 axis : {Vector3::Forward(), Vector3::Up()}) {
        testing::AssertionResult r = Near(actual * axis, expected * axis, tolerance);
        if (!r)
            return testing::AssertionFailure() << testing::PrintToString(actual) << " differs from "
                                               << testing::PrintToString(expected) << ": " << r.message();
    }
    return testing::AssertionSuccess();
}

// The tolerance applies to each entry on its own, and the first entry outside it, going row by
// row, is the one named.
inline testing::AssertionResult IsIdentity(const Engine::Matrix4x4& m, float tolerance) {
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            float expected = row == column ? 1.0f : 0.0f;
            if (std::fabs(m.Get(row, column) - expected) > tolerance)
                return testing::AssertionFailure()
                       << "entry (" << row << ", " << column << ") is " << m.Get(row, column);
        }
    return testing::AssertionSuccess();
}

} // namespace MathTest
