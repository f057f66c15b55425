#pragma once
// A text label: rich text (see ui_rich_text.h) laid out inside its rect, with alignment,
// word wrap and optional auto-size. The layout is kept and only rebuilt when the text, a
// layout setting, the rect's size or the text measurer changes; colour and alpha changes
// only recolour it.
//
// Text stays upright: the rect's rotation moves where it is drawn but does not turn the
// glyphs. Inline sprites (the coin icon) come from one table shared by every label.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/texture.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_rich_text.h"
#include "engine/ui/ui_text_layout.h"

namespace engine {

class Label : public Graphic {
public:
    std::string text;
    /// Em size in canvas units (ignored while auto-size is on).
    float fontSize = 36.0f;
    /// Pick the largest size from fontSizeMin to fontSizeMax at which the text fits.
    bool enableAutoSizing = false;
    float fontSizeMin = 18.0f;
    float fontSizeMax = 72.0f;
    bool bold = false;
    bool italic = false;
    bool wordWrap = true;
    /// Off: tags are shown as typed.
    bool richText = true;
    HorizontalAlignment horizontalAlignment = HorizontalAlignment::Left;
    VerticalAlignment verticalAlignment = VerticalAlignment::Top;

    /// Labels let touches through to what lies under them (a button's image) by default.
    Label() { raycastTarget = false; }

    /// Same as assigning `text`; the layout follows at the next draw or Layout().
    void SetText(std::string_view value) {
        if (text != value) text.assign(value);
    }
    const std::string& Text() const { return text; }

    /// The layout for the rect the label has now (rebuilt only when something changed).
    const TextLayoutResult& Layout();
    /// The em size the last layout used (fontSize, or the auto-size pick).
    float EffectiveFontSize() const { return m_EffectiveSize; }
    /// How many times the layout was rebuilt (lets tests see the cache at work).
    int LayoutBuilds() const { return m_Builds; }

    /// Puts a sprite in the table that `<sprite=index>` draws from (index 0 to 63).
    static void SetInlineSprite(int index, const Sprite& sprite);
    /// The table as it stands.
    static std::span<const Sprite> InlineSprites();

    void Render(DrawList& list, const UiDrawArgs& args) override;

private:
    // Everything the layout depends on besides the text itself.
    struct LayoutKey {
        float width = -1.0f;
        float height = -1.0f;
        float fontSize = 0.0f;
        bool autoSize = false;
        float sizeMin = 0.0f;
        float sizeMax = 0.0f;
        bool bold = false;
        bool italic = false;
        bool wordWrap = false;
        bool richText = false;
        HorizontalAlignment horizontal = HorizontalAlignment::Left;
        VerticalAlignment vertical = VerticalAlignment::Top;
        const ITextMeasurer* measurer = nullptr;
        unsigned spriteRevision = 0;
        friend bool operator==(const LayoutKey&, const LayoutKey&) = default;
    };

    const TextLayoutResult& LayoutFor(float width, float height);
    void Rebuild(const LayoutKey& key);

    std::string m_LaidOutText;
    LayoutKey m_Key;
    bool m_HaveLayout = false;
    std::vector<RichTextRun> m_Runs;
    TextLayout m_Layouter;
    TextLayoutResult m_Layout;
    float m_EffectiveSize = 0.0f;
    int m_Builds = 0;
};

}  // namespace engine
