/*
 * Gives two- and three-part float vectors adding, subtracting, scaling, comparison and length,
 * each working on copies and leaving its operands unchanged.
 */
#pragma once
// Small value types for positions, scales and rotations (Euler angles in degrees).

#include <cmath>

namespace engine {

// An aggregate without constructors, so the operators can return a braced list; a default one is
// the zero vector.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    // The number goes on the right: v * 2.0f compiles, 2.0f * v does not.
    friend constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr bool operator==(Vector2 a, Vector2 b) = default;
    // For (3, 4) this is the root of 9 + 16, so 5. Squaring very large parts can overflow to
    // infinity.
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }

    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z};
    }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z};
    }
    friend constexpr Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    // Compares exactly, part by part and with no tolerance, so results that differ by rounding are
    // unequal.
    friend constexpr bool operator==(Vector3 a, Vector3 b) = default;
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
};

}  // namespace engine
