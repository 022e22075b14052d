/*
 * Value arithmetic on three floats, with conversions to and from the 2D type. All three components
 * take part in sums, comparison and length, so a difference in z alone counts as distance.
 */
#pragma once

#include <cmath>

#include "platform/engine/Vector2.h"

namespace lexiloop {

// A scene point or offset; z only orders nothing and is carried for callers that keep it.
struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Explicit, so a 2D value never turns into a scene point unnoticed; z becomes 0.
    constexpr explicit Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr bool operator==(const Vector3&) const = default;
    constexpr Vector2 xy() const { return {x, y}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    Vector3 Normalized() const {
        float l = Length();
        // A zero vector has no direction and comes back as zero, which avoids dividing by zero.
        return l > 0 ? *this / l : Vector3{};
    }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    // Not clamped, so a `t` outside 0 to 1 goes past the ends.
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
};

}  // namespace lexiloop
