/*
 * Draws a DrawList through an SDL_Renderer: Render copies the vertices, gathers neighbouring
 * commands of one texture and clip into a batch, and hands each batch to SDL_RenderGeometry, with
 * text drawn from cached runs in between. Textures are uploaded on first use and again when their
 * revision changes. On SDL's software renderer upright quads are swapped for ready-made copies at
 * their drawn size and colour where that pays. These steps share the batch, the current clip and
 * the scratch vertices, so the batch must be flushed before its texture or clip changes. Render
 * has to run before ReadPixels or SavePng.
 */
#include "engine/sdl/sdl_renderer.h"

#include <SDL.h>
#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <system_error>
#include <unordered_map>
#include <vector>

#include "engine/base/log.h"
#include "engine/sdl/font.h"

namespace engine {
namespace {

constexpr int kMaxOffscreenSide = 16384;

// Clamps, then rounds to the nearest step: 0.5 gives 127.5 + 0.5, cut to 128, and 1.0 gives 255.5,
// cut to 255, so nothing wraps past the byte.
std::uint8_t Byte(float channel) {
    return static_cast<std::uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// SDL's software renderer copies two triangles as one (fast, bounds-safe) rectangle only when
// they meet along the top-left to bottom-right diagonal; split along the other diagonal, the
// same quad goes through its per-pixel triangle path. An axis-aligned quad whose uvs and
// colours are affine over it looks the same split either way, so it is split the fast way.
// Returns false, leaving `quad` alone, for anything else; on true `at` holds the quad's
// top-left, top-right, bottom-right and bottom-left vertices.
bool SplitForRectCopy(const SDL_Vertex* vertices, std::array<int, 6>& quad,
                      std::array<int, 4>& at) {
    // Gathers the distinct indices in order of first use; two triangles that form a quad share an
    // edge, so six indices must name exactly four vertices.
    std::array<int, 4> corners{};
    int distinct = 0;
    for (int index : quad) {
        if (std::find(corners.begin(), corners.begin() + distinct, index) ==
            corners.begin() + distinct) {
            if (distinct == 4) return false;
            corners[static_cast<std::size_t>(distinct++)] = index;
        }
    }
    if (distinct != 4) return false;
    const SDL_FPoint first = vertices[corners[0]].position;
    float left = first.x, right = first.x, top = first.y, bottom = first.y;
    for (int index : corners) {
        const SDL_FPoint p = vertices[index].position;
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    if (!(left < right) || !(top < bottom)) return false;
    // By corner: 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left.
    at = {-1, -1, -1, -1};
    for (int index : corners) {
        const SDL_FPoint p = vertices[index].position;
        // Each vertex has to sit exactly on a corner of the bounding box, so a quad rotated by
        // anything but quarter turns falls out here.
        if ((p.x != left && p.x != right) || (p.y != top && p.y != bottom)) return false;
        const std::size_t corner = p.y == top ? (p.x == left ? 0 : 1) : (p.x == right ? 2 : 3);
        if (at[corner] != -1) return false;
        at[corner] = index;
    }
    // The edge both triangles hold is the diagonal they are split along.
    auto holds = [&](int offset, int index) {
        return quad[static_cast<std::size_t>(offset)] == index ||
               quad[static_cast<std::size_t>(offset) + 1] == index ||
               quad[static_cast<std::size_t>(offset) + 2] == index;
    };
    auto shared = [&](int index) { return holds(0, index) && holds(3, index); };
    // Already split the fast way, so the quad keeps its order and its uvs and colours need no
    // check.
    if (shared(at[0]) && shared(at[2])) return true;
    if (!shared(at[1]) || !shared(at[3])) return false;
    const SDL_Vertex& tl = vertices[at[0]];
    const SDL_Vertex& tr = vertices[at[1]];
    const SDL_Vertex& br = vertices[at[2]];
    const SDL_Vertex& bl = vertices[at[3]];
    // Over an affine quad the two diagonals add up alike: uv x of 0 and 1 on one, 1 and 0 on the
    // other. Only then does the new split give the same values as the old; the slack absorbs float
    // rounding.
    constexpr float kUvSlack = 1e-6f;
    if (std::fabs(tl.tex_coord.x + br.tex_coord.x - tr.tex_coord.x - bl.tex_coord.x) > kUvSlack ||
        std::fabs(tl.tex_coord.y + br.tex_coord.y - tr.tex_coord.y - bl.tex_coord.y) > kUvSlack)
        return false;
    auto affine = [](int a, int b, int c, int d) { return a + b == c + d; };
    if (!affine(tl.color.r, br.color.r, tr.color.r, bl.color.r) ||
        !affine(tl.color.g, br.color.g, tr.color.g, bl.color.g) ||
        !affine(tl.color.b, br.color.b, tr.color.b, bl.color.b) ||
        !affine(tl.color.a, br.color.a, tr.color.a, bl.color.a))
        return false;
    // For example, {0, 1, 3, 1, 2, 3} with vertices 0 to 3 running clockwise from the top left
    // becomes {0, 1, 2, 0, 2, 3}: the shared edge moves from 1-3 to 0-2.
    quad = {at[0], at[1], at[2], at[0], at[2], at[3]};
    return true;
}

// Writes `width` x `height` ARGB8888 pixels times `colour`, as SDL's colour and alpha
// modulation do when it draws; `from` and `to` may be the same pixels.
void Tint(const void* from, int fromPitch, void* to, int toPitch, int width, int height,
          SDL_Color colour) {
    // Integer division drops the fraction: 200 tinted by 128 is 25600 / 255, so 100. A factor of
    // 255 leaves the channel as it was.
    auto scale = [](std::uint32_t channel, std::uint32_t by) { return channel * by / 255u; };
    for (int y = 0; y < height; ++y) {
        const auto* in = reinterpret_cast<const std::uint32_t*>(
            static_cast<const unsigned char*>(from) + static_cast<std::ptrdiff_t>(y) * fromPitch);
        auto* out = reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(to) +
                                                     static_cast<std::ptrdiff_t>(y) * toPitch);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = in[x];
            out[x] = scale(p >> 24, colour.a) << 24 | scale(p >> 16 & 0xFF, colour.r) << 16 |
                     scale(p >> 8 & 0xFF, colour.g) << 8 | scale(p & 0xFF, colour.b);
        }
    }
}

// Resamples the `rect` texels of `bitmap` to fill `into` (ARGB8888) as SDL's linear stretch
// does; false when SDL cannot.
bool Stretch(const Bitmap& bitmap, SDL_Rect rect, SDL_Surface& into) {
    // The surface borrows the bitmap's pixels without copying. SDL asks for a mutable pointer, but
    // the stretch only reads its source, and freeing the surface leaves the pixels to the bitmap.
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint32_t*>(bitmap.pixels.data()), bitmap.width, bitmap.height, 32,
        bitmap.width * static_cast<int>(sizeof(std::uint32_t)), SDL_PIXELFORMAT_ARGB8888);
    const bool stretched =
        source != nullptr && SDL_SoftStretchLinear(source, &rect, &into, nullptr) == 0;
    SDL_FreeSurface(source);
    return stretched;
}

}  // namespace

