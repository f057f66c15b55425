#include "engine/render/text_style.h"

#include <algorithm>
#include <cstddef>

namespace engine {
namespace {

// Every character advances by the same share of the em, so widths are predictable in tests
// and before a font is loaded. Bold glyphs of the game's font run a little wider.
constexpr float kAdvance = 0.55f;
constexpr float kBoldAdvance = 0.6f;
constexpr float kLineHeight = 1.2f;

std::size_t CountCodePoints(std::string_view utf8) {
    // Continuation bytes (10xxxxxx) belong to the code point before them.
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

class FixedAdvanceMeasurer final : public ITextMeasurer {
public:
    Vector2 Measure(std::string_view utf8, const TextStyle& style) const override {
        float size = std::max(0.0f, style.size);
        float advance = size * (style.bold ? kBoldAdvance : kAdvance);
        return {static_cast<float>(CountCodePoints(utf8)) * advance, LineHeight(style)};
    }
    float LineHeight(const TextStyle& style) const override {
        return std::max(0.0f, style.size) * kLineHeight;
    }
};

const FixedAdvanceMeasurer g_FixedAdvance;
const ITextMeasurer* g_Installed = nullptr;

}  // namespace

const ITextMeasurer& TextMeasure::Get() {
    return g_Installed != nullptr ? *g_Installed : g_FixedAdvance;
}

void TextMeasure::Install(const ITextMeasurer* measurer) {
    g_Installed = measurer;
}

}  // namespace engine
