/*
 * Opens the game's SDL window with a renderer and reports its size in points and in pixels. Open
 * starts SDL video, creates the window, then the renderer, and ends by giving Screen the drawable
 * size. A failure on the way returns null, and the destructor undoes the steps already done. The
 * size getters ask SDL on every call, so they follow a resize, but Screen changes only when
 * UpdateScreenSize runs again.
 */
#include "engine/sdl/window.h"

#include <SDL.h>

#include "engine/base/log.h"
#include "engine/render/screen.h"

namespace engine {

std::unique_ptr<Window> Window::Open(int width, int height, std::string* error) {
    auto fail = [error](const std::string& what) -> std::unique_ptr<Window> {
        if (error) *error = what;
        return nullptr;
    };
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
        return fail("window size " + std::to_string(width) + "x" + std::to_string(height) +
                    " is outside 1.." + std::to_string(kMaxSide));
    }
    // Made before the first SDL call, so an early return below destroys it and cleans up whatever
    // had been started.
    std::unique_ptr<Window> window(new Window());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return fail(std::string("SDL video init failed: ") + SDL_GetError());
    }
    // Set only after a successful init: SDL counts subsystem starts, and the destructor must give
    // back exactly one.
    window->m_VideoStarted = true;
    // Without a display SDL falls back to drivers that draw into nothing; a window there would
    // run the game unseen instead of letting the app go headless.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "dummy" || driver == "offscreen") {
        return fail("no display: SDL's video driver is '" + driver + "', which shows nothing");
    }
    // A mouse is touch 0 and a finger has its own id, so neither may be turned into the other
    // by SDL behind our back (touch-made mouse events are also filtered by PlatformEvents).
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");

    window->m_Window =
        SDL_CreateWindow("Linkfall", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window->m_Window) return fail(std::string("cannot create the window: ") + SDL_GetError());

    window->m_Renderer = SDL_CreateRenderer(window->m_Window, -1,
                                            SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Software is tried with vsync first, then without, so a driver lacking vsync still gets a
    // renderer.
    if (!window->m_Renderer) {
        Log::Info(std::string("Window: no accelerated renderer (") + SDL_GetError() +
                  "); drawing in software");
        window->m_Software = true;
        window->m_Renderer = SDL_CreateRenderer(window->m_Window, -1,
                                                SDL_RENDERER_SOFTWARE | SDL_RENDERER_PRESENTVSYNC);
        if (!window->m_Renderer) {
            window->m_Renderer = SDL_CreateRenderer(window->m_Window, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!window->m_Renderer)
            return fail(std::string("cannot create a renderer: ") + SDL_GetError());
    }
    window->UpdateScreenSize();
    return window;
}

// Tears down in reverse order of creation; the null and flag checks cover a window that Open gave
// up on halfway.
Window::~Window() {
    if (m_Renderer) SDL_DestroyRenderer(m_Renderer);
    if (m_Window) SDL_DestroyWindow(m_Window);
    if (m_VideoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::uint32_t Window::Id() const {
    return SDL_GetWindowID(m_Window);
}

// At least 1, because PixelsPerPoint divides by it.
int Window::PointWidth() const {
    int w = 0;
    SDL_GetWindowSize(m_Window, &w, nullptr);
    return std::max(w, 1);
}

int Window::PointHeight() const {
    int h = 0;
    SDL_GetWindowSize(m_Window, nullptr, &h);
    return std::max(h, 1);
}

// If SDL cannot tell the output size, points stand in for pixels, which makes the density 1.
int Window::PixelWidth() const {
    int w = 0;
    if (SDL_GetRendererOutputSize(m_Renderer, &w, nullptr) != 0) return PointWidth();
    return std::max(w, 1);
}

int Window::PixelHeight() const {
    int h = 0;
    if (SDL_GetRendererOutputSize(m_Renderer, nullptr, &h) != 0) return PointHeight();
    return std::max(h, 1);
}

// A window 540 points wide with 1080 pixels of output gives x = 2.
Vector2 Window::PixelsPerPoint() const {
    return {static_cast<float>(PixelWidth()) / static_cast<float>(PointWidth()),
            static_cast<float>(PixelHeight()) / static_cast<float>(PointHeight())};
}

// Screen takes a single density, so the x ratio serves for both axes.
void Window::UpdateScreenSize() const {
    Screen::SetSize(PixelWidth(), PixelHeight(), PixelsPerPoint().x);
}

}  // namespace engine