// Working storage kept between frames so its memory is reused. The batch holds indices into
// `vertices`, not vertices, so the array must stay filled until the batch is flushed.
struct SdlRenderer::Scratch {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> batch;
    // The vertex range the batch's indices reach; SDL is handed only that range.
    std::uint32_t lowest = UINT32_MAX;
    std::uint32_t highest = 0;
    bool reportedDrawError = false;
};

// SDL's software renderer resamples a picture every time it is drawn at another size than its
// own, which costs several times a plain copy. A picture drawn at one size two frames running
// is resampled once, the same way, and copied from then on; a picture whose size changes every
// frame (a tween) is left to SDL. The quad's colour is baked in too, since SDL blends a tinted
// copy on a much slower path. A copy follows its texture's pixels and goes when unused.
struct SdlRenderer::ScaledCopies {
    // Two draws share a copy only when texture, source rectangle, drawn size and tint all agree;
    // the position is left out, so a moving picture of steady size keeps its copy.
    struct Key {
        TextureId id = 0;
        int srcX = 0, srcY = 0, srcWidth = 0, srcHeight = 0;
        int width = 0, height = 0;
        std::uint32_t tint = 0xFFFFFFFF;  // the quad's colour, baked into the copy (ARGB)
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            std::size_t h = k.id;
            for (int part : {k.srcX, k.srcY, k.srcWidth, k.srcHeight, k.width, k.height})
                h = h * 1000003u ^ static_cast<std::size_t>(part);
            return h * 1000003u ^ k.tint;
        }
    };
    struct Copy {
        SDL_Texture* texture = nullptr;  // null until drawn at this size two frames running
        std::uint32_t revision = 0;
        std::uint64_t lastFrame = 0;
    };
    // A picture drawn translucent (a screen fading in, a dim glow): SDL blends a texture
    // under an alpha or colour modulation about four times slower than a plain one, and
    // slower still resized. So the picture is kept at its drawn size, and written tinted into
    // a texture of its own whenever its tint changes, which then blends plainly. Worth it from
    // the first frame on, so the frame that shows a fading screen is not the slow one.
    struct Fade {
        SDL_Texture* texture = nullptr;  // streaming: the picture times `tint`
        Bitmap base;                     // the picture at its drawn size, untinted
        std::uint32_t revision = 0;
        std::uint32_t tint = 0;  // what `texture` holds, ARGB; 0 when not written yet
        std::uint64_t lastFrame = 0;
    };
    // Serves both as the age an entry may reach and as the time between sweeps, so an unused entry
    // goes after 121 to 240 frames.
    static constexpr std::uint64_t kUnusedFrames = 120;
    static constexpr std::size_t kMaxCopies = 1024;
    static constexpr std::size_t kMaxFades = 64;

    std::unordered_map<Key, Copy, KeyHash> copies;
    std::unordered_map<Key, Fade, KeyHash> fades;  // keyed with tint 0
    std::uint64_t frame = 0;

    ~ScaledCopies() {
        for (auto& [key, copy] : copies) {
            if (copy.texture != nullptr) SDL_DestroyTexture(copy.texture);
        }
        for (auto& [key, fade] : fades) {
            if (fade.texture != nullptr) SDL_DestroyTexture(fade.texture);
        }
    }
    // Advances the frame number after drawing, so `lastFrame + 1 == frame` means drawn in the
    // frame before. Called after the renderer is flushed, since a sweep destroys textures.
    void EndFrame() {
        if (++frame % kUnusedFrames != 0) return;
        auto unused = [&](auto& entry) {
            if (frame - entry.second.lastFrame <= kUnusedFrames) return false;
            if (entry.second.texture != nullptr) SDL_DestroyTexture(entry.second.texture);
            return true;
        };
        std::erase_if(copies, unused);
        std::erase_if(fades, unused);
    }
};

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : SdlRenderer(renderer, nullptr) {}

