/*
 * Drains SDL's queue and turns each event into calls on Input, Keyboard, Screen, Application and
 * the frame loop. RunStage and WaitForEvents both pass what they take off the queue to Handle,
 * whose result says whether the event mattered; one that did also keeps the game awake. The
 * pressed button, the finger table and the pause and quit flags carry state from one event to the
 * next, so releases, pauses and quits are matched to what came before. Without a started event
 * subsystem both entry points do nothing.
 */
#include "engine/sdl/platform_events.h"

#include <SDL.h>

#include <algorithm>
#include <optional>
#include <string>

#include "engine/base/activity.h"
#include "engine/base/application.h"
#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/input/keyboard.h"
#include "engine/render/screen.h"
#include "engine/sdl/window.h"

namespace engine {
namespace {

// Works on key codes, which follow the keyboard layout, not on physical key positions. An empty
// result is no error: Handle then feeds no key but still counts the event.
std::optional<Key> KeyOf(SDL_Keycode code) {
    switch (code) {
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_HOME:
            return Key::Home;
        case SDLK_END:
            return Key::End;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_F12:
            return Key::F12;
        default:
            return std::nullopt;
    }
}

}  // namespace

PlatformEvents::PlatformEvents(FrameLoop& loop, Window* window) : m_Loop(loop), m_Window(window) {
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("PlatformEvents: SDL events init failed: ") + SDL_GetError());
        return;
    }
    // Set only after a successful start, so the destructor gives back just what was taken; SDL
    // counts subsystem starts, and another user's start stays in force.
    m_EventsStarted = true;
}

PlatformEvents::~PlatformEvents() {
    if (m_EventsStarted) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

void PlatformEvents::RunStage() {
    if (!m_EventsStarted) return;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) Handle(event);
}

bool PlatformEvents::WaitForEvents(int timeoutMs) {
    if (!m_EventsStarted) return false;
    // The deadline is fixed once, so events that do not matter cannot stretch the wait: with 250
    // ms asked and a hover after 100, the next round sleeps 150. A negative timeout counts as
    // zero.
    const std::uint64_t deadline =
        SDL_GetTicks64() + static_cast<std::uint64_t>(std::max(timeoutMs, 0));
    for (;;) {
        const std::uint64_t now = SDL_GetTicks64();
        const int left = now >= deadline ? 0 : static_cast<int>(deadline - now);
        SDL_Event event;
        // Out of time: only what is already queued counts.
        const int got = left > 0 ? SDL_WaitEventTimeout(&event, left) : SDL_PollEvent(&event);
        if (got == 0) return false;
        // Stops at the first event that matters; the rest stay queued for RunStage in the frame
        // that follows.
        if (Handle(event)) return true;
    }
}

Vector2 PlatformEvents::MouseToPixels(int x, int y) const {
    Vector2 scale;
    if (m_Window) {
        scale = m_Window->PixelsPerPoint();
    } else {
        scale = {Screen::PixelDensity(), Screen::PixelDensity()};
    }
    return {static_cast<float>(x) * scale.x, static_cast<float>(y) * scale.y};
}

int PlatformEvents::FingerSlot(std::int64_t touch, std::int64_t finger) const {
    for (int i = 0; i < kMaxFingers; ++i) {
        const Finger& f = m_Fingers[i];
        if (f.used && f.touch == touch && f.finger == finger) return i;
    }
    return -1;
}

void PlatformEvents::SetPaused(bool paused) {
    // Two different events can stand for one change, such as minimised and sent to the background;
    // only a real change passes, which keeps NotifyPause alternating.
    if (paused == m_Paused) return;
    m_Paused = paused;
    if (paused) CancelTouches();
    m_Loop.NotifyPause(paused);
}

