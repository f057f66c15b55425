/*
 * Splits label markup into runs that point back into the source text by byte offset, so no text is
 * copied. Parse scans for bracketed tags and asks ApplyTag about each one twice: first without a
 * style, to learn whether it is a tag at all, then with the style, to apply it. Between the two
 * calls the text before the tag is emitted under the old style. The Style object holds the open
 * tags, and its innermost values are stamped on each run. Values are checked in full by the small
 * parsers, and a bad one makes the whole tag plain text.
 */
#include "engine/ui/ui_rich_text.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct NamedColor {
    std::string_view name;
    std::uint32_t rgb;
};

// Every name the rich-text helpers of the game produce, plus "gray".
constexpr NamedColor kNamedColors[] = {
    {"aqua", 0x00FFFF},    {"black", 0x000000},    {"blue", 0x0000FF},      {"brown", 0xA52A2A},
    {"cyan", 0x00FFFF},    {"darkblue", 0x0000A0}, {"fuchsia", 0xFF00FF},   {"green", 0x008000},
    {"grey", 0x808080},    {"gray", 0x808080},     {"lightblue", 0xADD8E6}, {"lime", 0x00FF00},
    {"magenta", 0xFF00FF}, {"maroon", 0x800000},   {"navy", 0x000080},      {"olive", 0x808000},
    {"orange", 0xFFA500},  {"purple", 0x800080},   {"red", 0xFF0000},       {"silver", 0xC0C0C0},
    {"teal", 0x008080},    {"white", 0xFFFFFF},    {"yellow", 0xFFFF00},
};

char Lower(char c) {
    // Only ASCII letters change, whatever the locale; bytes of multi-byte characters pass through
    // as they are.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) return false;
    }
    return true;
}

