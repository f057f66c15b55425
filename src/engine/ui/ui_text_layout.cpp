/*
 * Lays text out in three steps. Tokenise cuts the runs into measured atoms, Build's loop puts the
 * atoms on lines with x counted from the line's own start, and a last pass, which needs the
 * finished line widths and the total height, aligns everything and emits the pieces. The atoms and
 * placements live in member vectors that Build refills on every call, so one TextLayout must not
 * run two Builds at once.
 */
#include "engine/ui/ui_text_layout.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Absorbs float rounding in summed widths. Build wraps against the same slack that Fits allows, so
// a line of 100.005 in a box 100 wide neither wraps nor counts as too wide.
constexpr float kFitSlack = 0.01f;
constexpr float kMinSize = 1.0f;
constexpr float kMaxSize = 1000.0f;

// Only blanks and tabs offer a wrap point; a UTF-8 no-break space is made of other bytes and stays
// inside its word.
bool IsSpace(char c) {
    return c == ' ' || c == '\t';
}
bool IsBreak(char c) {
    return c == '\n' || c == '\r';
}

// Bytes of the code point starting at `at` (a lone continuation byte counts as one).
std::size_t CodePointLength(std::string_view text, std::size_t at) {
    std::size_t end = at + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    return end - at;
}

}  // namespace

// Expects the params the result was built with. With word wrap off brokeWord stays false, so the
// measured size alone decides.
bool TextLayoutResult::Fits(const TextLayoutParams& params) const {
    return !brokeWord && width <= params.width + kFitSlack && height <= params.height + kFitSlack;
}

// With fontSize 36 and tagScale 0.5, an absolute 20 gives 10, an offset of 10 gives 41 and 150
// percent gives 54. Percent leaves tagScale out because it already follows fontSize.
float TextLayout::ResolveSize(const RichTextRun& run, const TextLayoutParams& params) {
    float size = params.fontSize;
    switch (run.sizeUnit) {
        case RichSizeUnit::Inherit:
            break;
        case RichSizeUnit::Absolute:
            size = run.sizeValue * params.tagScale;
            break;
        case RichSizeUnit::Percent:
            size = params.fontSize * run.sizeValue / 100.0f;
            break;
        case RichSizeUnit::Offset:
            size = params.fontSize + run.sizeValue * params.tagScale;
            break;
    }
    // Has to come before the clamp, which would let a NaN through since it compares false with
    // both bounds.
    if (!std::isfinite(size)) size = params.fontSize;
    return std::clamp(size, kMinSize, kMaxSize);
}

// An atom never spans two runs, so a word whose style changes midway becomes two Word atoms; Build
// groups them again before it decides on a wrap.
void TextLayout::Tokenise(std::string_view text, std::span<const RichTextRun> runs,
                          const TextLayoutParams& params, const ITextMeasurer& measurer) {
    m_Atoms.clear();
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const RichTextRun& run = runs[r];
        Atom atom;
        atom.run = static_cast<std::uint32_t>(r);
        atom.style = {ResolveSize(run, params), run.bold || params.bold,
                      run.italic || params.italic};
        atom.lineHeight = measurer.LineHeight(atom.style);
        if (run.spriteIndex >= 0) {
            float aspect = 1.0f;
            auto index = static_cast<std::size_t>(run.spriteIndex);
            if (index < params.sprites.size() && params.sprites[index].IsValid()) {
                const Sprite& sprite = params.sprites[index];
                // A 64 by 32 sprite at size 36 becomes 72 wide; without a valid sprite the aspect
                // stays 1 and the space is 36 wide.
                aspect = static_cast<float>(sprite.width) / static_cast<float>(sprite.height);
            }
            atom.kind = AtomKind::Sprite;
            atom.offset = run.offset;
            atom.width = atom.style.size * aspect;
            atom.lineHeight = std::max(atom.lineHeight, atom.style.size);
            m_Atoms.push_back(atom);
            continue;
        }
        const std::size_t end = std::min<std::size_t>(run.offset + run.length, text.size());
        std::size_t i = run.offset;
        while (i < end) {
            char c = text[i];
            std::size_t j = i + 1;
            // Dropping the carriage return makes "\r\n" a single line break. A lone one still ends
            // the word before it, but adds no space and no new line.
            if (c == '\r') {
                i = j;
                continue;
            }
            if (c == '\n') {
                atom.kind = AtomKind::Newline;
            } else if (IsSpace(c)) {
                atom.kind = AtomKind::Space;
                while (j < end && IsSpace(text[j])) ++j;
            } else {
                atom.kind = AtomKind::Word;
                while (j < end && !IsSpace(text[j]) && !IsBreak(text[j])) ++j;
            }
            atom.offset = static_cast<std::uint32_t>(i);
            atom.length = static_cast<std::uint32_t>(j - i);
            atom.width = atom.kind == AtomKind::Newline
                             ? 0.0f
                             : measurer.Measure(text.substr(i, j - i), atom.style).x;
            m_Atoms.push_back(atom);
            i = j;
        }
    }
}

