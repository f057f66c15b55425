#pragma once
// The game's window with its SDL renderer. Only window.cpp and platform_events.cpp see SDL;
// the app hands NativeRenderer() to an SdlRenderer and the window to PlatformEvents.
// Destroy the SdlRenderer before the window: its textures belong to the window's renderer.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/vector.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class Window {
public:
    /// Portrait size in points when the caller has no preference.
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;
    /// Largest side accepted, in points.
    static constexpr int kMaxSide = 16384;

    /// Opens a resizable, high-density-aware window titled "Linkfall" of `width` x `height`
    /// points, with an accelerated vsync renderer or else a software one, and sets the Screen
    /// size to its drawable pixels. Null with `error` set (SDL's message, a size out of
    /// 1..kMaxSide, or no display: SDL's "dummy" or "offscreen" video driver) when it cannot;
    /// the app can then run headless.
    static std::unique_ptr<Window> Open(int width, int height, std::string* error);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    SDL_Window* NativeWindow() const { return m_Window; }
    /// The renderer to draw with; owned by the window.
    SDL_Renderer* NativeRenderer() const { return m_Renderer; }
    /// SDL's id of the window (events carry it).
    std::uint32_t Id() const;
    /// Whether the software fallback renderer is in use.
    bool IsSoftware() const { return m_Software; }

    /// Window size in points (what mouse events use).
    int PointWidth() const;
    int PointHeight() const;
    /// Drawable size in pixels (what the game draws into).
    int PixelWidth() const;
    int PixelHeight() const;
    /// Pixels per point along x and y (1 on an ordinary display, 2 on a high-density one).
    Vector2 PixelsPerPoint() const;

    /// Passes the drawable size and pixel density to Screen::SetSize (after a resize).
    void UpdateScreenSize() const;

private:
    Window() = default;

    SDL_Window* m_Window = nullptr;
    SDL_Renderer* m_Renderer = nullptr;
    bool m_Software = false;
    bool m_VideoStarted = false;
};

}  // namespace engine
