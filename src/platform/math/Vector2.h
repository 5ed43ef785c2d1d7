/*
 * A plain value of two floats, passed and returned by copy. The length helpers build on each
 * other: Distance and Normalized go through Magnitude, which is the root of SqrMagnitude, and
 * equality tests the squared length of the difference. Only the compound assignments change the
 * vector they are called on.
 */
#pragma once
// 2D vector for screen positions and UI sizes.
#include "platform/math/Mathf.h"

namespace Engine {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }

    float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    Vector2 Normalized() const {
        float m = Magnitude();
        // A length of 1e-5 or less gives the zero vector instead of dividing by almost nothing.
        // (3, 4) has m = 5 and becomes (0.6, 0.8).
        return m > 1e-5f ? Vector2{x / m, y / m} : Zero();
    }

    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return Vector2{a.x - b.x, a.y - b.y}.Magnitude(); }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        // Keeps the result between a and b: from x = 2 to x = 6, t = 1.5 becomes 1 and gives 6,
        // not 8.
        t = Mathf::Clamp01(t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Equality within 1e-5 in length, as the engine the game was tuned on compares vectors.
    bool operator==(Vector2 o) const { return (*this - o).SqrMagnitude() < 1e-10f; }
};

constexpr Vector2 operator*(float s, Vector2 v) {
    return v * s;
}

} // namespace Engine
