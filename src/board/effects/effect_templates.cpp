/*
 * Assembles the node trees that the effects animate. Each builder makes a root under the given
 * parent, adds the effect component to that root, then hangs the pictures and trails on it and
 * hands the effect pointers to the parts it drives. The component has to be on the root because
 * EffectPool looks for it there. The numbers set here are starting values; the effects' start
 * methods overwrite some of them, such as positions and scales, on each use. PaintLineMaterials
 * stands apart and only fills in the materials of an existing line.
 */
#include "board/effects/effect_templates.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "board/effects/board_effects.h"
#include "board/effects/debris_body.h"
#include "board/effects/effect_art.h"
#include "board/effects/effect_ball.h"
#include "board/effects/effect_boom.h"
#include "board/effects/effect_line.h"
#include "board/effects/effect_rocket.h"
#include "board/effects/effect_star.h"
#include "engine/render/draw_list.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace linkfall {
namespace {

using engine::Color;
using engine::Vector3;

engine::Node& Child(engine::Node& parent, const std::string& name) {
    return parent.GetScene().CreateNode(name, &parent);
}

engine::SpriteRenderer& Picture(engine::Node& node, std::string_view art, int layer, int order) {
    auto& sprite = node.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = EffectArt::GetSprite(art);
    sprite.sortingLayer = layer;
    sprite.sortingOrder = order;
    return sprite;
}

engine::TrailRenderer& Trail(engine::Node& node, float width, float time, Color start, int layer,
                             int order) {
    auto& trail = node.AddComponent<engine::TrailRenderer>();
    trail.startWidth = width;
    trail.endWidth = 0.0f;
    trail.time = time;
    trail.minVertexDistance = 0.05f;
    trail.startColor = start;
    // The end keeps the start's colour with zero alpha, so the tail fades out without shifting in
    // hue while it narrows to nothing.
    trail.endColor = {start.r, start.g, start.b, 0.0f};
    trail.sortingLayer = layer;
    trail.sortingOrder = order;
    return trail;
}

// Over the balls, under the flights.
constexpr int kBoardEffects = engine::SortingLayer::Effects;
constexpr Color kGold{1.0f, 0.78f, 0.2f, 1.0f};

}  // namespace

engine::Node& EffectTemplates::BuildBreak(engine::Node& parent, Color color) {
    engine::Node& root = Child(parent, "fxBreak");
    auto& effect = root.AddComponent<EffectBall>();
    engine::Node& content = Child(root, "contentDebris");
    effect.contentDebris = &content;
    // A ring of pieces, each thrown outwards and a little up at its own speed and spin, so
    // any few of them drawn for a burst spread apart.
    for (int i = 0; i < kDebrisPieces; ++i) {
        // Ten steps of 36 degrees close the circle, starting from straight up. The alternating
        // offset breaks the even spacing: pieces 0, 1 and 2 sit at 82, 138 and 154 degrees, so the
        // gaps switch between 56 and 16 degrees.
        const float degrees = 90.0f + 36.0f * static_cast<float>(i) + (i % 2 == 0 ? -8.0f : 12.0f);
        const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
        const Vector3 out{std::cos(radians), std::sin(radians), 0.0f};
        engine::Node& piece = Child(content, "debris" + std::to_string(i));
        piece.localPosition = out * 0.18f;
        // The remainder cycles through 0, 3, 2, 1, giving sizes 0.55, 0.91, 0.79 and 0.67, so
        // neighbours differ and the layout is the same on every build.
        const float size = 0.55f + 0.12f * static_cast<float>((i * 3) % 4);
        piece.localScale = {size, size, 1.0f};
        // Pieces 0, 3, 6 and 9 are chips and the other six are round.
        auto& sprite = Picture(piece, i % 3 == 0 ? EffectArt::kDebrisChip : EffectArt::kDebrisRound,
                               kBoardEffects, 5);
        // Shades run from the plain colour to 30 percent white. The blend mixes alpha as well, so
        // it is set to opaque afterwards.
        sprite.color = engine::Lerp(color, Color::White(), 0.1f * static_cast<float>(i % 4));
        sprite.color.a = 1.0f;
        auto& body = piece.AddComponent<DebrisBody>();
        const float speed = 3.2f + 0.45f * static_cast<float>((i * 7) % 5);
        // The upward part is added after the outward speed, so pieces on the lower side fall more
        // slowly at first. Piece 0, at 82 degrees with speed 3.2, starts at about (0.45, 5.37).
        body.launchVelocity = out * speed + Vector3{0.0f, 2.2f, 0.0f};
        body.gravity = 11.0f;
        // Even pieces spin one way and odd ones the other: the first four get -120, 180, -240 and
        // 300.
        body.spin =
            (i % 2 == 0 ? -1.0f : 1.0f) * (120.0f + 60.0f * static_cast<float>((i * 5) % 4));
        body.shrinkTime = 0.9f + 0.1f * static_cast<float>(i % 3);
    }
    return root;
}

