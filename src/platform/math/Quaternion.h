#pragma once
// Rotations. Euler angles are degrees applied roll (Z) first, then pitch (X), then yaw (Y);
// angles read back lie in [0, 360). Yaw 0 looks along +Z, yaw 90 along +X.
#include "platform/math/Vector3.h"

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

} // namespace Engine