bool EndsWithIgnoreCase(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           EqualsIgnoreCase(text.substr(text.size() - suffix.size()), suffix);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = Lower(c);
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string_view Unquote(std::string_view value) {
    // Only a matching pair is removed. The size check keeps a lone quote from counting as both
    // ends, which would make the length below wrap around.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

bool ParseFloat(std::string_view text, float& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // The end check refuses trailing characters such as "12abc", and the finite check refuses
    // "inf" and "nan", which from_chars accepts.
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// Examples: "+4" gives Offset 4, "-4" gives Offset -4, "150%" and "1.5em" both give Percent 150,
// and "20px" gives Absolute 20. The outputs may be written even on failure, so they count only
// when this returns true.
bool ParseSize(std::string_view value, RichSizeUnit& unit, float& amount) {
    if (value.empty()) return false;
    unit = RichSizeUnit::Absolute;
    float scale = 1.0f;
    if (value.front() == '+' || value.front() == '-') {
        unit = RichSizeUnit::Offset;
        if (value.front() == '+') value.remove_prefix(1);  // from_chars takes '-' only
    }
    if (EndsWithIgnoreCase(value, "%")) {
        // A signed percentage has no unit of its own here, so "+10%" is refused and the tag stays
        // visible.
        if (unit == RichSizeUnit::Offset) return false;
        unit = RichSizeUnit::Percent;
        value.remove_suffix(1);
    } else if (EndsWithIgnoreCase(value, "em")) {
        if (unit == RichSizeUnit::Offset) return false;
        unit = RichSizeUnit::Percent;
        scale = 100.0f;
        value.remove_suffix(2);
    } else if (EndsWithIgnoreCase(value, "px")) {
        value.remove_suffix(2);
    }
    if (!value.empty() && value.front() == '+') return false;  // "++4"
    if (!ParseFloat(value, amount)) return false;
    amount *= scale;
    // "1e37em" is a float, but not once it is made a percentage.
    if (!std::isfinite(amount)) return false;
    // An offset may be zero or negative, while an absolute or percent size must be above zero.
    return unit == RichSizeUnit::Offset || amount > 0.0f;
}

bool ParseIndex(std::string_view value, int& out) {
    // Four characters limit the index to 9999, so the conversion cannot overflow.
    if (value.empty() || value.size() > 4) return false;
    const char* end = value.data() + value.size();
    auto [ptr, ec] = std::from_chars(value.data(), end, out);
    return ec == std::errc() && ptr == end && out >= 0;
}

// The tags open at one point of the text. Sizes and colours are stacks because closing one brings
// back the value outside it: after size 20, size 30 and one close, 20 is in force again. Bold and
// italic carry no value, so a count is enough.
struct Style {
    std::vector<std::pair<RichSizeUnit, float>> sizes;
    std::vector<Color> colors;
    int bold = 0;
    int italic = 0;

    RichTextRun Run() const {
        RichTextRun run;
        if (!sizes.empty()) {
            // Only the innermost size is used; nested percentages are not multiplied together.
            run.sizeUnit = sizes.back().first;
            run.sizeValue = sizes.back().second;
        }
        run.bold = bold > 0;
        run.italic = italic > 0;
        if (!colors.empty()) {
            run.hasColor = true;
            run.color = colors.back();
        }
        return run;
    }
};

// Reads a tag's content (without the brackets) and, when `style` is given, applies it.
// False when it is not a tag we know, so the caller shows it as text.
bool ApplyTag(std::string_view tag, Style* style, int& spriteIndex) {
    // Stays -1 for every tag but a sprite, which is how Parse tells them apart.
    spriteIndex = -1;
    if (!tag.empty() && tag.front() == '/') {
        std::string_view name = tag.substr(1);
        // Closing what is not open is dropped rather than shown.
        if (EqualsIgnoreCase(name, "b")) {
            if (style != nullptr && style->bold > 0) --style->bold;
        } else if (EqualsIgnoreCase(name, "i")) {
            if (style != nullptr && style->italic > 0) --style->italic;
        } else if (EqualsIgnoreCase(name, "size")) {
            if (style != nullptr && !style->sizes.empty()) style->sizes.pop_back();
        } else if (EqualsIgnoreCase(name, "color")) {
            if (style != nullptr && !style->colors.empty()) style->colors.pop_back();
        } else {
            return false;
        }
        return true;
    }
    if (EqualsIgnoreCase(tag, "b")) {
        if (style != nullptr) ++style->bold;
        return true;
    }
    if (EqualsIgnoreCase(tag, "i")) {
        if (style != nullptr) ++style->italic;
        return true;
    }
    std::size_t equals = tag.find('=');
    if (equals == std::string_view::npos) return false;
    std::string_view name = tag.substr(0, equals);
    std::string_view value = Unquote(tag.substr(equals + 1));
    if (EqualsIgnoreCase(name, "size")) {
        RichSizeUnit unit;
        float amount;
        if (!ParseSize(value, unit, amount)) return false;
        if (style != nullptr) style->sizes.emplace_back(unit, amount);
        return true;
    }
    if (EqualsIgnoreCase(name, "color")) {
        Color color;
        if (!RichTextParser::ParseColor(value, color)) return false;
        if (style != nullptr) style->colors.push_back(color);
        return true;
    }
    if (EqualsIgnoreCase(name, "sprite")) {
        // A sprite leaves the style alone; its index goes back to Parse, which emits the run.
        return ParseIndex(value, spriteIndex);
    }
    return false;
}

}  // namespace

bool RichTextParser::ParseColor(std::string_view value, Color& out) {
    if (!value.empty() && value.front() == '#') {
        std::string_view hex = value.substr(1);
        std::size_t n = hex.size();
        if (n != 3 && n != 4 && n != 6 && n != 8) return false;
        float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        // Short forms use one digit per channel and repeat it: in "#F80" the 8 becomes 8 * 16 + 8
        // = 136. Without alpha digits the fourth channel keeps its 1.0.
        std::size_t width = n <= 4 ? 1 : 2;
        for (std::size_t c = 0; c < n / width; ++c) {
            int hi = HexDigit(hex[c * width]);
            int lo = width == 2 ? HexDigit(hex[c * width + 1]) : hi;
            // `out` has not been touched yet, so a bad digit leaves the caller's colour as it was.
            if (hi < 0 || lo < 0) return false;
            channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = {channels[0], channels[1], channels[2], channels[3]};
        return true;
    }
    for (const NamedColor& named : kNamedColors) {
        if (EqualsIgnoreCase(value, named.name)) {
            out = Color::FromRgb(named.rgb);
            return true;
        }
    }
    return false;
}

void RichTextParser::PlainRun(std::string_view text, std::vector<RichTextRun>& out) {
    out.clear();
    if (text.empty()) return;
    RichTextRun run;
    run.length = static_cast<std::uint32_t>(text.size());
    out.push_back(run);
}

void RichTextParser::Parse(std::string_view text, std::vector<RichTextRun>& out) {
    out.clear();
    Style style;
    // First byte not yet emitted. For "a<b>c</b>" the runs are offset 0, length 1, plain, and
    // offset 4, length 1, bold.
    std::size_t runStart = 0;
    auto flush = [&](std::size_t end) {
        // Tags standing side by side, or at either end of the text, produce no empty run.
        if (end <= runStart) return;
        RichTextRun run = style.Run();
        run.offset = static_cast<std::uint32_t>(runStart);
        run.length = static_cast<std::uint32_t>(end - runStart);
        out.push_back(run);
    };

    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        std::size_t close = text.find_first_of("<>", i + 1);
        // Another '<' before any '>' makes this one plain text. Stepping a single byte lets the
        // next '<' be tried by itself, so "<<b>" shows one bracket and then turns bold.
        if (close == std::string_view::npos || text[close] == '<') {
            ++i;
            continue;
        }
        std::string_view tag = text.substr(i + 1, close - i - 1);
        int spriteIndex = -1;
        if (!ApplyTag(tag, nullptr, spriteIndex)) {
            ++i;
            continue;
        }
        // The text so far belongs to the style before the tag.
        flush(i);
        // Must come after the flush, or the text before <b> would turn bold too.
        ApplyTag(tag, &style, spriteIndex);
        if (spriteIndex >= 0) {
            // Built after the flush to keep source order; it has length 0 and takes the style in
            // force around it.
            RichTextRun sprite = style.Run();
            sprite.offset = static_cast<std::uint32_t>(i);
            sprite.spriteIndex = spriteIndex;
            out.push_back(sprite);
        }
        runStart = close + 1;
        i = close + 1;
    }
    // Emits the text after the last tag; tags left open simply last to the end.
    flush(text.size());
}

}  // namespace engine
