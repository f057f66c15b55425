// Fuzzes the rich-text markup parser and the layout that consumes its runs. The input is a
// label's text. Runs must lie inside the text in order, the bytes between them must be
// whole tags, and sizes must be usable; the layout must place every piece inside the text.
// Plain text wrapped by the game's own tag builders must come back with exactly that style.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/text_style.h"
#include "engine/ui/ui_rich_text.h"
#include "engine/ui/ui_text_layout.h"
#include "fuzz_support.h"
#include "util/formatted_string_builder.h"

namespace {

using engine::RichSizeUnit;
using engine::RichTextRun;
using linkfall::fuzz::Check;

void CheckRuns(std::string_view text, const std::vector<RichTextRun>& runs) {
    std::size_t covered = 0;  // end of the previous run
    for (const RichTextRun& run : runs) {
        Check(run.offset >= covered, "runs are in order and do not overlap");
        Check(run.offset + std::size_t{run.length} <= text.size(), "runs lie inside the text");
        const std::string_view gap = text.substr(covered, run.offset - covered);
        if (!gap.empty()) {
            Check(gap.front() == '<' && gap.back() == '>', "only tags lie between runs");
        }
        if (run.spriteIndex >= 0) {
            Check(run.length == 0, "a sprite run holds no text");
            Check(run.offset < text.size() && text[run.offset] == '<',
                  "a sprite run sits at its tag");
        } else {
            Check(run.length > 0, "a text run is never empty");
        }
        Check(std::isfinite(run.sizeValue), "a size is a number");
        if (run.sizeUnit == RichSizeUnit::Absolute || run.sizeUnit == RichSizeUnit::Percent) {
            Check(run.sizeValue > 0.0f, "an absolute or percent size is positive");
        }
        for (const float channel : {run.color.r, run.color.g, run.color.b, run.color.a}) {
            Check(channel >= 0.0f && channel <= 1.0f, "colour channels lie in [0, 1]");
        }
        covered = run.spriteIndex >= 0 ? run.offset : run.offset + std::size_t{run.length};
    }
}

void CheckLayout(std::string_view text, const std::vector<RichTextRun>& runs, float width) {
    engine::TextLayoutParams params;
    params.width = width;
    params.height = 400.0f;
    engine::TextLayout layout;
    engine::TextLayoutResult result;
    layout.Build(text, runs, params, engine::TextMeasure::Get(), result);
    for (const engine::TextPiece& piece : result.pieces) {
        Check(piece.offset + std::size_t{piece.length} <= text.size(),
              "pieces lie inside the text");
        Check(std::isfinite(piece.x) && std::isfinite(piece.y) && std::isfinite(piece.width) &&
                  std::isfinite(piece.height),
              "pieces have finite places");
    }
    Check(std::isfinite(result.width) && std::isfinite(result.height), "the layout has a size");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = linkfall::fuzz::AsText(data, size);
    std::vector<RichTextRun> runs;
    engine::RichTextParser::Parse(text, runs);
    CheckRuns(text, runs);
    // The first byte picks a box width, from one too narrow for any glyph to a wide one.
    CheckLayout(text, runs, size == 0 ? 100.0f : static_cast<float>(data[0]) * 4.0f);

    engine::Color color;
    (void)engine::RichTextParser::ParseColor(text, color);

    // A text without markup of its own, wrapped by our builder, is one run of that style.
    if (text.find_first_of("<>") == std::string_view::npos && !text.empty()) {
        linkfall::FormattedStringBuilder builder(text);
        const std::string wrapped = builder.Size(40).Bold().Italic().Red().ToString();
        engine::RichTextParser::Parse(wrapped, runs);
        Check(runs.size() == 1, "builder markup gives one run");
        const RichTextRun& run = runs.front();
        Check(wrapped.substr(run.offset, run.length) == text, "the run is the wrapped text");
        Check(run.bold && run.italic && run.hasColor && run.sizeUnit == RichSizeUnit::Absolute &&
                  run.sizeValue == 40.0f,
              "the run has the builder's style");
    }
    return 0;
}
