/*
 * Provides stateless float helpers that build on each other: the angle functions wrap a difference
 * with Repeat, reduce it to the shorter turn, then interpolate or step along it.
 */
#pragma once
// Scalar helpers with the semantics the game's formulas were tuned on: angles in degrees,
// lerps clamped to [0, 1] unless named Unclamped, DeltaAngle in (-180, 180].
#include <cmath>

namespace Engine {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 57.29578f;
inline constexpr float kEpsilon = 1.401298e-45f;

namespace Mathf {
inline float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
inline int Clamp(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
inline float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float InverseLerp(float a, float b, float v) {
    // Equal ends would divide by zero, so they give 0. Reversed ends work: (10, 0, 2.5) gives -7.5
    // / -10 = 0.75.
    return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
}
inline float Sign(float v) {
    return v >= 0.0f ? 1.0f : -1.0f;
}
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}
// Wraps t into [0, length).
inline float Repeat(float t, float length) {
    // Because floor rounds down, negative input wraps upward: -30 with length 360 gives -30 + 360
    // = 330.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
inline float PingPong(float t, float length) {
    // One full period is there and back: t = 3 with length 2 stays 3, then 2 - |3 - 2| = 1.
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}
// Shortest signed difference between two angles, in (-180, 180].
inline float DeltaAngle(float current, float target) {
    // From 350 to 10, -340 wraps to 20; from 10 to 350, 340 becomes -20 below.
    float d = Repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}
inline float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}
inline float MoveTowardsAngle(float current, float target, float maxDelta) {
    float d = DeltaAngle(current, target);
    if (-maxDelta < d && d < maxDelta) return target;
    // Aiming at current + d rather than target takes the short way round, so the result may pass
    // 360.
    return MoveTowards(current, current + d, maxDelta);
}
inline bool Approximately(float a, float b) {
    float m = std::fmax(std::fabs(a), std::fabs(b));
    // The tolerance grows with the inputs; the kEpsilon floor lets two zeros pass the strict
    // comparison.
    return std::fabs(b - a) < std::fmax(1e-6f * m, kEpsilon * 8.0f);
}
inline float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}
} // namespace Mathf
} // namespace Engine
