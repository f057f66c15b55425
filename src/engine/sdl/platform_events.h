#pragma once
// Turns SDL's events into the engine's: touches for Input, the Screen size, pause and quit
// notifications for the frame loop. It runs as the first stage of every frame.
//
// Touches: the left mouse button is touch 0, in drawable pixels (SDL gives the mouse in
// window points), and motion counts only while that button is down. Each SDL finger gets
// the lowest free id from 1 up, placed at its normalised position times the Screen size.
// Mouse events that SDL makes from fingers are dropped, so a finger is never counted twice.
//
// Pause: the app going to the background or the window being minimised pauses; coming back
// to the foreground, restoring or maximising the window resumes. Losing keyboard focus does
// not pause: on a desktop that happens whenever another window is clicked, and the game
// should keep animating beside it. Pause and resume alternate, never repeat, and a pause
// cancels any touch held at the time (its release would otherwise never arrive).
//
// Quit: closing the window or SDL's quit request calls Application::Quit and delivers the
// frame loop's quit notification, once.
//
// The intended main loop (the app owns it): an idle game sleeps instead of spinning.
//
//     PlatformEvents events(loop, window.get());
//     loop.SetStage(StagePoint::PlatformEvents, &events);
//     auto last = Clock::now();
//     while (!Application::IsQuitRequested()) {
//         bool slept = false;
//         if (!Activity::ConsumeAwake()) {
//             events.WaitForEvents(kIdleWaitMs);
//             slept = true;
//         }
//         const auto now = Clock::now();
//         // After a sleep, count one nominal frame rather than the time slept, so nothing
//         // started by the waking event jumps ahead.
//         const float seconds = slept ? 1.0f / 60.0f : std::min(Seconds(now - last), 0.1f);
//         last = now;
//         loop.Step(seconds);   // the render stage presents; vsync paces the loop
//     }
//
// with kIdleWaitMs about 250, so timers based on real time still tick a few times a second.

#include <cstdint>

#include "engine/base/frame_loop.h"
#include "engine/base/vector.h"

union SDL_Event;

namespace engine {

class Window;

class PlatformEvents final : public FrameStage {
public:
    /// Fingers tracked at once; further ones are ignored until one lifts.
    static constexpr int kMaxFingers = 10;

    /// Delivers to `loop`; `window` (not owned, may be null) converts mouse points to pixels
    /// and gives the size after a resize. Without one, points are pixels divided by
    /// Screen::PixelDensity(). Starts SDL's event subsystem for its lifetime.
    PlatformEvents(FrameLoop& loop, Window* window);
    PlatformEvents(const PlatformEvents&) = delete;
    PlatformEvents& operator=(const PlatformEvents&) = delete;
    ~PlatformEvents() override;

    /// Handles every pending SDL event.
    void RunStage() override;
    /// Sleeps until an event that matters (input, window, app life cycle) arrives, handling
    /// what comes meanwhile, or until `timeoutMs` passes. True when such an event came.
    bool WaitForEvents(int timeoutMs);

    /// Whether the game is paused now (between a pause and its resume).
    bool IsPaused() const { return m_Paused; }

private:
    struct Finger {
        bool used = false;
        std::int64_t touch = 0;
        std::int64_t finger = 0;
    };

    /// Handles one event; false when it changed nothing (a hover, an unknown kind).
    bool Handle(const SDL_Event& event);
    Vector2 MouseToPixels(int x, int y) const;
    int FingerSlot(std::int64_t touch, std::int64_t finger) const;
    void SetPaused(bool paused);
    void CancelTouches();
    void RequestQuit();
    void Resized(int pointWidth, int pointHeight);

    FrameLoop& m_Loop;
    Window* m_Window;
    bool m_EventsStarted = false;
    bool m_MouseDown = false;
    bool m_Paused = false;
    bool m_QuitSent = false;
    Finger m_Fingers[kMaxFingers];
};

}  // namespace engine
