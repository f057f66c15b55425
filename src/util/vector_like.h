#pragma once
// This layer has no vector type of its own; the vector helpers accept any type with float
// members x, y and z (the engine's Vector3, a test's local struct), and any bounds with
// `min` and `max` members of such a type.

#include <concepts>
#include <type_traits>

namespace linkfall {

/// A copyable value with assignable float members x, y and z.
template <typename V>
concept Float3Like = std::copyable<V> && requires(V v, float f) {
    { v.x } -> std::convertible_to<float>;
    { v.y } -> std::convertible_to<float>;
    { v.z } -> std::convertible_to<float>;
    v.x = f;
    v.y = f;
    v.z = f;
};

/// An axis-aligned box given by its corner members `min` and `max`.
template <typename B>
concept BoundsLike = requires(const B& b) {
    requires Float3Like<std::remove_cvref_t<decltype(b.min)>>;
    requires std::same_as<std::remove_cvref_t<decltype(b.min)>,
                          std::remove_cvref_t<decltype(b.max)>>;
};

}  // namespace linkfall
