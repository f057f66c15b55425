#pragma once
// The engine as the game runs on it: the scene, the frame loop with every stage in its
// place, and the output — a window with sound, or headless with a null renderer and an
// offscreen one for screenshots.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/base/frame_loop.h"
#include "engine/input/input.h"
#include "engine/input/pointer_events.h"
#include "engine/render/null_renderer.h"
#include "engine/render/render_system.h"
#include "engine/scene/scene.h"
#include "engine/sdl/font.h"

namespace engine {
class Window;
class PlatformEvents;
class SdlRenderer;
}  // namespace engine

namespace linkfall {

struct RuntimeOptions {
    bool headless = true;
    int width = 540;  ///< window size in points, or the headless surface in pixels
    int height = 960;
    std::filesystem::path contentDir;
};

class GameRuntime {
public:
    explicit GameRuntime(const RuntimeOptions& options);
    ~GameRuntime();
    GameRuntime(const GameRuntime&) = delete;
    GameRuntime& operator=(const GameRuntime&) = delete;

    /// True when a window is open (false headless, or when no window could be opened).
    bool IsWindowed() const { return m_Window != nullptr; }
    /// Why the window did not open, when a window was asked for.
    const std::string& WindowError() const { return m_WindowError; }

    engine::Scene& GetScene() { return m_Scene; }
    engine::FrameLoop& Loop() { return m_Loop; }

    /// Runs one frame: fixed 1/60 s headless; real time (capped) with a window, after
    /// sleeping for input when the last frame had nothing moving.
    void RunFrame();
    /// Writes the current scene as PNG at the screen's size.
    bool SaveScreenshot(const std::filesystem::path& file, std::string* error);
    /// Called after every frame (the session recorder watches touches with it).
    void SetFrameObserver(std::function<void()> observer) { m_FrameObserver = std::move(observer); }
    /// Delivers the quit notification once.
    void NotifyQuit() { m_Loop.NotifyQuit(); }

private:
    void PlaceStages();
    void StepOnce();

    engine::Scene m_Scene;
    engine::FrameLoop m_Loop{m_Scene};
    engine::InputStage m_Input;
    engine::EventSystem m_Pointer;
    engine::RenderSystem m_Render{m_Scene};
    engine::NullRenderer m_NullRenderer;
    engine::FontSystem m_Fonts;
    std::unique_ptr<engine::Window> m_Window;
    std::unique_ptr<engine::SdlRenderer> m_WindowRenderer;
    std::unique_ptr<engine::SdlRenderer> m_Offscreen;
    std::unique_ptr<engine::PlatformEvents> m_Platform;
    std::string m_WindowError;
    double m_LastFrameSeconds = 0.0;
    std::function<void()> m_FrameObserver;
};

}  // namespace linkfall
