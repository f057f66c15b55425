/*
 * Paints icons and panel backgrounds in code and hands them out as sprites backed by the texture
 * registry. A request builds a key and looks it up; only a miss registers a new texture together
 * with the callback that paints it. For a panel, the style is first turned into a spec, and the
 * painter works through that spec layer by layer from back to front. The registry is the only
 * state kept between calls, so one key has to stand for one picture.
 */
#include "screens/screen_art.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/base/color.h"
#include "engine/base/log.h"
#include "engine/render/procedural_art.h"
#include "engine/ui/ui_label.h"
#include "screens/icon_art.h"

namespace linkfall {
namespace {

using engine::Color;
using engine::ProceduralArt;
using engine::Rect;
using engine::Vector2;

constexpr Color Hex(std::uint32_t rgb, float alpha = 1.0f) {
    return Color::FromRgb(rgb, alpha);
}

// How one panel style is painted: a drop shadow, a darker lip under the face (buttons look
// raised), a border, the face's vertical gradient and a gloss over its upper part.
struct PanelSpec {
    // Part of the texture key, so two styles with the same name and size would share whichever
    // picture was registered first.
    const char* name;
    Color top;
    Color bottom;
    // Painted only when lipHeight is above zero; the colour alone has no effect.
    Color lip = Color::Clear();
    float lipHeight = 0.0f;
    // Painted only when borderWidth is above zero, so a colour with width 0, as in Card and Popup,
    // draws nothing.
    Color border = Color::Clear();
    float borderWidth = 0.0f;
    float radius = 0.0f;  ///< negative: half the height (a pill or a circle)
    float gloss = 0.0f;   ///< alpha of the white gloss
    float shadow = 0.0f;  ///< alpha of the drop shadow
    bool squareTop = false;
};

// The initialisers are positional and follow the field order of PanelSpec, with trailing fields
// left at their defaults. A field inserted in the middle would shift the values of the styles
// below, so new ones belong at the end.
PanelSpec SpecOf(PanelStyle style) {
    switch (style) {
        case PanelStyle::TopBar:
            return {"topbar", Hex(0x3B2796), Hex(0x6447D6), Hex(0x2A1B70), 10.0f, Color::Clear(),
                    0.0f,     64.0f,         0.0f,          0.0f,          true};
        case PanelStyle::Card:
            return {"card",        Hex(0xFFFFFF), Hex(0xE9EDFF), Hex(0xB9C1EC), 8.0f,
                    Hex(0xFFFFFF), 0.0f,          48.0f,         0.0f,          0.28f};
        case PanelStyle::MovesBlock:
            return {"moves",        Hex(0x7353EA), Hex(0x4A2FB6), Hex(0x35208A), 6.0f,
                    Color::Clear(), 0.0f,          36.0f,         0.18f};
        case PanelStyle::Tab:
            return {"tab",         Hex(0xFFBE45), Hex(0xFF7F1E), Hex(0xCC5A0C), 7.0f,
                    Hex(0xFFE2A6), 3.0f,          -1.0f,         0.28f,         0.25f};
        case PanelStyle::PillDark:
            return {"pilldark",
                    Hex(0x120A3A, 0.42f),
                    Hex(0x120A3A, 0.5f),
                    Color::Clear(),
                    0.0f,
                    Hex(0xFFFFFF, 0.22f),
                    3.0f,
                    -1.0f};
        case PanelStyle::PillGreen:
            return {"pillgreen",    Hex(0x6BEA86), Hex(0x22AE4A), Hex(0x17823A), 10.0f,
                    Color::Clear(), 0.0f,          -1.0f,         0.3f,          0.25f};
        case PanelStyle::PillOrange:
            return {"pillorange",   Hex(0xFFC94F), Hex(0xFF8420), Hex(0xC95F0C), 10.0f,
                    Color::Clear(), 0.0f,          -1.0f,         0.3f,          0.25f};
        case PanelStyle::PillPurple:
            return {"pillpurple",   Hex(0x8C6CF5), Hex(0x5536C9), Hex(0x3B238F), 10.0f,
                    Color::Clear(), 0.0f,          -1.0f,         0.25f,         0.25f};
        case PanelStyle::CircleBlue:
            return {"circleblue",         Hex(0x74D0FF), Hex(0x2D7FEA), Hex(0x1D55AE), 9.0f,
                    Hex(0xFFFFFF, 0.35f), 3.0f,          -1.0f,         0.3f,          0.28f};
        case PanelStyle::CircleRed:
            return {"circlered",         Hex(0xFF8A94), Hex(0xE5384A), Hex(0xA82433), 9.0f,
                    Hex(0xFFFFFF, 0.4f), 3.0f,          -1.0f,         0.3f,          0.28f};
        case PanelStyle::Tile:
            return {"tile",         Hex(0xFFFFFF), Hex(0xDDE3FF), Hex(0xA5B0E4), 10.0f,
                    Color::Clear(), 0.0f,          44.0f,         0.0f,          0.3f};
        case PanelStyle::TileLocked:
            return {"tilelocked",   Hex(0xCBD1DF), Hex(0xA9B1C5), Hex(0x7F879C), 10.0f,
                    Color::Clear(), 0.0f,          44.0f,         0.0f,          0.3f};
        case PanelStyle::Badge:
            return {"badge",       Hex(0xFF6B7E), Hex(0xE2304A), Color::Clear(), 0.0f,
                    Hex(0xFFFFFF), 5.0f,          -1.0f,         0.2f,           0.3f};
        case PanelStyle::Track:
            return {"track",
                    Hex(0x120A3A, 0.45f),
                    Hex(0x120A3A, 0.3f),
                    Color::Clear(),
                    0.0f,
                    Hex(0xFFFFFF, 0.35f),
                    3.0f,
                    -1.0f};
        case PanelStyle::BarFill:
            return {"barfill", Hex(0xFFFFFF), Hex(0xB8B8B8), Color::Clear(), 0.0f, Color::Clear(),
                    0.0f,      -1.0f,         0.5f};
        case PanelStyle::Popup:
            return {"popup",       Hex(0xFFFFFF), Hex(0xECEFFF), Hex(0xB7BFEA), 14.0f,
                    Hex(0xFFFFFF), 0.0f,          64.0f,         0.0f,          0.35f};
        case PanelStyle::Speech:
            return {"speech",
                    Hex(0x1B1150, 0.88f),
                    Hex(0x2A1B70, 0.88f),
                    Color::Clear(),
                    0.0f,
                    Hex(0xFFFFFF, 0.3f),
                    3.0f,
                    36.0f};
        // The tracks are darker at the top, so they read as sunk into the card.
        case PanelStyle::SwitchOn:
            return {"switchon", Hex(0x1E9E45), Hex(0x52DC80), Color::Clear(),
                    0.0f,       Hex(0x17823A), 4.0f,          -1.0f};
        case PanelStyle::SwitchOff:
            return {"switchoff", Hex(0x8E95AE), Hex(0xC2C7D8), Color::Clear(),
                    0.0f,        Hex(0x767D96), 4.0f,          -1.0f};
    }
    // Each enumerator returns above; only a value outside the enum gets this flat white square.
    return {"plain", Color::White(), Color::White()};
}

void Fill(ProceduralArt& art, const Rect& rect, float radius, Color top, Color bottom) {
    art.FillRoundedRect(rect, radius, top, bottom);
}

// Fills back to front, so each layer leaves only a rim of the one before it in view. A Tab of 200
// x 100 gets a shadow drop of 6, a body 94 high with radius 47, a face 87 high once the lip is
// taken off, and 194 x 81 inside the border.
engine::Bitmap PaintPanel(PanelSpec spec, int width, int height) {
    engine::Bitmap bitmap = ProceduralArt::Blank(width, height);
    ProceduralArt art(bitmap);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // Six per cent of the height, at most 10 pixels: 100 high gives 6, 200 high gives 10. Without
    // a shadow the body fills the whole bitmap.
    const float shadowDrop = spec.shadow > 0.0f ? std::min(10.0f, h * 0.06f) : 0.0f;
    // The body: everything but the room the shadow takes below it.
    Rect body{0.0f, 0.0f, w, h - shadowDrop};
    // Half of the body's height, not the bitmap's, so the ends of a pill stay half circles after
    // the shadow has taken its room.
    float radius = spec.radius < 0.0f ? body.height * 0.5f : spec.radius;
    // Keeps a fixed radius within half the shorter side: a Card 60 high has a body of 56.4, so its
    // 48 becomes 28.2.
    radius = std::min(radius, std::min(body.width, body.height) * 0.5f);
    if (spec.squareTop) {
        // Extending the shape above the bitmap leaves only the bottom corners rounded.
        body.y -= radius;
        // Growing by the same amount keeps the bottom edge in place: a bar 200 high with radius 64
        // runs from -64 to 200.
        body.height += radius;
    }
    if (shadowDrop > 0.0f) {
        Rect shadow = body;
        // The shadow is the body moved down by the room kept free for it, so it ends exactly at
        // the bitmap's lower edge.
        shadow.y += shadowDrop;
        Fill(art, shadow, radius, Hex(0x120A3A, spec.shadow), Hex(0x120A3A, spec.shadow));
    }
    Rect face = body;
    if (spec.lipHeight > 0.0f) {
        Fill(art, body, radius, spec.lip, spec.lip);
        // Only the bottom edge moves up, which leaves a strip of the lip colour showing under the
        // face.
        face.height -= spec.lipHeight;
    }
    if (spec.borderWidth > 0.0f) {
        Fill(art, face, radius, spec.border, spec.border);
        const float b = spec.borderWidth;
        face = {face.x + b, face.y + b, face.width - 2.0f * b, face.height - 2.0f * b};
        // The inner corners shrink by the border's width, so the border keeps an even thickness
        // round them.
        radius = std::max(0.0f, radius - b);
    }
    Fill(art, face, radius, spec.top, spec.bottom);
    if (spec.gloss > 0.0f) {
        // The gloss keeps 12% of the face's shorter side free at the left and right and half of
        // that at the top. On a face of 194 x 81 that is about 9.7 and 4.9 pixels.
        const float inset = std::min(face.width, face.height) * 0.12f;
        Rect gloss{face.x + inset, face.y + inset * 0.5f, face.width - 2.0f * inset,
                   face.height * 0.42f};
        Fill(art, gloss, std::max(0.0f, radius - inset), Hex(0xFFFFFF, spec.gloss),
             Hex(0xFFFFFF, spec.gloss * 0.25f));
    }
    return bitmap;
}

}  // namespace

// The registry is asked before IconArt, so a texture already registered under this name is
// returned whoever registered it. An unknown name is never registered, so it logs the warning on
// each call.
engine::Sprite ScreenArt::Icon(std::string_view name) {
    const std::string key(name);
    if (engine::TextureId id = engine::TextureRegistry::Find(key)) return engine::WholeSprite(id);
    if (!IconArt::Has(name)) {
        engine::Log::Warning("ScreenArt: no icon named '" + key + "'");
        return {};
    }
    // The callback captures the key string, not the view, whose characters it might outlive.
    return engine::WholeSprite(
        engine::TextureRegistry::Register(key, IconArt::kSize, IconArt::kSize, [key] {
            engine::Bitmap bitmap;
            IconArt::Paint(key, bitmap);
            return bitmap;
        }));
}

engine::Sprite ScreenArt::Panel(PanelStyle style, int width, int height) {
    // Clamped before the key is built, so requests for 0 x 0 and 4 x 4 share one texture.
    width = std::max(4, width);
    height = std::max(4, height);
    const PanelSpec spec = SpecOf(style);
    // The size is part of the key, as in "ui_panel_tab_200x100", so each new width or height
    // registers another texture. Sizes that change from frame to frame would keep adding them.
    const std::string key = std::string("ui_panel_") + spec.name + "_" + std::to_string(width) +
                            "x" + std::to_string(height);
    if (engine::TextureId id = engine::TextureRegistry::Find(key)) return engine::WholeSprite(id);
    // The spec is captured by value; its name points to a string literal, so the copy stays valid
    // whenever the callback runs.
    return engine::WholeSprite(engine::TextureRegistry::Register(
        key, width, height, [spec, width, height] { return PaintPanel(spec, width, height); }));
}

void ScreenArt::InstallInlineSprites() {
    engine::Label::SetInlineSprite(0, Icon(kCoin));
}

}  // namespace linkfall
