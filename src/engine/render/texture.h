#pragma once
// Pixels the game draws with. Art is made in code at start-up into Bitmaps, registered
// once as textures, and drawn through sprites (a rectangle of a texture with a pivot).
// Renderers upload a texture the first time they draw it.

#include <cstdint>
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

/// The process's textures. Registration happens at start-up; lookups are by id.
class TextureRegistry {
public:
    /// Registers a bitmap under a name (for debugging and screenshots); returns its id.
    /// Registering the same name again replaces the pixels and keeps the id.
    static TextureId Register(std::string name, Bitmap bitmap);
    /// The bitmap of an id, or null.
    static const Bitmap* Get(TextureId id);
    /// Id of a registered name, or 0.
    static TextureId Find(const std::string& name);
    /// The texture registered under `name`, painted by `paint()` (a Bitmap) the first time
    /// it is asked for, so painting happens once per process.
    template <class Paint>
    static TextureId FindOrPaint(const std::string& name, Paint&& paint) {
        const TextureId id = Find(name);
        return id != 0 ? id : Register(name, paint());
    }
    /// Bumped whenever a texture's pixels change, so renderers know to upload again.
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

/// A sprite of the whole texture `id`, centred, at the default scale; an invalid sprite for
/// an id with no bitmap.
Sprite WholeSprite(TextureId id);

}  // namespace engine
