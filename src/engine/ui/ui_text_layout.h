#pragma once
// Lays styled runs out in a box: explicit line breaks, greedy word wrap (a word too long
// for a line of its own is broken between characters), alignment. Units are the label's
// own (canvas units); the measurer is asked with those sizes directly.
//
// Pieces of one line sit on a shared bottom edge, so mixed sizes line up at the foot of
// the line. Spaces at a wrap point are dropped; leading spaces of a line that follows a
// newline are kept.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/base/color.h"
#include "engine/render/text_style.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_rich_text.h"

namespace engine {

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

/// One drawn piece: text of one style on one line, or an inline sprite.
struct TextPiece {
    std::uint32_t offset = 0;  ///< bytes of the source text (text pieces)
    std::uint32_t length = 0;
    int spriteIndex = -1;  ///< >= 0 for an inline sprite
    float x = 0.0f;        ///< left edge, from the box's left
    float y = 0.0f;        ///< top edge, from the box's top (y down)
    float width = 0.0f;
    float height = 0.0f;  ///< line height of its style (sprites: their size)
    TextStyle style;
    bool hasColor = false;
    Color color;
};

struct TextLine {
    float y = 0.0f;  ///< top, from the box's top
    float width = 0.0f;
    float height = 0.0f;
};

struct TextLayoutParams {
    float width = 0.0f;  ///< the box
    float height = 0.0f;
    float fontSize = 36.0f;
    /// Multiplies absolute and offset tag sizes (auto-size shrinks everything together).
    float tagScale = 1.0f;
    bool bold = false;
    bool italic = false;
    bool wordWrap = true;
    HorizontalAlignment horizontal = HorizontalAlignment::Left;
    VerticalAlignment vertical = VerticalAlignment::Top;
    /// Inline sprites by index; a missing one keeps a square space.
    std::span<const Sprite> sprites;
};

struct TextLayoutResult {
    std::vector<TextPiece> pieces;
    std::vector<TextLine> lines;
    float width = 0.0f;   ///< widest line
    float height = 0.0f;  ///< all lines
    bool brokeWord = false;

    /// Whether everything fits the box without breaking a word.
    bool Fits(const TextLayoutParams& params) const;
};

class TextLayout {
public:
    /// Lays out `runs` of `text` into `out` (its storage is reused).
    void Build(std::string_view text, std::span<const RichTextRun> runs,
               const TextLayoutParams& params, const ITextMeasurer& measurer,
               TextLayoutResult& out);

    /// The size a run draws at: its tag resolved against the label's size, kept within
    /// 1 to 1000 so that no markup can make text vanish or explode.
    static float ResolveSize(const RichTextRun& run, const TextLayoutParams& params);

private:
    enum class AtomKind : std::uint8_t { Word, Space, Newline, Sprite };
    struct Atom {
        AtomKind kind = AtomKind::Word;
        std::uint32_t run = 0;
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
        float width = 0.0f;
        float lineHeight = 0.0f;
        TextStyle style;
    };
    struct Placed {
        Atom atom;
        float x = 0.0f;
        std::uint32_t line = 0;
    };

    void Tokenise(std::string_view text, std::span<const RichTextRun> runs,
                  const TextLayoutParams& params, const ITextMeasurer& measurer);

    std::vector<Atom> m_Atoms;
    std::vector<Placed> m_Placed;
};

}  // namespace engine
