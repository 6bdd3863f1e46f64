/*
 * Value types for positions, colours and 2D affine maps, with the arithmetic the engine composes
 * them by. A point travels outwards through apply, maps are chained with then, and inverse brings
 * a point back, provided invertible was checked first.
 */
#pragma once

#include <cmath>

namespace semailles::platform {

struct Vec2 {
    float x = 0, y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float k) { return {a.x * k, a.y * k}; }
    friend bool operator==(Vec2, Vec2) = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float k) { return {a.x * k, a.y * k, a.z * k}; }
    friend bool operator==(Vec3, Vec3) = default;
    float length() const { return std::sqrt(x * x + y * y + z * z); }
};

// t is not clamped: 0 gives a, 1 gives b, and 2 overshoots to b + (b - a).
inline Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(Color, Color) = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
};

inline Color lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A 2D affine map: (x, y) -> (a x + c y + e, b x + d y + f).
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
    // Applies this map first, then outer. Doubling followed by a shift of 10 sends x = 1 to 12;
    // the opposite order would give 22.
    Affine2 then(const Affine2& outer) const {
        return {outer.a * a + outer.c * b, outer.b * a + outer.d * b, outer.a * c + outer.c * d,
                outer.b * c + outer.d * d, outer.a * e + outer.c * f + outer.e,
                outer.b * e + outer.d * f + outer.f};
    }
    bool invertible() const { return a * d - b * c != 0; }
    // Divides by the determinant, so it needs invertible() to hold. The translation is undone
    // through the inverted linear part: for a doubling with e = 10, ia is 0.5 and the new e is -5,
    // taking 12 back to 1.
    Affine2 inverse() const {
        float det = a * d - b * c;
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * e + ic * f), -(ib * e + id * f)};
    }
};

} // namespace semailles::platform
