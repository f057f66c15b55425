#pragma once
// The one value type every tween interpolates: up to four floats. Floats, 2- and 3-vectors and
// colours convert to and from it, so one record type and one interpolation serve them all.

#include <cstdint>

#include "engine/base/color.h"
#include "engine/base/inplace_function.h"
#include "engine/base/vector.h"

namespace engine {

/// Up to four interpolated channels; unused ones stay 0.
struct TweenValue {
    float v[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

/// How many channels a tween uses, and how it writes them back.
enum class TweenValueKind : std::uint8_t { Float, Vector2, Vector3, Color, Alpha };

/// Conversion of one tweenable type to and from TweenValue: `kKind`, `To(T)` packs the
/// channels, `From(TweenValue)` unpacks them.
template <class T>
struct TweenValueTraits;

template <>
struct TweenValueTraits<float> {
    static constexpr TweenValueKind kKind = TweenValueKind::Float;
    static TweenValue To(float x) { return {{x, 0.0f, 0.0f, 0.0f}}; }
    static float From(const TweenValue& value) { return value.v[0]; }
};

template <>
struct TweenValueTraits<Vector2> {
    static constexpr TweenValueKind kKind = TweenValueKind::Vector2;
    static TweenValue To(Vector2 x) { return {{x.x, x.y, 0.0f, 0.0f}}; }
    static Vector2 From(const TweenValue& value) { return {value.v[0], value.v[1]}; }
};

template <>
struct TweenValueTraits<Vector3> {
    static constexpr TweenValueKind kKind = TweenValueKind::Vector3;
    static TweenValue To(Vector3 x) { return {{x.x, x.y, x.z, 0.0f}}; }
    static Vector3 From(const TweenValue& value) { return {value.v[0], value.v[1], value.v[2]}; }
};

template <>
struct TweenValueTraits<Color> {
    static constexpr TweenValueKind kKind = TweenValueKind::Color;
    static TweenValue To(Color x) { return {{x.r, x.g, x.b, x.a}}; }
    static Color From(const TweenValue& value) {
        return {value.v[0], value.v[1], value.v[2], value.v[3]};
    }
};

/// Storage of a getter or setter inside a tween record; a capture of a pointer or two fits.
inline constexpr std::size_t kTweenAccessorCapacity = 48;
/// Storage of a callback inside a tween record.
inline constexpr std::size_t kTweenCallbackCapacity = 64;

using TweenGetter = InplaceFunction<TweenValue(), kTweenAccessorCapacity>;
/// Pointer-aligned, so a setter and a tween's per-frame numbers share two cache lines.
using TweenSetter =
    InplaceFunction<void(const TweenValue&), kTweenAccessorCapacity, alignof(void*)>;

}  // namespace engine
