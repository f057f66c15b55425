/*
 * Opens TrueType faces from bytes held in memory, measures and draws runs of text with them, and
 * keeps the drawn runs as textures. Load reads and probes the face files and then installs the
 * system as the text measure. Measure, LineHeight and RenderRun get their face from Impl::Font,
 * which keeps fonts open by size and style. TextRunCache::Get looks a run up first and calls
 * RenderRun on a miss. Both caches drop the entry unused for longest.
 */
#include "engine/sdl/font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/file_read.h"
#include "engine/base/log.h"

namespace engine {
namespace {

// Fonts open at one pixel size each; a game uses a handful, so a few dozen is plenty.
constexpr std::size_t kMaxOpenFonts = 48;

bool TtfReady() {
    static const bool ready = [] {
        if (TTF_Init() != 0) {
            Log::Error(std::string("Fonts: the TrueType library did not start: ") + TTF_GetError());
            return false;
        }
        return true;
    }();
    return ready;
}

// The whole file in one read (a face is hundreds of kilobytes), plain or packed.
bool ReadFile(const std::filesystem::path& file, std::string& bytes) {
    std::optional<std::string> read = ReadContentFile(file, nullptr);
    if (!read) return false;
    bytes = std::move(*read);
    return true;
}

// SDL reads straight from `bytes` without copying, so the string must stay unchanged until the
// font is closed. The 1 hands the source over to SDL_ttf, which closes it even when opening fails.
TTF_Font* OpenFace(const std::string& bytes, int pixels) {
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (source == nullptr) return nullptr;
    return TTF_OpenFontRW(source, 1, pixels);
}

}  // namespace

struct FontSystem::Impl {
    struct Open {
        int pixels = 0;
        bool bold = false;
        bool italic = false;
        TTF_Font* font = nullptr;
        std::uint64_t lastUse = 0;
    };

    std::string regular;  // the face file's bytes
    std::string bold;     // empty: emboldened from the regular face
    std::vector<Open> open;
    std::uint64_t uses = 0;
    std::string text;  // NUL-terminated copy of the run, kept for its storage
    bool loaded = false;

    // The destructor body runs before the strings are destroyed, so no open font outlives its
    // bytes.
    ~Impl() { CloseAll(); }

    void CloseAll() {
        for (Open& entry : open) TTF_CloseFont(entry.font);
        open.clear();
    }

    // Returns the open font for this size and style, opening it on first use. The pointer stays
    // valid until a later call evicts it or CloseAll runs, so callers should not keep it.
    TTF_Font* Font(const TextStyle& style) {
        if (!loaded || !(style.size > 0.0f)) return nullptr;
        const int pixels = FontSystem::PixelSize(style);
        ++uses;
        for (Open& entry : open) {
            if (entry.pixels == pixels && entry.bold == style.bold &&
                entry.italic == style.italic) {
                entry.lastUse = uses;
                return entry.font;
            }
        }
        // Makes room before opening: with 48 fonts open, the one with the lowest lastUse is
        // closed.
        if (open.size() >= kMaxOpenFonts) {
            auto oldest = std::min_element(
                open.begin(), open.end(),
                [](const Open& a, const Open& b) { return a.lastUse < b.lastUse; });
            TTF_CloseFont(oldest->font);
            open.erase(oldest);
        }
        // Bold uses the bold face without extra styling, or the regular face with the bold style
        // when there are no bold bytes; italic is a style in both cases.
        const bool synthetic = style.bold && bold.empty();
        TTF_Font* font = OpenFace(style.bold && !synthetic ? bold : regular, pixels);
        if (font == nullptr) {
            Log::Error("Fonts: cannot open the font at " + std::to_string(pixels) +
                       " pixels: " + TTF_GetError());
            return nullptr;
        }
        int flags = (synthetic ? TTF_STYLE_BOLD : 0) | (style.italic ? TTF_STYLE_ITALIC : 0);
        TTF_SetFontStyle(font, flags);
        open.push_back({pixels, style.bold, style.italic, font, uses});
        return font;
    }

