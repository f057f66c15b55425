#pragma once
// Colour and position values as they appear in authored configuration: the engine's plain
// value types with their members listed for JSON, so a record can hold them directly.

#include <tuple>

#include "engine/base/color.h"
#include "engine/base/json_record.h"
#include "engine/base/vector.h"

namespace linkfall {

/// An RGBA colour in authored records, written as {"r": …, "g": …, "b": …, "a": …}.
struct ConfigColor : engine::Color {
    static auto JsonFields() {
        using engine::json::Field;
        return std::make_tuple(Field("r", &engine::Color::r), Field("g", &engine::Color::g),
                               Field("b", &engine::Color::b), Field("a", &engine::Color::a));
    }
};

/// A 3-vector in authored records, written as {"x": …, "y": …, "z": …}.
struct ConfigVector3 : engine::Vector3 {
    static auto JsonFields() {
        using engine::json::Field;
        return std::make_tuple(Field("x", &engine::Vector3::x), Field("y", &engine::Vector3::y),
                               Field("z", &engine::Vector3::z));
    }
};

}  // namespace linkfall
