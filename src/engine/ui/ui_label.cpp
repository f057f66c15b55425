/*
 * Lays out a label's text and draws it piece by piece. Layout and Render both go through
 * LayoutFor, which gathers the layout inputs into a key and calls Rebuild only when the key or the
 * text differs from the last build. Rebuild parses the text into runs and has the layouter place
 * them, searching for a size when auto-size is on. Inline sprites sit in one shared table whose
 * revision is part of the key, so changing a sprite makes a label lay out afresh at its next use.
 */
#include "engine/ui/ui_label.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect_transform.h"

namespace engine {
namespace {

constexpr int kMaxInlineSprites = 64;

struct InlineSpriteTable {
    std::vector<Sprite> sprites;
    unsigned revision = 0;
};

InlineSpriteTable& Table() {
    // Built on the first call, so the table exists for any caller, even one that runs during
    // static initialisation.
    static InlineSpriteTable table;
    return table;
}

// The rect the label lays out in: its own RectTransform's, else the nearest one above
// (a node without one covers its parent).
UiRect RectOf(const Node& node) {
    for (const Node* up = &node; up != nullptr; up = up->Parent()) {
        if (const auto* rect = up->GetComponent<RectTransform>()) return rect->GetRect();
    }
    return {0.0f, 0.0f, 0.0f, 0.0f};
}

}  // namespace

void Label::SetInlineSprite(int index, const Sprite& sprite) {
    if (index < 0 || index >= kMaxInlineSprites) return;
    InlineSpriteTable& table = Table();
    // Grows just far enough for this index; slots skipped on the way hold default sprites.
    if (table.sprites.size() <= static_cast<std::size_t>(index)) {
        table.sprites.resize(static_cast<std::size_t>(index) + 1);
    }
    table.sprites[static_cast<std::size_t>(index)] = sprite;
    ++table.revision;
}

std::span<const Sprite> Label::InlineSprites() {
    // The view holds until SetInlineSprite grows the table, so take a new one after that.
    return Table().sprites;
}

const TextLayoutResult& Label::Layout() {
    UiRect rect = RectOf(GetNode());
    return LayoutFor(rect.width, rect.height);
}

const TextLayoutResult& Label::LayoutFor(float width, float height) {
    LayoutKey key;
    key.width = width;
    key.height = height;
    key.fontSize = fontSize;
    key.autoSize = enableAutoSizing;
    key.sizeMin = fontSizeMin;
    key.sizeMax = fontSizeMax;
    key.bold = bold;
    key.italic = italic;
    key.wordWrap = wordWrap;
    key.richText = richText;
    key.horizontal = horizontalAlignment;
    key.vertical = verticalAlignment;
    // Compared by address: switching to another measurer forces a rebuild, a change inside the
    // same one does not.
    key.measurer = &TextMeasure::Get();
    key.spriteRevision = Table().revision;
    if (!m_HaveLayout || !(key == m_Key) || m_LaidOutText != text) Rebuild(key);
    return m_Layout;
}

void Label::Rebuild(const LayoutKey& key) {
    m_Key = key;
    // The pieces hold offsets into this copy, so Render cuts its strings from it and not from
    // `text`, which may have changed since.
    m_LaidOutText = text;
    m_HaveLayout = true;
    ++m_Builds;
    if (key.richText) {
        RichTextParser::Parse(m_LaidOutText, m_Runs);
    } else {
        RichTextParser::PlainRun(m_LaidOutText, m_Runs);
    }

    TextLayoutParams params;
    params.width = std::max(0.0f, key.width);
    params.height = std::max(0.0f, key.height);
    params.bold = key.bold;
    params.italic = key.italic;
    params.wordWrap = key.wordWrap;
    params.horizontal = key.horizontal;
    params.vertical = key.vertical;
    params.sprites = Table().sprites;
    const ITextMeasurer& measurer = *key.measurer;

    // Lays out at one size, leaves the result in m_Layout and m_EffectiveSize, and tells whether
    // it fits. Trying 36 against a nominal 72 gives a tagScale of 0.5, so tag sizes halve with the
    // text.
    auto build = [&](float size, float nominal) {
        params.fontSize = size;
        params.tagScale = nominal > 0.0f ? size / nominal : 1.0f;
        m_Layouter.Build(m_LaidOutText, m_Runs, params, measurer, m_Layout);
        m_EffectiveSize = size;
        return m_Layout.Fits(params);
    };

    if (!key.autoSize) {
        build(key.fontSize, key.fontSize);
        return;
    }
    // Tag sizes are authored against the largest size and shrink with it.
    const float hi = std::max({key.sizeMin, key.sizeMax, 1.0f});
    // The two bounds may come in either order, and neither ends up below 1.
    const float lo = std::clamp(std::min(key.sizeMin, key.sizeMax), 1.0f, hi);
    if (build(hi, hi)) return;
    // Whole sizes between the bounds; the largest that fits, or the minimum when none does.
    int good = 0;
    // hi has just failed, so the first whole size at or above it is taken as too large without a
    // try.
    int bad = static_cast<int>(std::ceil(hi));
    int low = static_cast<int>(std::ceil(lo));
    if (build(static_cast<float>(low), hi)) {
        good = low;
        // `good` fits and `bad` is taken not to, and the gap halves each round: from 18 and 72 it
        // tries 45, then 58 or 31.
        while (bad - good > 1) {
            int mid = good + (bad - good) / 2;
            if (build(static_cast<float>(mid), hi)) {
                good = mid;
            } else {
                bad = mid;
            }
        }
        // The last try may have been a size that failed, so the chosen one is built again to leave
        // its layout in m_Layout.
        build(static_cast<float>(good), hi);
    } else {
        // The minimum may be lower than the whole size just tried: 18.5 was tried as 19.
        build(lo, hi);
    }
}

void Label::Render(DrawList& list, const UiDrawArgs& args) {
    const UiFrame& frame = args.frame;
    const TextLayoutResult& layout = LayoutFor(frame.rect.width, frame.rect.height);
    const Color base = DrawColor(args.alpha);
    if (!(base.a > 0.0f) || layout.pieces.empty()) return;

    // Text is drawn upright, so all it takes from the transform besides its position is a scale,
    // the length of the rect's up axis on screen.
    const float scale = frame.localToScreen.ApplyVector({0.0f, 1.0f}).Length();
    const float left = frame.rect.x;
    const float top = frame.rect.YMax();
    const std::span<const Sprite> sprites = Table().sprites;
    for (const TextPiece& piece : layout.pieces) {
        if (piece.spriteIndex >= 0) {
            auto index = static_cast<std::size_t>(piece.spriteIndex);
            if (index >= sprites.size()) continue;
            Vector2 uvMin;
            Vector2 uvMax;
            TextureId texture = SpriteTexCoords(sprites[index], uvMin, uvMax);
            // Unlike Image, which falls back to a plain colour, a missing inline sprite draws
            // nothing.
            if (texture == 0) continue;
            const float x0 = left + piece.x;
            const float x1 = x0 + piece.width;
            // Pieces measure y down from the top of the rect, while the rect's own y points up.
            const float y0 = top - piece.y;
            const float y1 = y0 - piece.height;
            const Vector2 corners[4] = {
                frame.localToScreen.Apply({x0, y0}), frame.localToScreen.Apply({x1, y0}),
                frame.localToScreen.Apply({x1, y1}), frame.localToScreen.Apply({x0, y1})};
            // Sprites keep their own colours and follow only the label's alpha.
            list.AddQuad(args.layer, args.order, texture, corners, uvMin, uvMax,
                         {1.0f, 1.0f, 1.0f, base.a});
            continue;
        }
        Color colour = base;
        // A piece's own colour replaces the label's colour and tint; only the alpha is still
        // multiplied in.
        if (piece.hasColor)
            colour = {piece.color.r, piece.color.g, piece.color.b, piece.color.a * base.a};
        TextStyle style = piece.style;
        style.size *= scale;
        Vector2 at = frame.localToScreen.Apply({left + piece.x, top - piece.y});
        list.AddText(args.layer, args.order, at,
                     std::string_view(m_LaidOutText).substr(piece.offset, piece.length), style,
                     colour);
    }
}

}  // namespace engine
