#pragma once
// The markup of text labels, split into styled runs.
//
// Tags (names are case-insensitive; values may be quoted):
//   <b>…</b>, <i>…</i>               bold, italic (nest freely)
//   <size=N>  <size=N%>  <size=+N>  <size=-N>   …</size>   absolute, percent of the label's
//                                   size, or an offset from it; N may end in "px"
//   <color=name> <color=#RGB[A]> <color=#RRGGBB[AA]> …</color>
//   <sprite=N>                      inline sprite N of the label's sprite table
// Closing tags end the innermost open tag of their kind. A closing tag with nothing to
// close is dropped. Anything else that looks like a tag (unknown names, bad values, a '<'
// without a '>') is shown as plain text, so no input can break a label.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/base/color.h"

namespace engine {

enum class RichSizeUnit : std::uint8_t { Inherit, Absolute, Percent, Offset };

/// One piece of text (or one inline sprite) with the style in force over it.
struct RichTextRun {
    std::uint32_t offset = 0;  ///< visible bytes in the source text
    std::uint32_t length = 0;
    int spriteIndex = -1;  ///< >= 0: an inline sprite, with no text
    RichSizeUnit sizeUnit = RichSizeUnit::Inherit;
    float sizeValue = 0.0f;
    bool bold = false;
    bool italic = false;
    bool hasColor = false;
    Color color;

    friend bool operator==(const RichTextRun&, const RichTextRun&) = default;
};

class RichTextParser {
public:
    /// Splits `text` into runs (replacing what `out` held). Runs of the same style that
    /// touch are not merged across tags; empty text gives no runs.
    static void Parse(std::string_view text, std::vector<RichTextRun>& out);
    /// The whole text as one plain run (rich text switched off).
    static void PlainRun(std::string_view text, std::vector<RichTextRun>& out);
    /// A colour name (see the list in the .cpp) or "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA".
    static bool ParseColor(std::string_view value, Color& out);
};

}  // namespace engine