    // A string_view need not end in NUL, which SDL_ttf requires. The pointer holds until the next
    // call.
    const char* Terminated(std::string_view utf8) {
        text.assign(utf8);
        return text.c_str();
    }
};

FontSystem::FontSystem() : m_Impl(std::make_unique<Impl>()) {}

FontSystem::~FontSystem() {
    if (&TextMeasure::Get() == this) TextMeasure::Install(nullptr);
}

int FontSystem::PixelSize(const TextStyle& style) {
    // 17.6 becomes 18, 0.3 rounds to 0 and is raised to 1, and 900 is cut to 512.
    return std::clamp(static_cast<int>(std::lround(style.size)), 1, 512);
}

bool FontSystem::IsLoaded() const {
    return m_Impl->loaded;
}

bool FontSystem::Load(const std::filesystem::path& folder) {
    Impl& impl = *m_Impl;
    // The open fonts read from impl.regular and impl.bold, so they must be closed before those
    // strings are replaced.
    impl.CloseAll();
    impl.loaded = false;
    if (&TextMeasure::Get() == this) TextMeasure::Install(nullptr);
    if (!TtfReady()) return false;

    const std::filesystem::path regularFile = folder / kRegularFile;
    if (!ReadFile(regularFile, impl.regular) || impl.regular.empty()) {
        Log::Error("Fonts: cannot read '" + regularFile.string() +
                   "'; text is measured by estimate and not drawn");
        impl.regular.clear();
        return false;
    }
    // A file that is there but is not a font is as good as missing.
    if (TTF_Font* probe = OpenFace(impl.regular, 16)) {
        TTF_CloseFont(probe);
    } else {
        Log::Error("Fonts: '" + regularFile.string() + "' is not a usable font (" + TTF_GetError() +
                   "); text is measured by estimate and not drawn");
        impl.regular.clear();
        return false;
    }

    const std::filesystem::path boldFile = folder / kBoldFile;
    TTF_Font* boldProbe =
        ReadFile(boldFile, impl.bold) && !impl.bold.empty() ? OpenFace(impl.bold, 16) : nullptr;
    if (boldProbe != nullptr) {
        TTF_CloseFont(boldProbe);
    } else {
        Log::Error("Fonts: cannot use '" + boldFile.string() +
                   "'; bold text is emboldened from the regular face");
        impl.bold.clear();
    }

    impl.loaded = true;
    TextMeasure::Install(this);
    return true;
}

Vector2 FontSystem::Measure(std::string_view utf8, const TextStyle& style) const {
    if (!m_Impl->loaded) {
        // Before loading, the installed measure answers; the test against `this` keeps the call
        // from recursing into itself without end.
        return &TextMeasure::Get() == this ? Vector2{} : TextMeasure::Get().Measure(utf8, style);
    }
    TTF_Font* font = m_Impl->Font(style);
    if (font == nullptr) return {};
    int width = 0;
    int height = 0;
    if (!utf8.empty() && TTF_SizeUTF8(font, m_Impl->Terminated(utf8), &width, &height) != 0) {
        width = 0;
    }
    // The height comes from the font, not the text, so an empty run has zero width but full
    // height.
    return {static_cast<float>(width), static_cast<float>(TTF_FontHeight(font))};
}

float FontSystem::LineHeight(const TextStyle& style) const {
    if (!m_Impl->loaded) {
        return &TextMeasure::Get() == this ? 0.0f : TextMeasure::Get().LineHeight(style);
    }
    TTF_Font* font = m_Impl->Font(style);
    return font == nullptr ? 0.0f : static_cast<float>(TTF_FontLineSkip(font));
}

bool FontSystem::RenderRun(std::string_view utf8, const TextStyle& style, Bitmap& out) const {
    if (utf8.empty()) return false;
    TTF_Font* font = m_Impl->Font(style);
    if (font == nullptr) return false;
    // White text with its shape in the alpha channel can be tinted to another colour when drawn,
    // without rendering it again.
    SDL_Surface* rendered =
        TTF_RenderUTF8_Blended(font, m_Impl->Terminated(utf8), SDL_Color{255, 255, 255, 255});
    if (rendered == nullptr) return false;  // zero width, such as a run of spaces at size 1
    SDL_Surface* surface = rendered;
    if (rendered->format->format != SDL_PIXELFORMAT_ARGB8888) {
        surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(rendered);
        if (surface == nullptr) return false;
    }
    out.width = surface->w;
    out.height = surface->h;
    out.pixels.resize(static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h));
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        // Rows go one at a time because the surface's pitch may include padding, while `out` is
        // packed: at width 5, row 2 starts at pixel 10 in `out` but at byte 2 * pitch in the
        // surface.
        std::memcpy(&out.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(surface->w)],
                    static_cast<const unsigned char*>(surface->pixels) +
                        static_cast<std::ptrdiff_t>(y) * surface->pitch,
                    static_cast<std::size_t>(surface->w) * sizeof(std::uint32_t));
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return true;
}

