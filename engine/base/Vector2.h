// 2D vector: positions and velocities in world units.
#pragma once
#include "engine/base/Mathf.h"

namespace Engine {

// A pair of floats passed by value, with arithmetic, lengths, angles and stepping helpers built on
// sqrMagnitude and Dot. Operations return new vectors; only Normalize and the compound assignments
// change the object. Equality is tolerant, treating points closer than about 0.00001 as equal, so
// it is not transitive and does not suit hashing. Division by a scalar does not check for zero.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }

    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    /// Unit vector in the same direction; zero when the length is 0.00001 or less.
    Vector2 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? Vector2{x / m, y / m} : zero();
    }
    void Normalize() { *this = normalized(); }

    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return Vector2{a.x - b.x, a.y - b.y}.magnitude(); }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        t = Mathf::Clamp01(t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    // A quarter turn counterclockwise with y up: right() becomes up(). The length is kept.
    static Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
    static Vector2 Reflect(Vector2 dir, Vector2 normal) {
        // The normal must have unit length for a true mirror image. For dir (1, -1) and normal (0,
        // 1) the dot is -1 and f is 2, giving (1, 1).
        float f = -2.0f * Dot(normal, dir);
        return {f * normal.x + dir.x, f * normal.y + dir.y};
    }
    static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
        float sq = v.sqrMagnitude();
        // Comparing squares spares short vectors the square root. (3, 4) limited to 2.5 has 25 >
        // 6.25, so it is divided by 5 and scaled to (1.5, 2).
        if (sq > maxLength * maxLength) {
            float m = std::sqrt(sq);
            return {v.x / m * maxLength, v.y / m * maxLength};
        }
        return v;
    }
    /// Unsigned angle in degrees between the two directions.
    static float Angle(Vector2 from, Vector2 to) {
        float d = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        // A vector of no length has no direction; returning 0 here also avoids dividing by zero.
        if (d < 1e-15f) return 0.0f;
        // Rounding can push the quotient slightly past 1, where acos would return NaN, hence the
        // clamp.
        return std::acos(Mathf::Clamp(Dot(from, to) / d, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    static float SignedAngle(Vector2 from, Vector2 to) {
        // The sign of the 2D cross product tells the side: right() to up() gives 1, so +90, and
        // the reverse gives -90. Exactly opposite directions give 0 and count as +180.
        float s = from.x * to.y - from.y * to.x;
        return Angle(from, to) * (s >= 0.0f ? 1.0f : -1.0f);
    }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
        Vector2 d{target.x - current.x, target.y - current.y};
        float m = d.magnitude();
        // Returning the target itself prevents overshoot and lets the caller arrive exactly. The
        // zero test matters for a negative maxDelta, which otherwise moves away from the target
        // and would divide by zero when already there.
        if (m <= maxDelta || m == 0.0f) return target;
        return {current.x + d.x / m * maxDelta, current.y + d.y / m * maxDelta};
    }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    Vector2& operator*=(float s) { return *this = *this * s; }
    Vector2& operator/=(float s) { return *this = *this / s; }
    /// Equal when the squared distance is below 1e-10.
    bool operator==(Vector2 o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
    bool operator!=(Vector2 o) const { return !(*this == o); }
};

constexpr Vector2 operator*(float s, Vector2 v) {
    return {v.x * s, v.y * s};
}

} // namespace Engine
