#pragma once
// Draws draw lists through SDL_Renderer: into a window's renderer, or into an offscreen
// software surface when there is no display (headless runs, CI). Only the application sets
// this up; the game draws through IRenderer.

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class FontSystem;
class TextRunCache;

/// The draw-list backend over SDL_Renderer, with its uploaded textures and text runs.
class SdlRenderer final : public IRenderer {
public:
    /// Draws through `renderer`, which it does not own; the SDL renderer must outlive this.
    explicit SdlRenderer(SDL_Renderer* renderer);
    /// A software renderer on its own ARGB8888 surface; needs no video subsystem. Null, with
    /// the reason logged, for a size outside 1..16384 or when SDL cannot make it.
    static std::unique_ptr<SdlRenderer> CreateOffscreen(int width, int height);
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;
    ~SdlRenderer() override;

    void Render(const DrawList& list, Color clear) override;
    int Width() const override;
    int Height() const override;
    /// Writes the last frame, at the output size. The folder must exist; none is created.
    /// For a window, call it before Present, while the frame is still in the back buffer.
    bool SavePng(const std::filesystem::path& file, std::string* error) override;

    /// The last frame's pixels (0xAARRGGBB); false with `error` set when there is none.
    bool ReadPixels(Bitmap& out, std::string* error);
    /// Shows the frame in the window; does nothing offscreen.
    void Present();

    /// Fonts text is drawn with (not owned; must outlive its use here). Without loaded
    /// fonts text draws nothing. Setting them again drops the rasterised runs.
    void SetFonts(const FontSystem* fonts);
    /// The rasterised runs of text.
    const TextRunCache& TextRuns() const { return *m_TextRuns; }

    /// Whether a software renderer keeps resampled and tinted copies of pictures (on by
    /// default); off, everything goes through SDL's own blitter, for comparing the two.
    void KeepSoftwareCopies(bool keep);
    /// True for a renderer made by CreateOffscreen.
    bool IsOffscreen() const { return m_Surface != nullptr; }
    /// The SDL renderer drawn through.
    SDL_Renderer* NativeRenderer() const { return m_Renderer; }

private:
    struct Uploaded {
        SDL_Texture* texture = nullptr;
        std::uint32_t revision = 0;
        int width = 0;
        int height = 0;
        bool reported = false;  // a failed upload is logged once
    };
    struct Scratch;       // per-frame storage in SDL's own types
    struct ScaledCopies;  // pictures resampled once to the size they are drawn at

    SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface);
    SDL_Texture* TextureFor(TextureId id);
    SDL_Texture* ScaledCopyFor(TextureId id, const std::array<int, 4>& corners);
    struct CopyPlace {
        int srcX, srcY, srcWidth, srcHeight, width, height;
    };
    SDL_Texture* FadedCopyFor(TextureId id, const Bitmap& bitmap, const std::array<int, 4>& corners,
                              const CopyPlace& place);
    void PlaceCopy(const std::array<int, 4>& corners, int width, int height);
    void ApplyClip(bool clipped, const Rect& clip);
    void FlushBatch();
    void DrawText(const DrawList& list, const DrawCommand& command);

    SDL_Renderer* m_Renderer;
    SDL_Surface* m_Surface = nullptr;  // owned, with m_Renderer, when offscreen
    const FontSystem* m_Fonts = nullptr;
    std::unique_ptr<TextRunCache> m_TextRuns;
    std::vector<Uploaded> m_Textures;  // by texture id
    std::unique_ptr<Scratch> m_Scratch;
    std::unique_ptr<ScaledCopies> m_ScaledCopies;  // software renderers only
    SDL_Texture* m_BatchTexture = nullptr;
    bool m_ClipOn = false;
    Rect m_Clip;
    bool m_HasFrame = false;
};

}  // namespace engine