void PlatformEvents::CancelTouches() {
    if (m_MouseDown) Input::FeedCancel(0);
    // With the flag down and the finger slots emptied, a late motion or release finds nothing to
    // act on, so no touch is moved or lifted after its cancel.
    m_MouseDown = false;
    for (int i = 0; i < kMaxFingers; ++i) {
        if (m_Fingers[i].used) Input::FeedCancel(i + 1);
        m_Fingers[i] = {};
    }
}

void PlatformEvents::RequestQuit() {
    Application::Quit();
    if (m_QuitSent) return;
    // Marked before the notification, so closing the window and the SDL_QUIT that can follow it
    // give one NotifyQuit.
    m_QuitSent = true;
    m_Loop.NotifyQuit();
}

void PlatformEvents::Resized(int pointWidth, int pointHeight) {
    if (m_Window) {
        m_Window->UpdateScreenSize();
        return;
    }
    // With no window to ask, the point size is scaled here: 800x600 points at density 1.5 become
    // 1200x900 pixels.
    const float density = Screen::PixelDensity();
    Screen::SetSize(static_cast<int>(static_cast<float>(pointWidth) * density),
                    static_cast<int>(static_cast<float>(pointHeight) * density), density);
}

// Cases that break reach KeepAwake at the end and return true; cases that return false on the way
// neither keep the game awake nor end WaitForEvents.
bool PlatformEvents::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            RequestQuit();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            SetPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetPaused(false);
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    RequestQuit();
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    SetPaused(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    SetPaused(false);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                    Resized(event.window.data1, event.window.data2);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // A release outside the unfocused window may never reach us.
                    if (m_MouseDown) Input::FeedCancel(0);
                    m_MouseDown = false;
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    break;  // a redraw is all it needs
                default:
                    return false;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
                return false;
            }
            m_MouseDown = true;
            Input::FeedDown(0, MouseToPixels(event.button.x, event.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            // A release counts only for a press still held; after a pause or lost focus has
            // cancelled it, the release is dropped.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
                !m_MouseDown) {
                return false;
            }
            m_MouseDown = false;
            Input::FeedUp(0, MouseToPixels(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID || !m_MouseDown) return false;
            Input::FeedMove(0, MouseToPixels(event.motion.x, event.motion.y));
            break;
        case SDL_FINGERDOWN: {
            if (FingerSlot(event.tfinger.touchId, event.tfinger.fingerId) >= 0) return false;
            // The lowest free slot gives the id: with slots 0 and 2 taken, the new finger gets
            // slot 1 and touch id 2, as id 0 is the mouse.
            int slot = 0;
            while (slot < kMaxFingers && m_Fingers[slot].used) ++slot;
            if (slot == kMaxFingers) return false;
            m_Fingers[slot] = {true, event.tfinger.touchId, event.tfinger.fingerId};
            Input::FeedDown(slot + 1, {event.tfinger.x * static_cast<float>(Screen::Width()),
                                       event.tfinger.y * static_cast<float>(Screen::Height())});
            break;
        }
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const int slot = FingerSlot(event.tfinger.touchId, event.tfinger.fingerId);
            if (slot < 0) return false;
            const Vector2 at{event.tfinger.x * static_cast<float>(Screen::Width()),
                             event.tfinger.y * static_cast<float>(Screen::Height())};
            if (event.type == SDL_FINGERUP) {
                // Freed at once, so the next finger down can take this id again.
                m_Fingers[slot] = {};
                Input::FeedUp(slot + 1, at);
            } else {
                Input::FeedMove(slot + 1, at);
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Any key deserves a fresh frame, even one the game does not read.
            if (const std::optional<Key> key = KeyOf(event.key.keysym.sym)) {
                Keyboard::FeedKey(*key, event.type == SDL_KEYDOWN);
            }
            break;
        case SDL_TEXTINPUT:
            Keyboard::FeedText(event.text.text);
            break;
        case SDL_MOUSEWHEEL:
            Keyboard::FeedWheel(static_cast<float>(event.wheel.y));
            break;
        default:
            return false;
    }
    Activity::KeepAwake();
    return true;
}

}  // namespace engine
