#include "app/game_runtime.h"

#include <algorithm>
#include <chrono>
#include <cstddef>

#include "engine/audio/audio.h"
#include "engine/base/activity.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/device/haptics.h"
#include "engine/imgui/imgui_layer.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/sdl/audio_sdl_device.h"
#include "engine/sdl/platform_events.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/sdl/window.h"
#include "engine/tween/tween_manager.h"
#include "platform/recording_haptics.h"

namespace linkfall {
namespace {

// Long enough that an idle game wakes about four times a second at most.
constexpr int kIdleWaitMs = 250;
// A frame longer than this (a stall, a debugger) counts as this long, so animations skip
// ahead smoothly instead of jumping.
constexpr float kMaxFrameSeconds = 0.1f;
// Texels of art painted ahead in a frame that slept through its wait (a few milliseconds),
// and in a drawn frame whose work took under kSpareWorkSeconds (under a millisecond).
constexpr std::size_t kIdlePaintTexels = 512 * 1024;
constexpr std::size_t kSparePaintTexels = 96 * 1024;
constexpr double kSpareWorkSeconds = 0.006;

double NowSeconds() {
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

}  // namespace

GameRuntime::GameRuntime(const RuntimeOptions& options) {
    engine::Input::Reset();
    engine::TweenManager::Instance().Reset();
    // The desktop has no vibration motor: a stand-in records the pulses instead.
    platform::RecordingHaptics::Install();
    if (!options.headless) {
        m_Window = engine::Window::Open(options.width, options.height, &m_WindowError);
        if (m_Window) {
            m_WindowRenderer = std::make_unique<engine::SdlRenderer>(m_Window->NativeRenderer());
            m_Platform = std::make_unique<engine::PlatformEvents>(m_Loop, m_Window.get());
            engine::InstallSdlAudio();
            engine::Audio::OpenSystemDevice();
        }
    }
    if (!m_Window) {
        engine::Screen::SetSize(options.width, options.height);
        m_NullRenderer.SetSize(options.width, options.height);
    }
    if (!m_Fonts.Load(options.contentDir / "fonts")) {
        engine::Log::Error("Fonts not found under " + (options.contentDir / "fonts").string() +
                           "; text will not be drawn");
    }
    if (m_WindowRenderer) m_WindowRenderer->SetFonts(&m_Fonts);
    engine::ImGuiLayer::SetFontFile(options.contentDir / "fonts" / "DejaVuSans.ttf");
    PlaceStages();
    m_LastFrameSeconds = NowSeconds();
}

GameRuntime::~GameRuntime() {
    // The scene's components may still hold tweens and sounds: end them first, then the
    // renderers before the window that owns their SDL renderer, then the sound device.
    m_Scene.UnloadScene();
    engine::TweenManager::Instance().Reset();
    m_Render.SetRenderer(nullptr);
    m_Offscreen.reset();
    m_WindowRenderer.reset();
    m_Platform.reset();
    m_Window.reset();
    engine::Audio::SetDevice(nullptr);
    engine::Haptics::Reset();
}

void GameRuntime::PlaceStages() {
    if (m_Platform) m_Loop.SetStage(engine::StagePoint::PlatformEvents, m_Platform.get());
    m_Loop.SetStage(engine::StagePoint::InputState, &m_Input);
    m_Loop.SetStage(engine::StagePoint::PointerEvents, &m_Pointer);
    m_Loop.SetStage(engine::StagePoint::Tweens, &engine::TweenManager::Instance());
    m_Render.SetRenderer(m_WindowRenderer ? static_cast<engine::IRenderer*>(m_WindowRenderer.get())
                                          : &m_NullRenderer);
    m_Loop.SetStage(engine::StagePoint::Render, &m_Render);
}

void GameRuntime::RunFrame() {
    StepOnce();
    if (m_FrameObserver) m_FrameObserver();
}

void GameRuntime::StepOnce() {
    if (!m_Window) {
        m_Loop.StepHeadless();
        return;
    }
    bool slept = false;
    bool woken = true;
    if (!engine::Activity::ConsumeAwake()) {
        woken = m_Platform->WaitForEvents(kIdleWaitMs);
        slept = true;
    }
    double now = NowSeconds();
    float elapsed = static_cast<float>(now - m_LastFrameSeconds);
    m_LastFrameSeconds = now;
    // After a sleep the time asleep is not animation time: nothing was moving.
    float dt = slept ? engine::Time::kHeadlessStep : std::clamp(elapsed, 0.0f, kMaxFrameSeconds);
    // A frame that slept through its whole wait saw no event and nothing moving: the
    // picture on screen is still right, so it is neither drawn nor presented again.
    const bool redraw = woken || !slept;
    if (!redraw) m_Render.SetRenderer(&m_NullRenderer);
    m_Loop.Step(dt);
    const double work = NowSeconds() - now;
    // Art still unpainted is painted a slice at a time in frames with time to spare, so a
    // screen opened later does not paint in the frame that shows it.
    if (redraw) {
        m_WindowRenderer->Present();
        if (work < kSpareWorkSeconds) engine::TextureRegistry::PaintAhead(kSparePaintTexels);
    } else {
        m_Render.SetRenderer(m_WindowRenderer.get());
        engine::TextureRegistry::PaintAhead(kIdlePaintTexels);
    }
}

bool GameRuntime::SaveScreenshot(const std::filesystem::path& file, std::string* error) {
    if (m_WindowRenderer) {
        // The window's back buffer still holds the frame just drawn only until it is
        // presented, so draw it once more.
        m_Render.RunStage();
        bool saved = m_WindowRenderer->SavePng(file, error);
        m_WindowRenderer->Present();
        return saved;
    }
    int width = engine::Screen::Width();
    int height = engine::Screen::Height();
    if (!m_Offscreen || m_Offscreen->Width() != width || m_Offscreen->Height() != height) {
        m_Offscreen = engine::SdlRenderer::CreateOffscreen(width, height);
        if (!m_Offscreen) {
            *error = "cannot make an offscreen surface of " + std::to_string(width) + "x" +
                     std::to_string(height);
            return false;
        }
        m_Offscreen->SetFonts(&m_Fonts);
    }
    m_Render.SetRenderer(m_Offscreen.get());
    m_Render.RunStage();
    m_Render.SetRenderer(&m_NullRenderer);
    return m_Offscreen->SavePng(file, error);
}

}  // namespace linkfall
