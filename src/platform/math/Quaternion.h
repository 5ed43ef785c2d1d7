#pragma once
// Rotations. Euler angles are degrees applied roll (Z) first, then pitch (X), then yaw (Y);
// angles read back lie in [0, 360). Yaw 0 looks along +Z, yaw 90 along +X.
#include "platform/math/Vector3.h"

#include <cmath>

namespace Engine {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static Quaternion Euler(float pitchX, float yawY, float rollZ);
    static Quaternion Euler(Vector3 euler) { return Euler(euler.x, euler.y, euler.z); }
    static Quaternion AngleAxis(float angleDegrees, Vector3 axis);
    // Rotation whose forward (+Z) is `forward` and whose up is as close to `up` as possible.
    // A zero forward gives the identity.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    static Quaternion Inverse(Quaternion q);
    static Quaternion Normalize(Quaternion q);
    static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Angle in degrees between two rotations.
    static float Angle(Quaternion a, Quaternion b);
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);

    // Euler angles (pitch, yaw, roll) in [0, 360) that rebuild this rotation through Euler().
    Vector3 EulerAngles() const;
    Quaternion Normalized() const { return Normalize(*this); }

    Quaternion operator*(Quaternion o) const;
    Vector3 operator*(Vector3 v) const;
    // Same rotation (q and -q included) within a small tolerance.
    bool operator==(Quaternion o) const;
};

// Inline: every transform update and physics sync goes through these.
inline Quaternion Quaternion::Normalize(Quaternion q) {
    float norm = std::sqrt(Dot(q, q));
    if (norm < kEpsilon) return Identity();
    return {q.x / norm, q.y / norm, q.z / norm, q.w / norm};
}

inline Quaternion Quaternion::operator*(Quaternion o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
}

inline Vector3 Quaternion::operator*(Vector3 v) const {
    // v' = v + 2w (u x v) + 2 u x (u x v), u the vector part.
    Vector3 u{x, y, z};
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
}

} // namespace Engine