void TextLayout::Build(std::string_view text, std::span<const RichTextRun> runs,
                       const TextLayoutParams& params, const ITextMeasurer& measurer,
                       TextLayoutResult& out) {
    Tokenise(text, runs, params, measurer);
    out.pieces.clear();
    out.lines.clear();
    out.width = 0.0f;
    out.height = 0.0f;
    out.brokeWord = false;
    m_Placed.clear();
    if (m_Atoms.empty()) return;

    // Gives a line without atoms its height, so a blank line between two newlines still takes
    // room.
    const TextStyle baseStyle{std::clamp(params.fontSize, kMinSize, kMaxSize), params.bold,
                              params.italic};
    const float baseLineHeight = measurer.LineHeight(baseStyle);
    const float limit = params.width + kFitSlack;

    float x = 0.0f;
    float lineHeight = 0.0f;
    bool lineHasContent = false;
    // The line's y stays 0 until all heights are known; x has by now grown to the line's full
    // width.
    auto finishLine = [&] {
        out.lines.push_back({0.0f, x, lineHeight > 0.0f ? lineHeight : baseLineHeight});
        x = 0.0f;
        lineHeight = 0.0f;
        lineHasContent = false;
    };
    auto place = [&](const Atom& atom) {
        // The current line is not in out.lines yet, so its index is the present count. Each
        // placement therefore relies on a later finishLine to create that entry.
        m_Placed.push_back({atom, x, static_cast<std::uint32_t>(out.lines.size())});
        x += atom.width;
        lineHeight = std::max(lineHeight, atom.lineHeight);
        lineHasContent = true;
    };
    // Breaks one word across lines between code points: as much as fits, at least one.
    auto placeBroken = [&](Atom atom) {
        while (atom.length > 0) {
            std::string_view rest = text.substr(atom.offset, atom.length);
            float restWidth = measurer.Measure(rest, atom.style).x;
            if (x + restWidth <= limit) {
                atom.width = restWidth;
                place(atom);
                return;
            }
            std::size_t fit = 0;
            float fitWidth = 0.0f;
            // Measures the whole prefix again at every code point and keeps the last that fits.
            // With x at 70, a limit of 100.01 and characters 20 wide, one reaches 90 and two reach
            // 110, so fit stays at one character.
            for (std::size_t b = CodePointLength(rest, 0); b <= rest.size();
                 b += b < rest.size() ? CodePointLength(rest, b) : 1) {
                float w = measurer.Measure(rest.substr(0, b), atom.style).x;
                if (x + w > limit) break;
                fit = b;
                fitWidth = w;
                if (b == rest.size()) break;
            }
            // If not even one character fits, a line with content is closed and the word retried
            // on a fresh one. On an empty line one character is forced in, otherwise a box
            // narrower than a character would loop forever.
            if (fit == 0) {
                if (lineHasContent) {
                    finishLine();
                    out.brokeWord = true;
                    continue;
                }
                fit = CodePointLength(rest, 0);
                fitWidth = measurer.Measure(rest.substr(0, fit), atom.style).x;
            }
            Atom head = atom;
            head.length = static_cast<std::uint32_t>(fit);
            head.width = fitWidth;
            place(head);
            atom.offset += static_cast<std::uint32_t>(fit);
            atom.length -= static_cast<std::uint32_t>(fit);
            out.brokeWord = true;
            if (atom.length > 0) finishLine();
        }
    };

    std::size_t pendingBegin = 0;
    std::size_t pendingCount = 0;
    std::size_t i = 0;
    while (i < m_Atoms.size()) {
        const Atom& atom = m_Atoms[i];
        if (atom.kind == AtomKind::Newline) {
            pendingCount = 0;  // trailing spaces take no room
            finishLine();
            ++i;
            continue;
        }
        // Spaces wait here until the next group shows whether it stays on this line. Other atoms
        // reset the count, so the waiting spaces are always neighbours in m_Atoms.
        if (atom.kind == AtomKind::Space) {
            if (pendingCount == 0) pendingBegin = i;
            ++pendingCount;
            ++i;
            continue;
        }
        // Words and sprites with no space between them form one group and wrap together.
        std::size_t groupEnd = i;
        float groupWidth = 0.0f;
        while (groupEnd < m_Atoms.size() && (m_Atoms[groupEnd].kind == AtomKind::Word ||
                                             m_Atoms[groupEnd].kind == AtomKind::Sprite)) {
            groupWidth += m_Atoms[groupEnd].width;
            ++groupEnd;
        }
        float spaceWidth = 0.0f;
        for (std::size_t k = 0; k < pendingCount; ++k)
            spaceWidth += m_Atoms[pendingBegin + k].width;

        // With x at 60, a space of 10 and a group of 40, the sum of 110 passes a limit of 100.01,
        // so the group starts the next line at 0. Requiring content keeps an overlong first word
        // from leaving an empty line above it.
        if (params.wordWrap && lineHasContent && x + spaceWidth + groupWidth > limit) {
            finishLine();  // the spaces at the wrap point are dropped
        } else {
            for (std::size_t k = 0; k < pendingCount; ++k) place(m_Atoms[pendingBegin + k]);
        }
        pendingCount = 0;

        // Still too wide after the wrap decision, so the group has to be split. Parts are placed
        // one by one and continue on whatever line the previous part ended.
        if (params.wordWrap && x + groupWidth > limit) {
            for (std::size_t k = i; k < groupEnd; ++k) {
                const Atom& part = m_Atoms[k];
                if (part.kind == AtomKind::Sprite) {
                    // A sprite cannot be split: it moves to a new line, or overflows if it already
                    // starts one.
                    if (lineHasContent && x + part.width > limit) {
                        finishLine();
                        out.brokeWord = true;
                    }
                    place(part);
                } else {
                    placeBroken(part);
                }
            }
        } else {
            for (std::size_t k = i; k < groupEnd; ++k) place(m_Atoms[k]);
        }
        i = groupEnd;
    }
    // Closes the last line, which the placements on it need. Text ending in a newline gets an
    // empty line here, and text of spaces alone gets one line of zero width.
    finishLine();

    // Stack the lines, then align the block and each line inside the box.
    float y = 0.0f;
    for (TextLine& line : out.lines) {
        line.y = y;
        y += line.height;
        out.width = std::max(out.width, line.width);
    }
    out.height = y;
    float blockY = 0.0f;
    // Goes negative when the text is taller than the box: 120 in a box of 100 starts at -10 and
    // spills evenly at both ends.
    if (params.vertical == VerticalAlignment::Middle) blockY = (params.height - y) * 0.5f;
    if (params.vertical == VerticalAlignment::Bottom) blockY = params.height - y;
    for (TextLine& line : out.lines) line.y += blockY;

    // Line of the piece pushed last; it is read only once a piece exists, so the starting 0 is
    // never mistaken for a match.
    std::uint32_t lastLine = 0;
    for (const Placed& placed : m_Placed) {
        const TextLine& line = out.lines[placed.line];
        float lineX = 0.0f;
        if (params.horizontal == HorizontalAlignment::Center) {
            lineX = (params.width - line.width) * 0.5f;
        }
        if (params.horizontal == HorizontalAlignment::Right) lineX = params.width - line.width;

        const Atom& atom = placed.atom;
        const bool isSprite = atom.kind == AtomKind::Sprite;
        // Neighbouring text of one run on one line draws as one piece.
        if (!isSprite && !out.pieces.empty()) {
            TextPiece& last = out.pieces.back();
            if (last.spriteIndex < 0 && lastLine == placed.line &&
                last.offset + last.length == atom.offset && last.style == atom.style) {
                last.length += atom.length;
                last.width += atom.width;
                continue;
            }
        }
        lastLine = placed.line;
        TextPiece piece;
        piece.offset = atom.offset;
        piece.length = atom.length;
        piece.x = lineX + placed.x;
        piece.width = atom.width;
        piece.style = atom.style;
        piece.hasColor = runs[atom.run].hasColor;
        piece.color = runs[atom.run].color;
        // y grows downwards, so this is the line's bottom edge, and smaller pieces hang up from
        // it.
        const float foot = line.y + line.height;
        if (isSprite) {
            piece.spriteIndex = runs[atom.run].spriteIndex;
            piece.height = atom.style.size;
            // Centres the sprite in its own line height: size 36 in a height of 44 leaves 4 above
            // and below, so its top is 40 above the foot.
            piece.y = foot - atom.lineHeight + (atom.lineHeight - atom.style.size) * 0.5f;
        } else {
            piece.height = atom.lineHeight;
            piece.y = foot - atom.lineHeight;
        }
        out.pieces.push_back(piece);
    }
}

}  // namespace engine
