#pragma once
// How a run of text looks, and how wide it is. The text measurer in use comes from the font
// system once it is loaded; before that (and in tests that load no font) a fixed-advance
// estimate answers, so layout never depends on whether a font file could be read.

#include <string_view>

#include "engine/base/vector.h"

namespace engine {

struct TextStyle {
    float size = 36.0f;  ///< pixel height of the font (its em size)
    bool bold = false;
    bool italic = false;
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

class ITextMeasurer {
public:
    virtual ~ITextMeasurer() = default;
    /// Width and height in pixels of one line of UTF-8 text.
    virtual Vector2 Measure(std::string_view utf8, const TextStyle& style) const = 0;
    /// Distance between baselines of two lines.
    virtual float LineHeight(const TextStyle& style) const = 0;
};

class TextMeasure {
public:
    /// The measurer in use.
    static const ITextMeasurer& Get();
    /// Puts a measurer in use (null restores the fixed-advance estimate). Not owned.
    static void Install(const ITextMeasurer* measurer);
};

}  // namespace engine
