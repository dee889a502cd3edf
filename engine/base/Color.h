// RGBA colour with float channels in [0, 1].
#pragma once
#include "engine/base/Mathf.h"
#include <cstdint>

namespace Engine {

// A plain aggregate of four channels, opaque white by default, with constexpr channel-wise
// arithmetic. Neither the operators nor WithAlpha clamp, so sums and scaled colours can leave [0,
// 1]; Lerp limits only its t. Equality is exact per channel, with no tolerance.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
    /// From 0xRRGGBB (opaque).
    static constexpr Color FromRGB(uint32_t rgb) {
        // Dividing by 255 maps 0xFF to exactly 1, so 0xFF8000 becomes (1, 0.502, 0, 1). Bits above
        // the low 24 are masked away.
        return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, 1.0f};
    }
    static Color Lerp(Color x, Color y, float t) {
        t = Mathf::Clamp01(t);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Alpha is scaled too: white() * 0.5f is grey at half alpha.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    bool operator==(const Color& o) const = default;
};

} // namespace Engine
