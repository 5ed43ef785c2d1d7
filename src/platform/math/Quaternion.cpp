#include "platform/math/Quaternion.h"

#include <algorithm>

namespace Engine {

namespace {

// |dot| above this means the two rotations are the same (about 0.16 degrees apart).
constexpr float kSameRotationDot = 1.0f - 1e-6f;

float WrapDegrees(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0) wrapped += 360.0;
    float result = static_cast<float>(wrapped);
    // Rounding to float can land on 360, and fmod can hand back -0.
    if (result >= 360.0f || result <= 0.0f) result = 0.0f;
    return result;
}

// Rotation matrix (rows and columns) with the given unit axes as columns.
Quaternion FromAxes(Vector3 right, Vector3 up, Vector3 forward) {
    float m00 = right.x, m01 = up.x, m02 = forward.x;
    float m10 = right.y, m11 = up.y, m12 = forward.y;
    float m20 = right.z, m21 = up.z, m22 = forward.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Take the largest diagonal term as the pivot to keep the square root well away from zero.
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Quaternion::Normalize(q);
}

} // namespace

Quaternion Quaternion::Euler(float pitchX, float yawY, float rollZ) {
    float hx = pitchX * kDeg2Rad * 0.5f;
    float hy = yawY * kDeg2Rad * 0.5f;
    float hz = rollZ * kDeg2Rad * 0.5f;
    Quaternion qx{std::sin(hx), 0.0f, 0.0f, std::cos(hx)};
    Quaternion qy{0.0f, std::sin(hy), 0.0f, std::cos(hy)};
    Quaternion qz{0.0f, 0.0f, std::sin(hz), std::cos(hz)};
    return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float angleDegrees, Vector3 axis) {
    Vector3 n = axis.Normalized();
    if (n.SqrMagnitude() == 0.0f) return Identity();
    float half = angleDegrees * kDeg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0.0f) return Identity();
    Vector3 right = Vector3::Cross(up, f);
    // Looking along `up` leaves the roll undefined: take the shortest turn from +Z instead.
    if (right.SqrMagnitude() < 1e-12f) return FromToRotation(Vector3::Forward(), f);
    right = right / right.Magnitude();
    return FromAxes(right, Vector3::Cross(f, right), f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.Normalized();
    Vector3 b = to.Normalized();
    if (a.SqrMagnitude() == 0.0f || b.SqrMagnitude() == 0.0f) return Identity();
    float cosine = Vector3::Dot(a, b);
    if (cosine >= 1.0f - 1e-6f) return Identity();
    if (cosine <= -1.0f + 1e-6f) {
        Vector3 helper = std::fabs(a.x) < 0.9f ? Vector3::Right() : Vector3::Up();
        Vector3 axis = Vector3::Cross(a, helper).Normalized();
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    // Half-way quaternion: (a x b, 1 + a.b) normalised is the rotation by the angle between them.
    Vector3 c = Vector3::Cross(a, b);
    return Normalize({c.x, c.y, c.z, 1.0f + cosine});
}

Quaternion Quaternion::Inverse(Quaternion q) {
    float sqrNorm = Dot(q, q);
    if (sqrNorm == 0.0f) return Identity();
    float s = 1.0f / sqrNorm;
    return {-q.x * s, -q.y * s, -q.z * s, q.w * s};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    float dot = std::min(std::fabs(Dot(a, b)), 1.0f);
    return dot > kSameRotationDot ? 0.0f : std::acos(dot) * 2.0f * kRad2Deg;
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    a = Normalize(a);
    b = Normalize(b);
    float cosine = Dot(a, b);
    if (cosine < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosine = -cosine;
    }
    float wa;
    float wb;
    if (cosine > 0.9995f) {
        // Nearly the same rotation: sin(theta) vanishes, a normalised lerp is exact enough.
        wa = 1.0f - t;
        wb = t;
    } else {
        float theta = std::acos(cosine);
        float sinTheta = std::sin(theta);
        wa = std::sin((1.0f - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    float wb = Dot(a, b) < 0.0f ? -t : t;
    float wa = 1.0f - t;
    return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

Vector3 Quaternion::EulerAngles() const {
    double qx = x, qy = y, qz = z, qw = w;
    double norm = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
    if (norm == 0.0) return Vector3::Zero();
    qx /= norm;
    qy /= norm;
    qz /= norm;
    qw /= norm;

    // Expanding qY * qX * qZ in the half angles p, h, r of pitch, yaw and roll, with p in [-45, 45]:
    //   (w + x, y - z) = (cos p + sin p) * (cos(h - r), sin(h - r))
    //   (w - x, y + z) = (cos p - sin p) * (cos(h + r), sin(h + r))
    // Each angle is read where it is well conditioned; near the poles only the part that no
    // longer changes the rotation gets noisy, where matrix entries would lose yaw and roll.
    double a = std::hypot(qw + qx, qy - qz);
    double b = std::hypot(qw - qx, qy + qz);
    double difference = std::atan2(qy - qz, qw + qx);
    double sum = std::atan2(qy + qz, qw - qx);
    // Looking straight down or up, yaw and roll turn about the same axis: give it all to yaw.
    constexpr double kPole = 1e-5;
    if (b < kPole)
        sum = difference;
    else if (a < kPole)
        difference = sum;

    double pitch = 2.0 * std::atan2(a - b, a + b);
    double yaw = sum + difference;
    double roll = sum - difference;
    constexpr double kToDegrees = 180.0 / 3.14159265358979323846;
    return {WrapDegrees(pitch * kToDegrees), WrapDegrees(yaw * kToDegrees), WrapDegrees(roll * kToDegrees)};
}

bool Quaternion::operator==(Quaternion o) const {
    return std::fabs(Dot(*this, o)) > kSameRotationDot;
}

} // namespace Engine