engine::Node& EffectTemplates::BuildStar(engine::Node& parent) {
    engine::Node& root = Child(parent, "fxStar");
    auto& effect = root.AddComponent<EffectStar>();
    // The trail belongs on the root because that is the node the flight moves. Sorting orders 0, 1
    // and 2 stack the trail, the glow and the star from back to front.
    effect.trailRender =
        &Trail(root, 0.22f, 0.25f, {1.0f, 0.85f, 0.35f, 0.8f}, BoardEffects::kFlightLayer, 0);
    engine::Node& glow = Child(root, "glow");
    glow.localScale = {0.6f, 0.6f, 1.0f};
    Picture(glow, EffectArt::kGlow, BoardEffects::kFlightLayer, 1).color = {kGold.r, kGold.g,
                                                                            kGold.b, 0.55f};
    engine::Node& icon = Child(root, "iconBall");
    effect.iconBall = &Picture(icon, EffectArt::kStar, BoardEffects::kFlightLayer, 2);
    return root;
}

engine::Node& EffectTemplates::BuildBallIcon(engine::Node& parent) {
    engine::Node& root = Child(parent, "fxBallIcon");
    auto& effect = root.AddComponent<EffectStar>();
    // The width matches the one StartEffectBall restores at the start of each flight.
    effect.trailRender = &Trail(root, EffectStar::kTrailStartWidth, 0.3f, Color::White(),
                                BoardEffects::kFlightLayer, 0);
    // Ball pictures are two units wide; the body brings the icon to half a ball's size, so
    // even swollen the icons of a long link leave the board readable.
    engine::Node& body = Child(root, "body");
    // The factor needs a node of its own, since the flight rewrites the root's scale and InitColor
    // rewrites the icon's. A tinted picture two units wide shows at 2 x 0.46 x 0.4 = 0.37 units,
    // and about 1.1 at the peak of the swell.
    body.localScale = {0.4f, 0.4f, 1.0f};
    engine::Node& icon = Child(body, "iconBall");
    // No sprite is set here, so InitColor has to supply one before the icon can show a ball.
    effect.iconBall = &icon.AddComponent<engine::SpriteRenderer>();
    effect.iconBall->sortingLayer = BoardEffects::kFlightLayer;
    effect.iconBall->sortingOrder = 2;
    return root;
}

engine::Node& EffectTemplates::BuildBoom(engine::Node& parent) {
    engine::Node& root = Child(parent, "fxBoom");
    root.AddComponent<EffectBoom>();
    // It leaves from its button on the screen, so it is drawn over the screen too.
    Picture(Child(root, "bomb"), EffectArt::kBomb, BoardEffects::kFlightLayer, 3);
    return root;
}

engine::Node& EffectTemplates::BuildRocket(engine::Node& parent) {
    engine::Node& root = Child(parent, "fxRocket");
    auto& effect = root.AddComponent<EffectRocket>();
    engine::Node& flash = Child(root, "flash");
    flash.localScale = {1.2f, 1.2f, 1.0f};
    Picture(flash, EffectArt::kGlow, kBoardEffects, 9).color = {1.0f, 0.9f, 0.6f, 0.8f};

    // Each row ties a part's values to the effect's fields through their addresses, so the built
    // position and the start that StartEffect returns the part to come from one value and cannot
    // drift apart.
    struct Part {
        const char* name;
        engine::Node** node;
        Vector3* start;
        Vector3 place;
        float turn;  // the picture's nose points up
    };
    // Positive turns are counterclockwise, so -90 points the nose right and 90 points it left,
    // matching the side each part sits on and the way it flies.
    const std::array<Part, 4> parts = {{
        {"rocketTop", &effect.rocketTop, &effect.startTop, {0.0f, 0.2f, 0.0f}, 0.0f},
        {"rocketRight", &effect.rocketRight, &effect.startRight, {0.2f, 0.0f, 0.0f}, -90.0f},
        {"rocketBottom", &effect.rocketBottom, &effect.startBottom, {0.0f, -0.2f, 0.0f}, 180.0f},
        {"rocketLeft", &effect.rocketLeft, &effect.startLeft, {-0.2f, 0.0f, 0.0f}, 90.0f},
    }};
    for (const Part& part : parts) {
        engine::Node& node = Child(root, part.name);
        node.localPosition = part.place;
        node.localRotation.z = part.turn;
        Picture(node, EffectArt::kRocket, kBoardEffects, 11);
        // Order 10 puts the trail above the flash at 9 and below its own part at 11.
        Trail(node, 0.22f, 0.2f, {1.0f, 0.85f, 0.5f, 0.9f}, kBoardEffects, 10);
        *part.node = &node;
        *part.start = part.place;
    }
    return root;
}

void EffectTemplates::PaintLineMaterials(EffectLine& line) {
    // A repeat is four times as long as the texture is wide across, so at the skin's own
    // width the pattern keeps its painted proportions.
    struct Row {
        LineMaterial* material;
        int skin;
        float tileLength;
    };
    const std::array<Row, 5> rows = {{
        {&line.materialLine22, 22, 2.0f},
        {&line.materialLine23, 23, 1.8f},
        {&line.materialLine24, 24, 2.2f},
        {&line.materialLine25, 25, 1.4f},
        {&line.materialLine26, 26, 1.8f},
    }};
    // The default material goes back to its initial values, and gets no texture from the table.
    line.materialLineDefault = LineMaterial{};
    for (const Row& row : rows) {
        row.material->mainTexture = EffectArt::LineTexture(row.skin);
        row.material->tileLength = row.tileLength;
        row.material->mainTextureOffset = 0.0f;
    }
}

}  // namespace linkfall
