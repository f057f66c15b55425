/*
 * Paints the draw-line pictures into bitmaps and hands them out as sprites. Both public methods
 * work the same way: they look a key up in the TextureRegistry, register a painter under it if it
 * is unknown, and wrap the texture id with its size and pixels per unit. A key has to name
 * everything that changes the picture, which is why the board's key contains its pixel size.
 */
#include "board/drawline/draw_line_art.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/procedural_art.h"

namespace linkfall {
namespace {

using engine::Bitmap;
using engine::Color;
using engine::ProceduralArt;

constexpr int kPixels = 96;
// Half of kPixels in both directions, so the two have to change together.
constexpr engine::Vector2 kCentre{48.0f, 48.0f};
constexpr int kBoardPixelsPerUnit = 48;

Bitmap PaintFail() {
    Bitmap bitmap = ProceduralArt::Blank(kPixels, kPixels);
    ProceduralArt art(bitmap);
    // Later shapes cover earlier ones. The dark disc reaches 4 pixels beyond the red one and
    // remains as a soft rim.
    art.FillCircle(kCentre, 44.0f, Color{0.0f, 0.0f, 0.0f, 0.25f});
    art.FillCircle(kCentre, 40.0f, Color::FromRgb(0xE53935));
    art.Ring(kCentre, 40.0f, 5.0f, Color::White());
    art.Line({30.0f, 30.0f}, {66.0f, 66.0f}, 11.0f, Color::White());
    art.Line({66.0f, 30.0f}, {30.0f, 66.0f}, 11.0f, Color::White());
    return bitmap;
}

Bitmap PaintTouch() {
    Bitmap bitmap = ProceduralArt::Blank(kPixels, kPixels);
    ProceduralArt(bitmap).RadialGradientDisc(kCentre, 46.0f, Color{1.0f, 1.0f, 1.0f, 0.7f},
                                             Color{1.0f, 1.0f, 1.0f, 0.0f});
    return bitmap;
}

Bitmap PaintCell() {
    Bitmap bitmap = ProceduralArt::Blank(kPixels, kPixels);
    // Leaves 3 pixels free on each side, so neighbouring tiles show a gap of 6 / 96 of a cell.
    ProceduralArt(bitmap).FillRoundedRect({3.0f, 3.0f, 90.0f, 90.0f}, 16.0f, Color::White());
    return bitmap;
}

// Painted at its own shape, so its corners stay round however wide the board is.
Bitmap PaintBoard(int width, int height) {
    Bitmap bitmap = ProceduralArt::Blank(width, height);
    ProceduralArt(bitmap).FillRoundedRect(
        {0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)},
        0.2f * static_cast<float>(kBoardPixelsPerUnit), Color::White());
    return bitmap;
}

}  // namespace

engine::Sprite DrawLineArt::GetSprite(std::string_view name) {
    const std::string key(name);
    engine::TextureId id = engine::TextureRegistry::Find(key);
    if (id == 0) {
        if (name == kFail) {
            id = engine::TextureRegistry::Register(key, kPixels, kPixels, PaintFail);
        } else if (name == kTouch) {
            id = engine::TextureRegistry::Register(key, kPixels, kPixels, PaintTouch);
        } else if (name == kCell) {
            id = engine::TextureRegistry::Register(key, kPixels, kPixels, PaintCell);
        } else {
            // Leaves before anything is registered, so an unknown name adds no texture.
            return {};
        }
    }
    engine::Sprite sprite;
    sprite.texture = id;
    sprite.width = kPixels;
    sprite.height = kPixels;
    sprite.pixelsPerUnit = static_cast<float>(kPixels);
    return sprite;
}

engine::Sprite DrawLineArt::BoardSprite(float width, float height) {
    // A width of 5.16 units gives 247.68 and so 248 pixels. The upper limit is reached at about
    // 21.3 units; beyond it the sprite stays that wide.
    const int w = std::clamp(static_cast<int>(std::lround(width * kBoardPixelsPerUnit)), 8, 1024);
    const int h = std::clamp(static_cast<int>(std::lround(height * kBoardPixelsPerUnit)), 8, 1024);
    const std::string key = "drawline_board_" + std::to_string(w) + "x" + std::to_string(h);
    engine::TextureId id = engine::TextureRegistry::Find(key);
    if (id == 0) {
        // The size is captured by value, so the painter holds no reference to this call's locals.
        id = engine::TextureRegistry::Register(key, w, h, [w, h] { return PaintBoard(w, h); });
    }
    engine::Sprite sprite;
    sprite.texture = id;
    sprite.width = w;
    sprite.height = h;
    sprite.pixelsPerUnit = static_cast<float>(kBoardPixelsPerUnit);
    return sprite;
}

}  // namespace linkfall
