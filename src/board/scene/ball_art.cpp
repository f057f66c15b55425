/*
 * Paints the pictures for balls, crates, boosters and plain shapes in code and hands them out as
 * sprites by name. Plan turns a name into a size and a painter without painting anything;
 * IsKnownName and GetSprite look in the TextureRegistry first and register the plan there when the
 * name is new, so the registry is the cache they share. The name builders and Plan's parsing must
 * keep the same spelling, as the name is all that passes between them. The colour table feeds the
 * names, the painters and the default skin configuration alike.
 */
#include "board/scene/ball_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>

#include "board/scene/background_art.h"
#include "engine/base/log.h"
#include "engine/render/procedural_art.h"

namespace linkfall {
namespace {

using engine::Bitmap;
using engine::Color;
using engine::ProceduralArt;
using engine::Vector2;

// Ball pictures are 128 pixels across and two world units wide, so at the node scale 0.8
// and the tinted-skin scale 0.46 a ball is about 0.74 units: a little less than a cell.
constexpr int kBallPixels = 128;
constexpr float kBallPixelsPerUnit = 64.0f;
constexpr Vector2 kCentre{64.0f, 64.0f};
// Leaves 4 pixels between the ball's rim and the edge of the 128-pixel picture.
constexpr float kTintedRadius = 60.0f;
// Full-colour skins are drawn at 0.75 instead of 0.46, so their ball is painted smaller.
constexpr float kFullRadius = kTintedRadius * 0.46f / 0.75f;
constexpr float kPi = 3.14159265f;

// The name goes into sprite, material and effect names, so changing one changes the strings that
// BallSpriteName builds, Plan accepts and DefaultSkinConfig lists.
struct ColourEntry {
    PlayerType kind;
    const char* name;
    std::uint32_t rgb;
};

// Pinwheel has no entry, so lookups by kind need a fallback: BallSpriteName gives the plain body
// and BaseColor gives white.
constexpr std::array<ColourEntry, 5> kColours = {{
    {PlayerType::PlayerBlue, "blue", 0x2F80ED},
    {PlayerType::PlayerGreen, "green", 0x27AE60},
    {PlayerType::PlayerPurple, "purple", 0x9B51E0},
    {PlayerType::PlayerRed, "red", 0xEB5757},
    {PlayerType::PlayerYellow, "yellow", 0xF2C94C},
}};

// The skin ids that DefaultSkinConfig names directly; it gives the others skin 0's picture.
// PaintBall does not consult this list.
constexpr std::array<int, 7> kBallSkins = {0, 1, 2, 3, 4, 5, 20};

Color Scaled(Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}
Color WithAlpha(Color c, float a) {
    return {c.r, c.g, c.b, a};
}

// Angle 0 points up and angles grow clockwise, because y runs downwards: radius 60 at 90 degrees
// from the centre {64, 64} gives {124, 64}.
Vector2 Polar(Vector2 centre, float radius, float degrees) {
    const float a = degrees * kPi / 180.0f;
    return {centre.x + radius * std::sin(a), centre.y - radius * std::cos(a)};
}

// The inner mark that tells a colour without its hue.
void PaintMark(ProceduralArt& art, PlayerType kind, float r, Color color) {
    const Vector2 c = kCentre;
    // Every mark is sized as a share of r, so it keeps its proportions on both the large tinted
    // ball and the smaller full-colour one. Kinds outside the five colours get no mark.
    switch (kind) {
        case PlayerType::PlayerRed:
            art.FillStar(c, r * 0.46f, r * 0.2f, 5, color);
            break;
        case PlayerType::PlayerGreen: {
            const std::array<Vector2, 3> tri = {Polar(c, r * 0.46f, 0.0f),
                                                Polar(c, r * 0.46f, 120.0f),
                                                Polar(c, r * 0.46f, 240.0f)};
            art.FillPolygon(tri, color);
            break;
        }
        case PlayerType::PlayerBlue: {
            // Taller than wide: at r = 60 it measures about 38 by 55.
            const std::array<Vector2, 4> diamond = {
                Vector2{c.x, c.y - r * 0.46f}, Vector2{c.x + r * 0.32f, c.y},
                Vector2{c.x, c.y + r * 0.46f}, Vector2{c.x - r * 0.32f, c.y}};
            art.FillPolygon(diamond, color);
            break;
        }
        case PlayerType::PlayerYellow:
            art.Ring(c, r * 0.38f, r * 0.14f, color);
            break;
        case PlayerType::PlayerPurple:
            art.Line({c.x - r * 0.36f, c.y}, {c.x + r * 0.36f, c.y}, r * 0.2f, color);
            art.Line({c.x, c.y - r * 0.36f}, {c.x, c.y + r * 0.36f}, r * 0.2f, color);
            break;
        default:
            break;
    }
}

// Sits at the upper left, the side the shaded balls are lit from. Callers paint it after the mark,
// so it lies on top like a reflection.
void PaintGloss(ProceduralArt& art, float r) {
    art.FillCircle({kCentre.x - r * 0.32f, kCentre.y - r * 0.38f}, r * 0.22f,
                   Color{1.0f, 1.0f, 1.0f, 0.55f});
}

Bitmap PaintBall(PlayerType kind, Color base, int skin) {
    Bitmap bitmap = ProceduralArt::Blank(kBallPixels, kBallPixels);
    ProceduralArt art(bitmap);
    // This branch does not read base, so the colours of one tinted skin differ here only in their
    // marks.
    if (BallArt::IsTintedSkin(skin)) {
        // Grey, so the tint gives the colour; the mark stays a darker shade of it.
        const float r = kTintedRadius;
        const Color outer =
            skin == 4 ? Color{0.82f, 0.82f, 0.82f, 1.0f} : Color{0.6f, 0.6f, 0.6f, 1.0f};
        art.RadialGradientDisc(kCentre, r, Color::White(), outer, {-0.35f, -0.4f});
        art.Ring(kCentre, r, skin == 4 ? 6.0f : 3.0f, Color{0.45f, 0.45f, 0.45f, 0.7f});
        PaintMark(art, kind, r, Color{0.28f, 0.28f, 0.28f, 0.8f});
        PaintGloss(art, r);
        return bitmap;
    }
    // The radius is 60 * 0.46 / 0.75 = 36.8, so a full-colour ball ends up as large on the board
    // as a tinted one: 36.8 * 0.75 and 60 * 0.46 are both 27.6.
    const float r = kFullRadius;
    const Color white{1.0f, 1.0f, 1.0f, 0.9f};
    switch (skin) {
        case 2: {  // cut gem
            std::array<Vector2, 8> outerRing{};
            std::array<Vector2, 8> innerRing{};
            // Starting at 22.5 degrees puts corners on either side of straight up, so the gem has
            // a flat top edge. The larger, darker polygon must be filled first, since the lighter
            // one covers its middle and leaves the rest as a bevel.
            for (int i = 0; i < 8; ++i) {
                outerRing[static_cast<std::size_t>(i)] = Polar(kCentre, r, 22.5f + 45.0f * i);
                innerRing[static_cast<std::size_t>(i)] =
                    Polar(kCentre, r * 0.68f, 22.5f + 45.0f * i);
            }
            art.FillPolygon(outerRing, Scaled(base, 0.7f));
            art.FillPolygon(innerRing, engine::Lerp(base, Color::White(), 0.25f));
            PaintMark(art, kind, r, white);
            break;
        }
        case 3:  // candy with a bright band
            art.FillCircle(kCentre, r, base);
            art.Ring(kCentre, r * 0.86f, r * 0.16f, engine::Lerp(base, Color::White(), 0.55f));
            PaintMark(art, kind, r, white);
            PaintGloss(art, r);
            break;
        case 5:  // soap bubble
            // Alpha rises from 0.5 in the middle to 0.85 at the rim, so what lies behind shows
            // mostly through the centre.
            art.RadialGradientDisc(kCentre, r,
                                   WithAlpha(engine::Lerp(base, Color::White(), 0.6f), 0.5f),
                                   WithAlpha(base, 0.85f), {-0.3f, -0.3f});
            art.Ring(kCentre, r, 4.0f, engine::Lerp(base, Color::White(), 0.5f));
            PaintMark(art, kind, r, white);
            PaintGloss(art, r);
            break;
        case 20:  // neon ring on a dark ball
            art.FillCircle(kCentre, r, Color{0.1f, 0.1f, 0.14f, 1.0f});
            art.Ring(kCentre, r, r * 0.18f, base);
            PaintMark(art, kind, r, base);
            break;
        // Also takes skin numbers without a design of their own, so an untinted skin that no case
        // names still gets a usable ball.
        default:  // glossy
            art.RadialGradientDisc(kCentre, r, engine::Lerp(base, Color::White(), 0.45f),
                                   Scaled(base, 0.6f), {-0.35f, -0.4f});
            art.Ring(kCentre, r, 2.5f, Scaled(base, 0.45f));
            PaintMark(art, kind, r, white);
            PaintGloss(art, r);
            break;
    }
    return bitmap;
}

Bitmap PaintPinwheel() {
    Bitmap bitmap = ProceduralArt::Blank(kBallPixels, kBallPixels);
    ProceduralArt art(bitmap);
    const std::array<std::uint32_t, 4> blades = {0xEB5757, 0x2F80ED, 0xF2C94C, 0x27AE60};
    for (int i = 0; i < 4; ++i) {
        const float a = 90.0f * i;
        // Each blade runs from the centre to a tip at radius 60 and a corner at about 37, turned
        // 70 degrees further. The next blade starts at 90, which leaves a 20-degree gap.
        const std::array<Vector2, 3> blade = {kCentre, Polar(kCentre, kTintedRadius, a),
                                              Polar(kCentre, kTintedRadius * 0.62f, a + 70.0f)};
        art.FillPolygon(blade, Color::FromRgb(blades[static_cast<std::size_t>(i)]));
    }
    // The hub goes on last to cover the point where the four blades meet.
    art.FillCircle(kCentre, 12.0f, Color::White());
    art.Ring(kCentre, 12.0f, 3.0f, Color{0.3f, 0.3f, 0.3f, 1.0f});
    return bitmap;
}

// A crate; each hit still needed shows as one nail in a corner.
Bitmap PaintBox(int hits) {
    Bitmap bitmap = ProceduralArt::Blank(kBallPixels, kBallPixels);
    ProceduralArt art(bitmap);
    const Color wood = Color::FromRgb(0xA8743F);
    const Color dark = Color::FromRgb(0x6B4423);
    // The dark plate shows as an 8-pixel frame around the wood painted over it.
    art.FillRoundedRect({4.0f, 4.0f, 120.0f, 120.0f}, 14.0f, dark);
    art.FillRoundedRect({12.0f, 12.0f, 104.0f, 104.0f}, 8.0f, wood);
    art.Line({20.0f, 20.0f}, {108.0f, 108.0f}, 12.0f, dark);
    art.Line({108.0f, 20.0f}, {20.0f, 108.0f}, 12.0f, dark);
    const std::array<Vector2, 4> corners = {Vector2{20.0f, 20.0f}, Vector2{108.0f, 20.0f},
                                            Vector2{108.0f, 108.0f}, Vector2{20.0f, 108.0f}};
    // Nails fill the corners clockwise from the top left, so 2 hits mark the two top corners. The
    // second test keeps the index inside the array if hits is larger than 4.
    for (int i = 0; i < hits && i < 4; ++i) {
        art.FillCircle(corners[static_cast<std::size_t>(i)], 6.0f, Color::FromRgb(0xD9D9D9));
    }
    return bitmap;
}

Bitmap PaintShadow() {
    Bitmap bitmap = ProceduralArt::Blank(kBallPixels, kBallPixels);
    ProceduralArt(bitmap).RadialGradientDisc(kCentre, kTintedRadius, Color{0, 0, 0, 0.45f},
                                             Color{0, 0, 0, 0.0f});
    return bitmap;
}

Bitmap PaintHighlight() {
    Bitmap bitmap = ProceduralArt::Blank(kBallPixels, kBallPixels);
    ProceduralArt art(bitmap);
    // Clear in the middle and whiter towards the rim, so the ball under the highlight stays
    // visible.
    art.RadialGradientDisc(kCentre, 62.0f, Color{1, 1, 1, 0.0f}, Color{1, 1, 1, 0.35f});
    art.Ring(kCentre, 62.0f, 8.0f, Color::White());
    return bitmap;
}

// A grey shaded ball without a mark; BallSpriteName also falls back to it for kinds that have no
// colour entry.
Bitmap PaintBody() {
    Bitmap bitmap = ProceduralArt::Blank(kBallPixels, kBallPixels);
    ProceduralArt(bitmap).RadialGradientDisc(kCentre, kTintedRadius, Color::White(),
                                             Color{0.35f, 0.35f, 0.35f, 1.0f}, {-0.4f, -0.45f});
    return bitmap;
}

Bitmap PaintRocketIcon() {
    Bitmap bitmap = ProceduralArt::Blank(kBallPixels, kBallPixels);
    ProceduralArt art(bitmap);
    const Color red = Color::FromRgb(0xE74C3C);
    const std::array<Vector2, 3> tip = {Vector2{64, 10}, Vector2{84, 40}, Vector2{44, 40}};
    const std::array<Vector2, 3> finL = {Vector2{44, 80}, Vector2{28, 108}, Vector2{44, 104}};
    const std::array<Vector2, 3> finR = {Vector2{84, 80}, Vector2{100, 108}, Vector2{84, 104}};
    art.FillPolygon(tip, red).FillPolygon(finL, red).FillPolygon(finR, red);
    // The body is painted after the tip and fins and overlaps them, so no gap shows at the joins:
    // the tip reaches down to y = 40 while the body starts at 38.
    art.FillRoundedRect({44.0f, 38.0f, 40.0f, 68.0f}, 10.0f, Color::White());
    art.FillCircle({64.0f, 60.0f}, 9.0f, Color::FromRgb(0x2F80ED));
    art.FillStar({64.0f, 114.0f}, 12.0f, 5.0f, 6, Color::FromRgb(0xF39C12));
    return bitmap;
}

Bitmap PaintBackdrop() {
    Bitmap bitmap = ProceduralArt::Blank(64, 64);
    ProceduralArt(bitmap).FillRoundedRect({0.0f, 0.0f, 64.0f, 64.0f}, 10.0f, Color::White());
    return bitmap;
}

Bitmap PaintPanel() {
    return Bitmap(8, 8, 0xFFFFFFFFu);
}

// A picture's size and how to paint it, known before any painting.
struct Planned {
    // The defaults suit the square board pictures, so Plan sets only the painter for those and
    // gives a size just for the backdrop, the panel and the backgrounds.
    int width = kBallPixels;
    int height = kBallPixels;
    engine::TextureRegistry::Painter paint;
};

std::optional<int> ParseInt(std::string_view text) {
    // Six digits at most keeps the value at 999999 or below, so the sum cannot overflow an int.
    // Empty text, signs and other characters give no value, while leading zeros are accepted.
    if (text.empty() || text.size() > 6) return std::nullopt;
    int value = 0;
    for (char ch : text) {
        if (ch < '0' || ch > '9') return std::nullopt;
        value = value * 10 + (ch - '0');
    }
    return value;
}

// Whole names are compared first, then the box_, bg_ and ball_ prefixes. An empty result means no
// such picture, which the callers report in their own way.
std::optional<Planned> Plan(std::string_view name) {
    if (name == BallArt::kPinwheel) return Planned{.paint = PaintPinwheel};
    if (name == BallArt::kShadow) return Planned{.paint = PaintShadow};
    if (name == BallArt::kHighlight) return Planned{.paint = PaintHighlight};
    if (name == BallArt::kBody) return Planned{.paint = PaintBody};
    if (name == BallArt::kRocketIcon) return Planned{.paint = PaintRocketIcon};
    if (name == BallArt::kBackdrop) return Planned{64, 64, PaintBackdrop};
    if (name == BallArt::kPanel) return Planned{8, 8, PaintPanel};
    if (name.starts_with("box_")) {
        if (auto hits = ParseInt(name.substr(4)); hits && *hits <= 4) {
            // The number is captured by value because the painter outlives this call and must not
            // depend on the name passed in.
            return Planned{.paint = [hits = *hits] { return PaintBox(hits); }};
        }
        return std::nullopt;
    }
    if (name.starts_with("bg_")) {
        // Backgrounds are one unit wide; the board stretches them over the camera's view.
        if (auto id = ParseInt(name.substr(3))) {
            return Planned{kBackgroundWidth, kBackgroundHeight,
                           [id = *id] { return PaintThemeBackground(id); }};
        }
        return std::nullopt;
    }
    if (!name.starts_with("ball_")) return std::nullopt;
    const std::string_view rest = name.substr(5);
    for (const ColourEntry& colour : kColours) {
        const std::string_view prefix = colour.name;
        // The length test needs at least one character after the underscore and also guards the
        // index that follows. For "red_20" the prefix is 3 long, rest[3] is '_' and "20" is
        // parsed; "red_" is turned away.
        if (!rest.starts_with(prefix) || rest.size() <= prefix.size() + 1 ||
            rest[prefix.size()] != '_') {
            continue;
        }
        const auto skin = ParseInt(rest.substr(prefix.size() + 1));
        // The colour has already matched, and no other entry could fit the same text, so a bad
        // number ends the search.
        if (!skin) return std::nullopt;
        return Planned{.paint = [kind = colour.kind, rgb = colour.rgb, skin = *skin] {
            return PaintBall(kind, Color::FromRgb(rgb), skin);
        }};
    }
    return std::nullopt;
}

}  // namespace

std::string BallArt::BallSpriteName(PlayerType colour, int skinId) {
    for (const ColourEntry& entry : kColours) {
        if (entry.kind == colour)
            return std::string("ball_") + entry.name + "_" + std::to_string(skinId);
    }
    return std::string(kBody);
}

std::string BallArt::BoxSpriteName(int hits) {
    // Clamped to the 0 to 4 that Plan accepts: -1 gives "box_0" and 9 gives "box_4", so the result
    // is a name that can be painted.
    return "box_" + std::to_string(hits < 0 ? 0 : (hits > 4 ? 4 : hits));
}

std::string BallArt::BackgroundName(int backgroundId) {
    return "bg_" + std::to_string(backgroundId);
}

// Asking about a name has a side effect: a valid one is registered here, so a later GetSprite
// finds it without planning again. Id 0 from Find means the name is not registered yet.
bool BallArt::IsKnownName(std::string_view name) {
    const std::string key(name);
    if (engine::TextureRegistry::Find(key) != 0) return true;
    std::optional<Planned> planned = Plan(name);
    if (!planned) return false;
    engine::TextureRegistry::Register(key, planned->width, planned->height,
                                      std::move(planned->paint));
    return true;
}

engine::Sprite BallArt::GetSprite(std::string_view name) {
    const std::string key(name);
    engine::TextureId id = engine::TextureRegistry::Find(key);
    if (id == 0) {
        std::optional<Planned> planned = Plan(name);
        if (!planned) {
            // Static, so it lasts across calls: insert reports true only the first time a name is
            // added, which limits the log to one warning per unknown name however often it is
            // requested. The caller gets a default Sprite each time.
            static std::set<std::string> warned;
            if (warned.insert(key).second) {
                engine::Log::Warning("BallArt: no picture named \"" + key + "\"");
            }
            return {};
        }
        id = engine::TextureRegistry::Register(key, planned->width, planned->height,
                                               std::move(planned->paint));
    }
    // Read from the registry because a name that was already registered has no plan at hand. A
    // 128-pixel ball then gets 64 pixels per unit, while a background gets 256 and so is one unit
    // wide and two high.
    const engine::TextureSize size = engine::TextureRegistry::Size(id);
    engine::Sprite sprite;
    sprite.texture = id;
    sprite.width = size.width;
    sprite.height = size.height;
    // Square board pictures are two units wide; the plain shapes one unit.
    sprite.pixelsPerUnit = key == kBackdrop || key == kPanel || key.starts_with("bg_")
                               ? static_cast<float>(size.width)
                               : static_cast<float>(size.width) / 2.0f;
    return sprite;
}

engine::Color BallArt::BaseColor(PlayerType colour) {
    for (const ColourEntry& entry : kColours) {
        if (entry.kind == colour) return Color::FromRgb(entry.rgb);
    }
    return Color::White();
}

SkinConfig BallArt::DefaultSkinConfig() {
    SkinConfig config;
    for (const ColourEntry& entry : kColours) {
        SkinInfo skin;
        skin.typeBall = entry.kind;
        skin.marterialBall = std::string("mat_") + entry.name;
        skin.ballEffect = std::string("fx_break_") + entry.name;
        skin.color = ConfigColor{Color::FromRgb(entry.rgb)};
        // One entry per id from 0 to 20, so the position in both lists equals the skin id. Ids
        // without a picture must still be filled: for blue, position 7 holds "ball_blue_0" and
        // position 20 holds "ball_blue_20".
        for (int id = 0; id <= 20; ++id) {
            const bool painted =
                std::find(kBallSkins.begin(), kBallSkins.end(), id) != kBallSkins.end();
            skin.listSpBalls.push_back(BallSpriteName(entry.kind, painted ? id : 0));
            skin.listColorLine.push_back(ConfigColor{Color::FromRgb(entry.rgb)});
        }
        config.listSkin.push_back(std::move(skin));
    }
    SkinInfo pinwheel;
    pinwheel.typeBall = PlayerType::Pinwheel;
    pinwheel.marterialBall = "mat_pinwheel";
    // The pinwheel has a single picture and line colour, so its lists cannot be indexed by skin id
    // like those above.
    pinwheel.listSpBalls = {std::string(kPinwheel)};
    pinwheel.listColorLine = {ConfigColor{Color::White()}};
    config.listSkin.push_back(std::move(pinwheel));
    // Position 0 holds id 41, so an id sits at id - 41. The range includes 51 to 59, which
    // PaintThemeBackground paints with its fallback palettes.
    for (int id = 41; id <= 60; ++id) config.listBackground.push_back(BackgroundName(id));
    config.iconPinwheel = std::string(kPinwheel);
    return config;
}

}  // namespace linkfall
