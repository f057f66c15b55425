#pragma once
// Text through the game's TrueType fonts: the font system measures and rasterises runs of
// text, and a run cache keeps each rasterised run as a texture of one SDL renderer, so a
// label that shows the same text every frame is rasterised once.

#include <cstddef>
#include <filesystem>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/base/vector.h"
#include "engine/render/text_style.h"
#include "engine/render/texture.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

/// The regular and bold faces of the game's font, each opened at the pixel sizes asked for.
/// Once loaded it is the text measurer in use, so layout measures what drawing shows.
class FontSystem final : public ITextMeasurer {
public:
    /// File names of the two faces inside the fonts folder.
    static constexpr const char* kRegularFile = "DejaVuSans.ttf";
    static constexpr const char* kBoldFile = "DejaVuSans-Bold.ttf";

    /// Nothing loaded: the fixed-advance estimate stays in use.
    FontSystem();
    FontSystem(const FontSystem&) = delete;
    FontSystem& operator=(const FontSystem&) = delete;
    /// Takes itself out of use as the text measurer.
    ~FontSystem() override;

    /// Loads both faces from `folder` and puts this measurer in use. Without the regular
    /// face it logs why, returns false, and the fixed-advance estimate stays in use (text
    /// then draws nothing); without the bold face bold is drawn emboldened from the regular.
    bool Load(const std::filesystem::path& folder);
    /// The regular face is loaded and text can be drawn.
    bool IsLoaded() const;

    /// The whole pixel size a style is drawn at (1 to 512).
    static int PixelSize(const TextStyle& style);

    Vector2 Measure(std::string_view utf8, const TextStyle& style) const override;
    float LineHeight(const TextStyle& style) const override;

    /// Rasterises one line in white, its coverage in alpha, exactly its line box in size;
    /// false when there is nothing to draw (empty text, no font).
    bool RenderRun(std::string_view utf8, const TextStyle& style, Bitmap& out) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_Impl;
};

/// Rasterised runs of text as textures of one SDL renderer, keyed by text and style (not
/// colour: runs are white and tinted when drawn); the least recently used go first.
class TextRunCache {
public:
    /// Runs kept unless told otherwise.
    static constexpr std::size_t kDefaultCapacity = 256;

    /// A white run of text as a texture, with its size in pixels.
    struct Run {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    /// Makes textures with `renderer`, which must outlive the cache.
    explicit TextRunCache(SDL_Renderer* renderer, std::size_t capacity = kDefaultCapacity);
    TextRunCache(const TextRunCache&) = delete;
    TextRunCache& operator=(const TextRunCache&) = delete;
    ~TextRunCache();

    /// The run for this text and style, rasterised on first use; null when there is
    /// nothing to draw. Valid until the next call.
    const Run* Get(const FontSystem& fonts, std::string_view utf8, const TextStyle& style);
    /// Drops every run (when the fonts change).
    void Clear();

    /// Runs held now, and most that are held.
    std::size_t Size() const { return m_Entries.size(); }
    std::size_t Capacity() const { return m_Capacity; }
    /// Lookups answered from the cache, and runs rasterised, since it was made.
    std::size_t Hits() const { return m_Hits; }
    std::size_t Misses() const { return m_Misses; }

private:
    struct Entry {
        std::string key;
        Run run;
    };

    SDL_Renderer* m_Renderer;
    std::size_t m_Capacity;
    std::list<Entry> m_Entries;  // most recently used first
    // Keys view the strings inside the list's entries, which never move.
    std::unordered_map<std::string_view, std::list<Entry>::iterator> m_Index;
    std::string m_Key;
    Bitmap m_Pixels;
    std::size_t m_Hits = 0;
    std::size_t m_Misses = 0;
};

}  // namespace engine
