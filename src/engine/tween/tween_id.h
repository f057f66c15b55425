#pragma once
// Tween ids are texts ("TWEEN_REFRESH_BOARD") interned once into a number, so that tagging a
// tween and matching ids while killing never allocates or compares characters. The table
// only grows by distinct texts, which the game keeps few.

#include <cstdint>
#include <string_view>

namespace engine {

/// An interned id text; the default id is "none" and matches nothing.
class TweenId {
public:
    constexpr TweenId() = default;

    /// The id of a text, adding it to the table on first use. Empty text gives none.
    static TweenId Of(std::string_view text);
    /// The id of a text that was interned before, or none (never adds to the table).
    static TweenId Find(std::string_view text);

    /// The text this id stands for ("" for none).
    std::string_view Text() const;
    bool IsNone() const { return m_Value == 0; }

    friend bool operator==(TweenId, TweenId) = default;

private:
    explicit constexpr TweenId(std::uint32_t value) : m_Value(value) {}
    std::uint32_t m_Value = 0;
};

}  // namespace engine