// At least one entry is needed, or Get would evict the run it is about to return.
TextRunCache::TextRunCache(SDL_Renderer* renderer, std::size_t capacity)
    : m_Renderer(renderer), m_Capacity(std::max<std::size_t>(1, capacity)) {}

TextRunCache::~TextRunCache() {
    Clear();
}

void TextRunCache::Clear() {
    m_Index.clear();
    for (Entry& entry : m_Entries) SDL_DestroyTexture(entry.run.texture);
    m_Entries.clear();
}

// Returns a run owned by the cache; the pointer is good until that entry is evicted or Clear is
// called. Null means there is nothing to draw or a step failed.
const TextRunCache::Run* TextRunCache::Get(const FontSystem& fonts, std::string_view utf8,
                                           const TextStyle& style) {
    if (utf8.empty() || !fonts.IsLoaded()) return nullptr;
    // Key: pixel size, face flags, then the text; styles that draw alike share a run.
    const int pixels = FontSystem::PixelSize(style);
    m_Key.clear();
    // Size and flags take a fixed number of bytes, so they cannot run into the text. Bold italic
    // at sizes 17.6 and 18.2 gives 18 and flags 3 both times, hence one shared run.
    m_Key.append(reinterpret_cast<const char*>(&pixels), sizeof pixels);
    m_Key.push_back(static_cast<char>((style.bold ? 1 : 0) | (style.italic ? 2 : 0)));
    m_Key.append(utf8);

    if (auto found = m_Index.find(m_Key); found != m_Index.end()) {
        ++m_Hits;
        // Splicing moves the entry to the front without invalidating the iterator kept in m_Index.
        m_Entries.splice(m_Entries.begin(), m_Entries, found->second);
        return &found->second->run;
    }

    if (!fonts.RenderRun(utf8, style, m_Pixels)) return nullptr;
    SDL_Texture* texture =
        SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                          m_Pixels.width, m_Pixels.height);
    if (texture == nullptr) {
        Log::Error(std::string("Fonts: cannot make a texture for a run of text: ") +
                   SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(texture, nullptr, m_Pixels.pixels.data(),
                      m_Pixels.width * static_cast<int>(sizeof(std::uint32_t)));
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    ++m_Misses;

    m_Entries.push_front(Entry{m_Key, Run{texture, m_Pixels.width, m_Pixels.height}});
    m_Index.emplace(m_Entries.front().key, m_Entries.begin());
    while (m_Entries.size() > m_Capacity) {
        Entry& last = m_Entries.back();
        // The index entry goes first, while last.key still exists.
        m_Index.erase(last.key);
        SDL_DestroyTexture(last.run.texture);
        m_Entries.pop_back();
    }
    return &m_Entries.front().run;
}

}  // namespace engine