// CreateOffscreen passes a surface, and a non-null m_Surface then marks that this object owns both
// surface and renderer. Without a renderer the object still exists, but Render does nothing.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface)
    : m_Renderer(renderer),
      m_Surface(surface),
      m_TextRuns(std::make_unique<TextRunCache>(renderer)),
      m_Scratch(std::make_unique<Scratch>()) {
    SDL_RendererInfo info{};
    if (m_Renderer != nullptr && SDL_GetRendererInfo(m_Renderer, &info) == 0 &&
        (info.flags & SDL_RENDERER_SOFTWARE) != 0)
        m_ScaledCopies = std::make_unique<ScaledCopies>();
    if (m_Renderer == nullptr)
        Log::Error("SdlRenderer: no SDL renderer was given; nothing is drawn");
}

void SdlRenderer::KeepSoftwareCopies(bool keep) {
    SDL_RendererInfo info{};
    const bool software = m_Renderer != nullptr && SDL_GetRendererInfo(m_Renderer, &info) == 0 &&
                          (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // The batch texture may point into the copies about to be destroyed, so it is forgotten first.
    m_BatchTexture = nullptr;
    if (!keep || !software) {
        m_ScaledCopies.reset();
    } else if (m_ScaledCopies == nullptr) {
        m_ScaledCopies = std::make_unique<ScaledCopies>();
    }
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateOffscreen(int width, int height) {
    if (width < 1 || height < 1 || width > kMaxOffscreenSide || height > kMaxOffscreenSide) {
        Log::Error("SdlRenderer: an offscreen size of " + std::to_string(width) + "x" +
                   std::to_string(height) + " is outside 1.." + std::to_string(kMaxOffscreenSide));
        return nullptr;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        Log::Error(std::string("SdlRenderer: cannot make an offscreen surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (renderer == nullptr) {
        Log::Error(std::string("SdlRenderer: cannot make a software renderer: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, surface));
}

// Textures go before their renderer, because destroying a renderer frees its textures and a later
// SDL_DestroyTexture would touch freed memory. A renderer passed in from outside is left to its
// owner and must still be alive here.
SdlRenderer::~SdlRenderer() {
    m_TextRuns.reset();
    m_ScaledCopies.reset();
    for (Uploaded& uploaded : m_Textures) {
        if (uploaded.texture != nullptr) SDL_DestroyTexture(uploaded.texture);
    }
    if (m_Surface != nullptr) {
        SDL_DestroyRenderer(m_Renderer);
        SDL_FreeSurface(m_Surface);
    }
}

int SdlRenderer::Width() const {
    if (m_Surface != nullptr) return m_Surface->w;
    int width = 0;
    if (m_Renderer != nullptr) SDL_GetRendererOutputSize(m_Renderer, &width, nullptr);
    return width;
}

int SdlRenderer::Height() const {
    if (m_Surface != nullptr) return m_Surface->h;
    int height = 0;
    if (m_Renderer != nullptr) SDL_GetRendererOutputSize(m_Renderer, nullptr, &height);
    return height;
}

// Runs are keyed by text and style but not by font, so old ones would keep showing the former
// faces. With null, text is skipped.
void SdlRenderer::SetFonts(const FontSystem* fonts) {
    m_Fonts = fonts;
    m_TextRuns->Clear();
}

// Returns the up-to-date SDL texture for an id, uploading when the registry's revision differs
// from the one last sent. Null stands for no texture, and SDL_RenderGeometry then fills with the
// vertex colours alone. Id 0 is that case by definition; a bad bitmap or a failed creation ends
// there too.
SDL_Texture* SdlRenderer::TextureFor(TextureId id) {
    if (id == 0) return nullptr;
    if (id >= m_Textures.size()) m_Textures.resize(std::size_t(id) + 1);
    Uploaded& uploaded = m_Textures[id];
    const std::uint32_t revision = TextureRegistry::Revision(id);
    if (uploaded.texture != nullptr && uploaded.revision == revision) return uploaded.texture;

    const Bitmap* bitmap = TextureRegistry::Get(id);
    const bool usable =
        bitmap != nullptr && bitmap->width > 0 && bitmap->height > 0 &&
        bitmap->pixels.size() == std::size_t(bitmap->width) * std::size_t(bitmap->height);
    if (!usable) {
        // Reported once per fault, not once a frame; a later successful upload clears the mark so
        // a new fault is logged again.
        if (!uploaded.reported) {
            Log::Error("SdlRenderer: texture " + std::to_string(id) +
                       " has no usable pixels; it is drawn as plain colour");
            uploaded.reported = true;
        }
        return nullptr;
    }
    // An SDL texture cannot change size, so only a new size costs a new texture; changed pixels of
    // the same size go into the existing one.
    if (uploaded.texture != nullptr &&
        (uploaded.width != bitmap->width || uploaded.height != bitmap->height)) {
        SDL_DestroyTexture(uploaded.texture);
        uploaded.texture = nullptr;
    }
    if (uploaded.texture == nullptr) {
        uploaded.texture =
            SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                              bitmap->width, bitmap->height);
        if (uploaded.texture == nullptr) {
            if (!uploaded.reported) {
                Log::Error("SdlRenderer: cannot make texture " + std::to_string(id) + ": " +
                           SDL_GetError());
                uploaded.reported = true;
            }
            return nullptr;
        }
        SDL_SetTextureBlendMode(uploaded.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(uploaded.texture, SDL_ScaleModeLinear);
        uploaded.width = bitmap->width;
        uploaded.height = bitmap->height;
    }
    SDL_UpdateTexture(uploaded.texture, nullptr, bitmap->pixels.data(),
                      bitmap->width * static_cast<int>(sizeof(std::uint32_t)));
    uploaded.revision = revision;
    uploaded.reported = false;
    return uploaded.texture;
}

// Finds or makes a ready copy of the quad's picture, and on success also rewrites the quad's
// scratch vertices through PlaceCopy to show the whole copy. Null means the quad stays as it was
// and is drawn from its original texture. `corners` must be in the order SplitForRectCopy gives,
// as only the top-left and bottom-right uvs and positions are read.
SDL_Texture* SdlRenderer::ScaledCopyFor(TextureId id, const std::array<int, 4>& corners) {
    if (m_ScaledCopies == nullptr || id == 0) return nullptr;
    const Bitmap* bitmap = TextureRegistry::Get(id);
    if (bitmap == nullptr || bitmap->width <= 0 || bitmap->height <= 0 ||
        bitmap->pixels.size() != std::size_t(bitmap->width) * std::size_t(bitmap->height))
        return nullptr;
    SDL_Vertex* v = m_Scratch->vertices.data();
    const SDL_Vertex& tl = v[corners[0]];
    const SDL_Vertex& br = v[corners[2]];
    const SDL_Color colour = tl.color;
    for (int corner : corners) {
        const SDL_Color c = v[corner].color;
        if (c.r != colour.r || c.g != colour.g || c.b != colour.b || c.a != colour.a)
            return nullptr;
    }
    // Only upright pictures whose uvs land on whole texels, as sprites do.
    auto texel = [](float uv, int size, int& out) {
        // For a 128 texel side, uv 0.25 lands on 32 and passes; uv 0.3 gives 38.4 and is refused.
        const float at = uv * static_cast<float>(size);
        out = static_cast<int>(std::lround(at));
        return std::fabs(at - static_cast<float>(out)) < 1e-3f;
    };
    ScaledCopies::Key key{id};
    key.tint = std::uint32_t(colour.a) << 24 | std::uint32_t(colour.r) << 16 |
               std::uint32_t(colour.g) << 8 | colour.b;
    int srcRight = 0;
    int srcBottom = 0;
    if (!texel(tl.tex_coord.x, bitmap->width, key.srcX) ||
        !texel(tl.tex_coord.y, bitmap->height, key.srcY) ||
        !texel(br.tex_coord.x, bitmap->width, srcRight) ||
        !texel(br.tex_coord.y, bitmap->height, srcBottom))
        return nullptr;
    key.srcWidth = srcRight - key.srcX;
    key.srcHeight = srcBottom - key.srcY;
    // Mirrored pictures, whose uvs run backwards, give a negative size and are drawn from the
    // original.
    if (key.srcWidth <= 0 || key.srcHeight <= 0) return nullptr;
    // Where SDL puts a copy: the corner and the size, each cut to whole pixels.
    const float left = tl.position.x;
    const float top = tl.position.y;
    // With edges at 10.8 and 61.2 the width is 50.4, cut to 50.
    key.width = static_cast<int>(br.position.x - left);
    key.height = static_cast<int>(br.position.y - top);
    // A picture blown up far past the output (mostly off it) is not worth keeping a copy of.
    if (key.width <= 0 || key.height <= 0 || key.width > 2 * Width() || key.height > 2 * Height())
        return nullptr;
    if (colour.a < 255) {
        return FadedCopyFor(
            id, *bitmap, corners,
            {key.srcX, key.srcY, key.srcWidth, key.srcHeight, key.width, key.height});
    }
    // An opaque, untinted picture at its own size is already a plain copy, so a second texture
    // would gain nothing.
    if (key.width == key.srcWidth && key.height == key.srcHeight && key.tint == 0xFFFFFFFF)
        return nullptr;

    ScaledCopies& cache = *m_ScaledCopies;
    const std::uint32_t revision = TextureRegistry::Revision(id);
    auto found = cache.copies.find(key);
    // The first sighting only leaves a note of the frame. Drawn first in frame 7, the picture is
    // copied in frame 8; skipping frame 8 starts the count again.
    if (found == cache.copies.end()) {
        if (cache.copies.size() >= ScaledCopies::kMaxCopies) return nullptr;
        found = cache.copies.emplace(key, ScaledCopies::Copy{}).first;
        found->second.lastFrame = cache.frame;
        return nullptr;
    }
    ScaledCopies::Copy& copy = found->second;
    const bool seenLastFrame = copy.lastFrame + 1 == cache.frame;
    // A changed picture drops its copy, and if it was drawn last frame too the new copy is made
    // right away.
    if (copy.texture != nullptr && copy.revision != revision) {
        SDL_DestroyTexture(copy.texture);
        copy.texture = nullptr;
    }
    if (copy.texture == nullptr) {
        if (!seenLastFrame) {
            copy.lastFrame = cache.frame;
            return nullptr;
        }
        copy.revision = revision;
        SDL_Surface* scaled =
            SDL_CreateRGBSurfaceWithFormat(0, key.width, key.height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (scaled != nullptr &&
            Stretch(*bitmap, {key.srcX, key.srcY, key.srcWidth, key.srcHeight}, *scaled)) {
            if (key.tint != 0xFFFFFFFF) {
                Tint(scaled->pixels, scaled->pitch, scaled->pixels, scaled->pitch, key.width,
                     key.height, colour);
            }
            copy.texture = SDL_CreateTextureFromSurface(m_Renderer, scaled);
            if (copy.texture != nullptr) {
                SDL_SetTextureBlendMode(copy.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(copy.texture, SDL_ScaleModeLinear);
            }
        }
        SDL_FreeSurface(scaled);
        if (copy.texture == nullptr) return nullptr;
    }
    copy.lastFrame = cache.frame;
    PlaceCopy(corners, key.width, key.height);
    return copy.texture;
}

void SdlRenderer::PlaceCopy(const std::array<int, 4>& corners, int width, int height) {
    // The copy goes to the very pixels SDL would have stretched the picture over.
    SDL_Vertex* v = m_Scratch->vertices.data();
    // Cutting the corner and adding the whole size, instead of cutting both edges, keeps the quad
    // as large as its copy: 10.8 to 61.2 becomes 10 to 60, not 10 to 61.
    const float x0 = std::trunc(v[corners[0]].position.x);
    const float y0 = std::trunc(v[corners[0]].position.y);
    const float x1 = x0 + static_cast<float>(width);
    const float y1 = y0 + static_cast<float>(height);
    const SDL_FPoint at[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    const SDL_FPoint uv[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    for (std::size_t i = 0; i < 4; ++i) {
        v[corners[i]].position = at[i];
        v[corners[i]].tex_coord = uv[i];
        // The tint is already in the copy's pixels; left on the vertices it would be applied
        // twice.
        v[corners[i]].color = SDL_Color{255, 255, 255, 255};
    }
}

// Serves translucent quads in two stages: `base` is rebuilt only when the picture changes, and the
// texture is rewritten from it only when the tint differs. A fade over 30 frames thus resamples
// once and tints at most 30 times. Null falls back to the original texture, with the vertices
// untouched.
SDL_Texture* SdlRenderer::FadedCopyFor(TextureId id, const Bitmap& bitmap,
                                       const std::array<int, 4>& corners, const CopyPlace& place) {
    ScaledCopies& cache = *m_ScaledCopies;
    const ScaledCopies::Key key{
        id, place.srcX, place.srcY, place.srcWidth, place.srcHeight, place.width, place.height, 0};
    auto found = cache.fades.find(key);
    if (found == cache.fades.end()) {
        if (cache.fades.size() >= ScaledCopies::kMaxFades) return nullptr;
        found = cache.fades.emplace(key, ScaledCopies::Fade{}).first;
    }
    ScaledCopies::Fade& fade = found->second;
    const std::uint32_t revision = TextureRegistry::Revision(id);
    if (fade.texture == nullptr || fade.revision != revision) {
        fade.base = Bitmap(place.width, place.height);
        bool made = true;
        if (place.width == place.srcWidth && place.height == place.srcHeight) {
            for (int y = 0; y < place.height; ++y) {
                // The rectangle stays inside the bitmap because Render clamps uvs to 0..1 before
                // they become texels.
                const std::uint32_t* row =
                    &bitmap.pixels[std::size_t(place.srcY + y) * std::size_t(bitmap.width)];
                std::copy(row + place.srcX, row + place.srcX + place.width, &fade.base.At(0, y));
            }
        } else {
            // The surface wraps `base`'s own memory, so the stretch writes the result straight
            // into it; `base` must not be resized until the surface is freed.
            SDL_Surface* sized = SDL_CreateRGBSurfaceWithFormatFrom(
                fade.base.pixels.data(), place.width, place.height, 32,
                place.width * static_cast<int>(sizeof(std::uint32_t)), SDL_PIXELFORMAT_ARGB8888);
            made =
                sized != nullptr &&
                Stretch(bitmap, {place.srcX, place.srcY, place.srcWidth, place.srcHeight}, *sized);
            SDL_FreeSurface(sized);
        }
        // The size is part of the key, so a texture made for earlier pixels still fits and is
        // written over.
        if (made && fade.texture == nullptr) {
            fade.texture =
                SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                  place.width, place.height);
            if (fade.texture != nullptr) SDL_SetTextureBlendMode(fade.texture, SDL_BLENDMODE_BLEND);
        }
        // A failed entry is erased whole, so it takes up no room in the table and the next draw
        // starts afresh.
        if (!made || fade.texture == nullptr) {
            if (fade.texture != nullptr) SDL_DestroyTexture(fade.texture);
            cache.fades.erase(found);
            return nullptr;
        }
        fade.revision = revision;
        fade.tint = 0;
    }
    // Read before PlaceCopy, which sets the vertex colours to white.
    const SDL_Color colour = m_Scratch->vertices[corners[0]].color;
    const std::uint32_t tint = std::uint32_t(colour.a) << 24 | std::uint32_t(colour.r) << 16 |
                               std::uint32_t(colour.g) << 8 | colour.b;
    if (fade.tint != tint) {
        void* pixels = nullptr;
        int pitch = 0;
        // Locking gives write access without the old contents, which is enough because Tint fills
        // every pixel. If it fails, the remembered tint stays different and the next draw tries
        // again.
        if (SDL_LockTexture(fade.texture, nullptr, &pixels, &pitch) != 0) return nullptr;
        Tint(fade.base.pixels.data(), place.width * static_cast<int>(sizeof(std::uint32_t)), pixels,
             pitch, place.width, place.height, colour);
        SDL_UnlockTexture(fade.texture);
        fade.tint = tint;
    }
    fade.lastFrame = cache.frame;
    PlaceCopy(corners, place.width, place.height);
    return fade.texture;
}

// Tells SDL only about real changes, using m_ClipOn and m_Clip as the record of what it was last
// given. Triangles still in the batch belong to the old clip, so callers flush first.
void SdlRenderer::ApplyClip(bool clipped, const Rect& clip) {
    if (clipped == m_ClipOn && (!clipped || clip == m_Clip)) return;
    m_ClipOn = clipped;
    m_Clip = clip;
    if (!clipped) {
        SDL_RenderSetClipRect(m_Renderer, nullptr);
        return;
    }
    // The edges are rounded, not the size, so clips that share an edge meet without gap or
    // overlap: x 10.4 and width 5.2 give 10 to 16, where rounding the width would end at 15.
    int left = static_cast<int>(std::lround(clip.x));
    int top = static_cast<int>(std::lround(clip.y));
    int right = static_cast<int>(std::lround(clip.x + clip.width));
    int bottom = static_cast<int>(std::lround(clip.y + clip.height));
    SDL_Rect rect{left, top, std::max(0, right - left), std::max(0, bottom - top)};
    SDL_RenderSetClipRect(m_Renderer, &rect);
}

void SdlRenderer::FlushBatch() {
    Scratch& s = *m_Scratch;
    if (s.batch.empty()) return;
    const int lowest = static_cast<int>(s.lowest);
    // Rebased to the slice handed over: indices 40 to 47 become 0 to 7, with the pointer moved on
    // by 40 and 8 vertices counted.
    for (int& index : s.batch) index -= lowest;
    if (SDL_RenderGeometry(m_Renderer, m_BatchTexture, s.vertices.data() + lowest,
                           static_cast<int>(s.highest - s.lowest + 1), s.batch.data(),
                           static_cast<int>(s.batch.size())) != 0 &&
        !s.reportedDrawError) {
        Log::Error(std::string("SdlRenderer: drawing triangles failed: ") + SDL_GetError());
        s.reportedDrawError = true;
    }
    s.batch.clear();
    s.lowest = UINT32_MAX;
    s.highest = 0;
}

void SdlRenderer::DrawText(const DrawList& list, const DrawCommand& command) {
    if (m_Fonts == nullptr) return;
    const TextRunCache::Run* run =
        m_TextRuns->Get(*m_Fonts, list.TextOf(command), command.textStyle);
    if (run == nullptr) return;
    // One run serves every colour, so both modulations are set again at each draw; whatever the
    // last draw left would otherwise show.
    SDL_SetTextureColorMod(run->texture, Byte(command.color.r), Byte(command.color.g),
                           Byte(command.color.b));
    SDL_SetTextureAlphaMod(run->texture, Byte(command.color.a));
    // Whole pixels keep the glyphs as sharp as they were rasterised.
    SDL_FRect target{std::round(command.textPosition.x), std::round(command.textPosition.y),
                     static_cast<float>(run->width), static_cast<float>(run->height)};
    SDL_RenderCopyF(m_Renderer, run->texture, nullptr, &target);
}

void SdlRenderer::Render(const DrawList& list, Color clear) {
    if (m_Renderer == nullptr) return;
    Scratch& s = *m_Scratch;
    // Brings the record and SDL's state together, in case the clip was changed outside this class
    // since the last frame.
    m_ClipOn = false;
    SDL_RenderSetClipRect(m_Renderer, nullptr);
    SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(m_Renderer, Byte(clear.r), Byte(clear.g), Byte(clear.b), Byte(clear.a));
    SDL_RenderClear(m_Renderer);

    std::span<const Vertex> vertices = list.Vertices();
    // A working copy, because the list is const and PlaceCopy rewrites vertices.
    s.vertices.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        s.vertices[i] = SDL_Vertex{
            SDL_FPoint{v.position.x, v.position.y},
            SDL_Color{Byte(v.color.r), Byte(v.color.g), Byte(v.color.b), Byte(v.color.a)},
            SDL_FPoint{std::clamp(v.uv.x, 0.0f, 1.0f), std::clamp(v.uv.y, 0.0f, 1.0f)}};
    }

    // Neighbouring commands with the same texture and clip go to SDL as one call.
    std::span<const std::uint32_t> indices = list.Indices();
    s.batch.clear();
    s.lowest = UINT32_MAX;
    s.highest = 0;
    m_BatchTexture = nullptr;
    for (const DrawCommand& command : list.Commands()) {
        // Nothing shows through an empty clip; skipping before any flush lets the commands on
        // either side still share a batch.
        if (command.clipped && (command.clip.width <= 0.0f || command.clip.height <= 0.0f))
            continue;
        if (command.kind == DrawKind::Text) {
            FlushBatch();
            ApplyClip(command.clipped, command.clip);
            DrawText(list, command);
            continue;
        }
        if (command.indexCount == 0) continue;
        SDL_Texture* texture = TextureFor(command.texture);
        const bool sameClip =
            command.clipped == m_ClipOn && (!command.clipped || command.clip == m_Clip);
        if (texture != m_BatchTexture || !sameClip) {
            FlushBatch();
            m_BatchTexture = texture;
            ApplyClip(command.clipped, command.clip);
        }
        auto first = indices.begin() + command.firstIndex;
        // Six indices may be one quad. If so, the reordered `quad` goes into the batch in place of
        // the list's indices; if not, the plain path below takes the command.
        if (command.indexCount == 6) {
            std::array<int, 6> quad{};
            std::array<int, 4> corners{};
            for (std::size_t i = 0; i < quad.size(); ++i) quad[i] = static_cast<int>(first[i]);
            if (SplitForRectCopy(s.vertices.data(), quad, corners)) {
                if (SDL_Texture* scaled = ScaledCopyFor(command.texture, corners);
                    scaled != nullptr && scaled != m_BatchTexture) {
                    // Earlier triangles in the batch need the original texture, so they go out
                    // first. The next command compares against the copy and flushes in turn, so a
                    // fade's texture is not rewritten under waiting triangles.
                    FlushBatch();
                    m_BatchTexture = scaled;
                }
                for (int index : quad) {
                    s.batch.push_back(index);
                    s.lowest = std::min(s.lowest, static_cast<std::uint32_t>(index));
                    s.highest = std::max(s.highest, static_cast<std::uint32_t>(index));
                }
                continue;
            }
        }
        for (auto it = first; it != first + command.indexCount; ++it) {
            s.batch.push_back(static_cast<int>(*it));
            s.lowest = std::min(s.lowest, *it);
            s.highest = std::max(s.highest, *it);
        }
    }
    FlushBatch();
    ApplyClip(false, {});
    // Pushes SDL's own queued commands through, so the pixels are there for ReadPixels and no
    // queued draw still needs a texture that EndFrame destroys.
    SDL_RenderFlush(m_Renderer);
    if (m_ScaledCopies != nullptr) m_ScaledCopies->EndFrame();
    m_HasFrame = true;
}

void SdlRenderer::Present() {
    if (m_Renderer != nullptr && m_Surface == nullptr) SDL_RenderPresent(m_Renderer);
}

// Reads the last rendered frame as ARGB8888. On a window it belongs between Render and Present,
// because the back buffer's contents are not guaranteed after presenting. On failure `error` gets
// the reason if given; `out` may already have been resized.
bool SdlRenderer::ReadPixels(Bitmap& out, std::string* error) {
    auto fail = [&](std::string message) {
        if (error != nullptr) *error = std::move(message);
        return false;
    };
    if (m_Renderer == nullptr) return fail("there is no SDL renderer to read from");
    if (!m_HasFrame) return fail("nothing has been rendered yet");
    const int width = Width();
    const int height = Height();
    if (width <= 0 || height <= 0) return fail("the output has no size");
    out.width = width;
    out.height = height;
    out.pixels.resize(std::size_t(width) * std::size_t(height));
    if (m_Surface != nullptr) {
        SDL_LockSurface(m_Surface);
        for (int y = 0; y < height; ++y) {
            std::memcpy(&out.pixels[std::size_t(y) * std::size_t(width)],
                        static_cast<const unsigned char*>(m_Surface->pixels) +
                            static_cast<std::ptrdiff_t>(y) * m_Surface->pitch,
                        std::size_t(width) * sizeof(std::uint32_t));
        }
        SDL_UnlockSurface(m_Surface);
        return true;
    }
    if (SDL_RenderReadPixels(m_Renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out.pixels.data(),
                             width * static_cast<int>(sizeof(std::uint32_t))) != 0) {
        return fail(std::string("reading the frame back failed: ") + SDL_GetError());
    }
    return true;
}

bool SdlRenderer::SavePng(const std::filesystem::path& file, std::string* error) {
    auto fail = [&](const std::string& reason) {
        std::string message = "cannot write the screenshot '" + file.string() + "': " + reason;
        if (error != nullptr) {
            *error = message;
        } else {
            Log::Error(message);
        }
        return false;
    };
    if (file.empty()) return fail("no file name was given");
    std::error_code ec;
    const std::filesystem::path folder = file.parent_path();
    // Checked before the frame is read, so a wrong path gives a clear reason; the folder is not
    // created. The error_code overloads report trouble as false instead of throwing.
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
        return fail("the folder '" + folder.string() + "' does not exist");
    }
    if (std::filesystem::is_directory(file, ec)) return fail("it is a folder");

    Bitmap frame;
    std::string reason;
    if (!ReadPixels(frame, &reason)) return fail(reason);
    // The PNG writer takes bytes in R, G, B, A order.
    std::vector<unsigned char> bytes(frame.pixels.size() * 4);
    for (std::size_t i = 0; i < frame.pixels.size(); ++i) {
        const std::uint32_t p = frame.pixels[i];
        // 0xFF102030 becomes 0x10, 0x20, 0x30, 0xFF; the casts keep just the low byte.
        bytes[i * 4 + 0] = static_cast<unsigned char>(p >> 16);
        bytes[i * 4 + 1] = static_cast<unsigned char>(p >> 8);
        bytes[i * 4 + 2] = static_cast<unsigned char>(p);
        bytes[i * 4 + 3] = static_cast<unsigned char>(p >> 24);
    }
    if (stbi_write_png(file.string().c_str(), frame.width, frame.height, 4, bytes.data(),
                       frame.width * 4) == 0) {
        return fail("the PNG could not be written: " + std::string(std::strerror(errno)));
    }
    return true;
}

}  // namespace engine
