#pragma once
// Pixels the game draws with. Art is made in code into Bitmaps, registered once as textures,
// and drawn through sprites (a rectangle of a texture with a pivot). Most art is registered
// with its size and a painter, and painted only when something first reads its pixels, so
// screens nobody has opened yet, and headless runs, cost no painting. Renderers upload a
// texture the first time they draw it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/vector.h"

namespace engine {

/// CPU-side pixels, 0xAARRGGBB, row 0 at the top. Colour is not premultiplied.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  ///< width * height entries

    Bitmap() = default;
    Bitmap(int w, int h, std::uint32_t fill = 0)
        : width(w), height(h), pixels(std::size_t(w) * h, fill) {}
    std::uint32_t& At(int x, int y) { return pixels[std::size_t(y) * width + x]; }
    std::uint32_t At(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
};

/// A registered texture; 0 is "none".
using TextureId = std::uint32_t;

/// A texture's size in texels.
struct TextureSize {
    int width = 0;
    int height = 0;
};

/// The process's textures; lookups are by id. Main thread only: every caller (scene,
/// renderers, art) runs there, and the ad network's worker thread never touches art.
class TextureRegistry {
public:
    /// Makes a texture's pixels; it runs later, so it holds copies of all it needs.
    using Painter = std::function<Bitmap()>;

    /// Registers painted pixels under a name (for debugging and screenshots); returns its id.
    /// Registering the same name again replaces the pixels and keeps the id.
    static TextureId Register(std::string name, Bitmap bitmap);
    /// Registers a texture of `width` x `height` texels whose pixels `paint` makes the first
    /// time they are asked for. The same name again replaces it, as above.
    static TextureId Register(std::string name, int width, int height, Painter paint);
    /// The pixels of an id (painted now if they were not yet), or null.
    static const Bitmap* Get(TextureId id);
    /// The size of an id, without painting; 0 x 0 for an unknown id.
    static TextureSize Size(TextureId id);
    /// Whether `id` names a registered texture.
    static bool Contains(TextureId id);
    /// Whether the pixels of `id` were painted already (also true for pixels registered as such).
    static bool IsPainted(TextureId id);
    /// Id of a registered name, or 0.
    static TextureId Find(const std::string& name);
    /// The texture registered under `name`, or one registered now at that size to be painted
    /// by `paint()` (a Bitmap) when first read, so painting happens at most once per process.
    template <class Paint>
    static TextureId FindOrPaint(const std::string& name, int width, int height, Paint&& paint) {
        const TextureId id = Find(name);
        return id != 0 ? id : Register(name, width, height, Painter(std::forward<Paint>(paint)));
    }
    /// Paints every texture not painted yet.
    static void PaintAll();
    /// Paints textures not painted yet, in the order they were registered, while their texels
    /// add up to at most `texelBudget` (the first one always, however big, so every call gets
    /// on). A frame with nothing to do spends its time here, so a screen shown later finds its
    /// pictures ready. Returns whether any are left to paint.
    static bool PaintAhead(std::size_t texelBudget);
    /// Drops the pixels of a texture registered with a painter, as if never painted: the next
    /// read paints them again (measures what a first draw costs). Others keep theirs.
    static void ForgetPixels(TextureId id);
    /// Painters run since the last Clear.
    static std::size_t PaintCount();
    /// When on, a texture registered with a painter is painted at once, as before painting
    /// was put off (for comparing the two).
    static void SetPaintOnRegister(bool on);
    /// Bumped whenever a texture is registered again, so renderers know to upload again.
    /// Painting a registered texture for the first time leaves it alone: nothing can have
    /// uploaded those pixels before.
    static std::uint32_t Revision(TextureId id);
    /// Forgets every texture (a fresh process, for tests).
    static void Clear();
};

/// A rectangle of a texture, drawn at `pixelsPerUnit` texels per world unit, positioned
/// by its pivot (0,0 bottom left .. 1,1 top right; 0.5,0.5 the centre).
struct Sprite {
    TextureId texture = 0;
    int x = 0;  ///< texel rectangle inside the texture, top-left origin
    int y = 0;
    int width = 0;
    int height = 0;
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;

    bool IsValid() const { return texture != 0 && width > 0 && height > 0; }
    /// Size in world units.
    Vector2 WorldSize() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }
};

/// A sprite of the whole texture `id`, centred, at the default scale, made without painting;
/// an invalid sprite for an unknown id.
Sprite WholeSprite(TextureId id);

}  // namespace engine
