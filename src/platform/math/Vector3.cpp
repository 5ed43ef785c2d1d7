/*
 * Implements the vector operations that need square roots, trigonometry or special cases. The
 * turning functions split a vector into direction and length, rotate the direction about an axis
 * perpendicular to both inputs, and then put a separately computed length back. Degenerate input
 * is caught before each division or axis choice, and the fallback is a zero vector, the unchanged
 * input or straight-line movement.
 */
#include "platform/math/Vector3.h"

#include <algorithm>

namespace Engine {

namespace {

// Below this product of squared lengths a direction is meaningless.
constexpr float kAngleEpsilon = 1e-15f;
// Directions closer than this (in cosine) count as parallel or opposite.
constexpr float kParallelEpsilon = 1e-6f;

// Rodrigues' formula; `axis` is unit length.
Vector3 RotateAbout(Vector3 v, Vector3 axis, float radians) {
    float c = std::cos(radians);
    float s = std::sin(radians);
    // The last term restores the part of `v` along the axis, which a turn must leave alone; it is
    // zero when `v` is perpendicular to the axis.
    return v * c + Vector3::Cross(axis, v) * s + axis * (Vector3::Dot(axis, v) * (1.0f - c));
}

// Any unit vector perpendicular to the unit vector `n`.
Vector3 AnyPerpendicular(Vector3 n) {
    // Switching helpers keeps the cross product well away from zero: with |n.x| below 0.9 its
    // length is at least sqrt(1 - 0.81), about 0.44.
    Vector3 helper = std::fabs(n.x) < 0.9f ? Vector3::Right() : Vector3::Up();
    return Vector3::Cross(n, helper).Normalized();
}

} // namespace

// Lengths up to 1e-5 give exactly zero, which callers can test for to detect a missing direction.
Vector3 Vector3::Normalized() const {
    float m = Magnitude();
    return m > 1e-5f ? *this / m : Zero();
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    Vector3 toTarget = target - current;
    float sqrDistance = toTarget.SqrMagnitude();
    // Coinciding points return here, before the division by their distance. A negative delta skips
    // the arrival test and moves away from the target.
    if (sqrDistance == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + toTarget / std::sqrt(sqrDistance) * maxDistanceDelta;
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denominator < kAngleEpsilon) return 0.0f;
    // Rounding can push the quotient slightly past 1, where acos would return NaN.
    float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * kRad2Deg;
}

// The axis only picks the sign; the size is still the full angle between the vectors. A zero dot
// product counts as positive.
float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
    float sqrLength = onNormal.SqrMagnitude();
    if (sqrLength < kEpsilon) return Zero();
    // Dividing by the squared length lets `onNormal` have any length: (3, 4, 0) onto (2, 0, 0)
    // gives 6 / 4 = 1.5, hence (3, 0, 0).
    return onNormal * (Dot(v, onNormal) / sqrLength);
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
    float sqrLength = planeNormal.SqrMagnitude();
    // A zero normal defines no plane, so nothing is removed.
    if (sqrLength < kEpsilon) return v;
    return v - planeNormal * (Dot(v, planeNormal) / sqrLength);
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
    float sqrLength = v.SqrMagnitude();
    // Comparing squares avoids the root for short vectors and also returns a zero vector before
    // the division.
    if (sqrLength <= maxLength * maxLength) return v;
    return v / std::sqrt(sqrLength) * maxLength;
}

Vector3 Vector3::Min(Vector3 a, Vector3 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}

Vector3 Vector3::Max(Vector3 a, Vector3 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) {
    t = Mathf::Clamp01(t);
    float lengthA = a.Magnitude();
    float lengthB = b.Magnitude();
    // A near-zero vector has no usable direction to turn, so blend in a straight line.
    if (lengthA < 1e-5f || lengthB < 1e-5f) return LerpUnclamped(a, b, t);

    Vector3 dirA = a / lengthA;
    Vector3 dirB = b / lengthB;
    float length = Mathf::LerpUnclamped(lengthA, lengthB, t);
    float cosine = Mathf::Clamp(Dot(dirA, dirB), -1.0f, 1.0f);
    // Nearly parallel directions give a cross product too short to supply a reliable axis.
    if (cosine > 1.0f - kParallelEpsilon) return LerpUnclamped(dirA, dirB, t).Normalized() * length;
    // Opposite directions have no preferred plane; pick one so the result stays continuous in t.
    Vector3 axis =
        cosine < -1.0f + kParallelEpsilon ? AnyPerpendicular(dirA) : Cross(dirA, dirB).Normalized();
    // Turns by a fraction of the full angle: at t = 0.5, directions 90 degrees apart turn 45, and
    // lengths 2 and 4 give 3.
    return RotateAbout(dirA, axis, std::acos(cosine) * t) * length;
}

Vector3 Vector3::RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
    float lengthCurrent = current.Magnitude();
    float lengthTarget = target.Magnitude();
    if (lengthCurrent < 1e-5f || lengthTarget < 1e-5f) return MoveTowards(current, target, maxMagnitudeDelta);

    Vector3 dirCurrent = current / lengthCurrent;
    Vector3 dirTarget = target / lengthTarget;
    float cosine = Mathf::Clamp(Dot(dirCurrent, dirTarget), -1.0f, 1.0f);
    // With no turn left to make, only the length still has to approach the target.
    if (cosine > 1.0f - kParallelEpsilon) return MoveTowards(current, target, maxMagnitudeDelta);

    Vector3 axis = cosine < -1.0f + kParallelEpsilon ? AnyPerpendicular(dirCurrent)
                                                     : Cross(dirCurrent, dirTarget).Normalized();
    // The cap prevents overshoot: with 1.57 radians to go and a limit of 0.5 it turns 0.5, and
    // with 0.3 to go it turns 0.3.
    float turn = std::min(maxRadiansDelta, std::acos(cosine));
    float length = Mathf::MoveTowards(lengthCurrent, lengthTarget, maxMagnitudeDelta);
    return RotateAbout(dirCurrent, axis, turn) * length;
}

} // namespace Engine
