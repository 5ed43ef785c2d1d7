/*
 * A value type of three floats for positions, directions and scales, with arithmetic that works
 * component by component and returns new values. Normalize, the compound assignments and the
 * writable index operator change the vector in place. The static functions take their operands by
 * copy and leave them untouched, and the simpler ones are built from the operators, as Distance is
 * from subtraction and Magnitude.
 */
#pragma once
// Left-handed, Y up, +Z forward, +X right.
#include "platform/math/Mathf.h"

namespace Engine {

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }
    static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }

    // Needs no square root, so it suits comparisons, provided the limit is squared too: equality
    // tests against 1e-10 for a distance of 1e-5.
    float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    Vector3 Normalized() const;
    void Normalize() { *this = Normalized(); }

    // Indices 0, 1 and 2 are x, y and z. There is no range check: any index other than 0 or 1
    // reads z.
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    // Returns a reference, so v[1] = 5 writes y. As in the const overload, any index other than 0
    // or 1 lands on z.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    Vector3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }
    // Equality within 1e-5 in length, as the engine the game was tuned on compares vectors.
    bool operator==(Vector3 o) const { return (*this - o).SqrMagnitude() < 1e-10f; }

    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Perpendicular to both inputs, and zero when they are parallel. The order matters, as
    // swapping the operands flips the sign: Right (1, 0, 0) with Up (0, 1, 0) gives (0, 0, 1),
    // which is Forward, while Up with Right gives Back.
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // A t outside 0 to 1 runs past the ends: from x = 2 to x = 6, t = 1.5 gives 2 + 4 * 1.5 = 8,
    // where Lerp stops at 6.
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
    // Unsigned angle in degrees, 0 when either vector is (near) zero.
    static float Angle(Vector3 from, Vector3 to);
    // Angle from `from` to `to` about `axis`, positive clockwise when looking along the axis.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
    static Vector3 Project(Vector3 v, Vector3 onNormal);
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);
    static Vector3 ClampMagnitude(Vector3 v, float maxLength);
    static Vector3 Min(Vector3 a, Vector3 b);
    static Vector3 Max(Vector3 a, Vector3 b);
    static Vector3 Slerp(Vector3 a, Vector3 b, float t);
    // Turns `current` towards `target` by at most maxRadiansDelta and changes its length by at most
    // maxMagnitudeDelta.
    static Vector3 RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta,
                                 float maxMagnitudeDelta);
};

// A member operator needs the vector on the left, so this free one accepts 2.0f * v and forwards
// to it.
constexpr Vector3 operator*(float s, Vector3 v) {
    return v * s;
}

} // namespace Engine
