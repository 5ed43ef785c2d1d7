/*
 * Holds a colour as four floats and combines colours by value, with each operation returning a new
 * one. The arithmetic does not clamp its results, so scaling can push a channel above 1.
 */
#pragma once
// RGBA colour with channels in [0, 1]; the alpha defaults to opaque.
#include "platform/math/Mathf.h"

namespace Engine {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    // 0xRRGGBB or 0xRRGGBBAA from a text such as "#FF8800".
    static bool TryParseHtml(const char* text, Color& out);

    static Color Lerp(Color a, Color b, float t) {
        // Without the clamp, a t outside [0, 1] would extrapolate beyond the two colours.
        t = Mathf::Clamp01(t);
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Alpha is scaled too: half of opaque white is (0.5, 0.5, 0.5, 0.5). Apply WithAlpha
    // afterwards to keep the opacity.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    // The tolerance absorbs rounding from channel arithmetic.
    bool operator==(Color o) const {
        return std::fabs(r - o.r) < 1e-5f && std::fabs(g - o.g) < 1e-5f && std::fabs(b - o.b) < 1e-5f &&
               std::fabs(a - o.a) < 1e-5f;
    }
};

} // namespace Engine
