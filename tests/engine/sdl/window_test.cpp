// The window needs a display; the platform events are checked with SDL's event queue alone
// (pushed events need no video driver).

#include "engine/sdl/window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/activity.h"
#include "engine/base/application.h"
#include "engine/base/frame_loop.h"
#include "engine/base/time.h"
#include "engine/input/input.h"
#include "engine/render/draw_list.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/sdl/platform_events.h"
#include "engine/sdl/sdl_renderer.h"

namespace engine {
namespace {

// Keeps each pause value in order and counts quits, so a test can tell one delivery from two.
// Storing only the latest state would hide duplicates.
class LifeRecorder : public Component {
public:
    void OnApplicationPause(bool pause) override { pauses.push_back(pause); }
    void OnApplicationQuit() override { ++quits; }
    std::vector<bool> pauses;
    int quits = 0;
};

// SDL copies the event into its queue, so passing the address of the by-value parameter is enough.
// A return of 1 means queued; 0 means an event filter dropped it. The ASSERT leaves only this
// helper, not the calling test.
void Push(SDL_Event event) {
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

// x and y are in window points, as SDL reports them, and the expected touches are in pixels.
// Passing SDL_TOUCH_MOUSEID as which marks the event as SDL's mouse copy of a finger.
SDL_Event Button(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.x = x;
    event.button.y = y;
    event.button.button = button;
    event.button.which = which;
    return event;
}

SDL_Event Motion(int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    event.motion.which = which;
    return event;
}

// x and y are fractions of the window from 0 to 1, unlike the mouse helpers. The touch device is
// the same for all calls, so fingers differ only by their finger id.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = 5;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// For SDL_WINDOWEVENT_SIZE_CHANGED data1 and data2 are the new width and height in points; the
// other kinds used here leave them at 0.
SDL_Event WindowEvent(Uint8 kind, int data1 = 0, int data2 = 0) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = kind;
    event.window.data1 = data1;
    event.window.data2 = data2;
    return event;
}

SDL_Event Plain(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    return event;
}

// A scene with the platform events and input stages in place, no window, on a 2x display.
class PlatformEventsTest : public ::testing::Test {
protected:
    // Time, Input, Application and Screen hold static state and SDL has one queue per process, so
    // whatever an earlier test left there has to be cleared before the first frame.
    void SetUp() override {
        Time::Reset();
        Input::Reset();
        Application::ResetQuit();
        Screen::SetSize(1080, 1920, 2.0f);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        recorder = &scene.CreateNode("recorder").AddComponent<LifeRecorder>();
        loop.SetStage(StagePoint::PlatformEvents, &events);
        loop.SetStage(StagePoint::InputState, &input);
        // One frame runs on an empty queue, so each test body starts with a loop that is already
        // going.
        loop.StepHeadless();
    }
    // The 2x density has to go back to 1 here, or later tests in the same process would inherit
    // it.
    void TearDown() override {
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        Input::Reset();
        Application::ResetQuit();
        Screen::SetSize(1080, 1920, 1.0f);
    }
    // The touch with that finger id this frame, or null.
    static const Touch* Find(int fingerId) {
        for (const Touch& touch : Input::Touches()) {
            if (touch.fingerId == fingerId) return &touch;
        }
        return nullptr;
    }
    static void ExpectTouch(int fingerId, TouchPhase phase, Vector2 at, const char* what) {
        const Touch* touch = Find(fingerId);
        // Stops before the null pointer is read below when no touch has that id; the what text
        // tells which step of the test failed.
        ASSERT_NE(touch, nullptr) << what;
        EXPECT_EQ(touch->phase, phase) << what;
        EXPECT_FLOAT_EQ(touch->position.x, at.x) << what;
        EXPECT_FLOAT_EQ(touch->position.y, at.y) << what;
    }

    // Members are built in this order: loop takes a reference to scene, and events one to loop, so
    // neither may move above what it uses. The null argument stands in the place of a window.
    Scene scene;
    FrameLoop loop{scene};
    PlatformEvents events{loop, nullptr};
    InputStage input;
    LifeRecorder* recorder = nullptr;
};

TEST_F(PlatformEventsTest, LeftMouseButtonIsTouchZeroInDrawablePixels) {
    Push(Motion(10, 10));  // hovering is no touch
    // A right-button press must not start a touch either, so the count stays 0 after both events.
    Push(Button(SDL_MOUSEBUTTONDOWN, 3, 3, SDL_BUTTON_RIGHT));
    loop.StepHeadless();
    EXPECT_EQ(Input::TouchCount(), 0);

    Push(Button(SDL_MOUSEBUTTONDOWN, 100, 200));
    loop.StepHeadless();
    // Points times the density of 2 give pixels: (100, 200) becomes (200, 400).
    ExpectTouch(0, TouchPhase::Began, {200, 400}, "down");
    Push(Motion(110, 230));
    loop.StepHeadless();
    ExpectTouch(0, TouchPhase::Moved, {220, 460}, "move");
    Push(Button(SDL_MOUSEBUTTONUP, 120, 240));
    loop.StepHeadless();
    // The ended touch carries the release position, 120 * 2 and 240 * 2, not that of the last
    // motion.
    ExpectTouch(0, TouchPhase::Ended, {240, 480}, "up");
    Push(Motion(50, 50));
    loop.StepHeadless();
    EXPECT_EQ(Input::TouchCount(), 0) << "motion after the release is hovering again";
}

TEST_F(PlatformEventsTest, FingersGetIdsFromOneAndTheirMouseCopiesAreIgnored) {
    Push(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f));
    // The copy lies where the finger is: 270 * 2 = 540 and 240 * 2 = 480. Were it accepted, it
    // would show up as touch 0 and raise the count to 3.
    Push(Button(SDL_MOUSEBUTTONDOWN, 270, 240, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    Push(Finger(SDL_FINGERDOWN, 78, 0.1f, 0.9f));
    loop.StepHeadless();
    ASSERT_EQ(Input::TouchCount(), 2);
    // Fractions are scaled by the 1080x1920 screen: 0.5 * 1080 = 540 and 0.25 * 1920 = 480. SDL's
    // ids 77 and 78 become 1 and 2, which leaves 0 to the mouse.
    ExpectTouch(1, TouchPhase::Began, {540, 480}, "first finger");
    ExpectTouch(2, TouchPhase::Began, {108, 1728}, "second finger");

    Push(Finger(SDL_FINGERMOTION, 78, 0.2f, 0.9f));
    Push(Motion(20, 20, SDL_TOUCH_MOUSEID));
    Push(Finger(SDL_FINGERUP, 77, 0.5f, 0.5f));
    loop.StepHeadless();
    ExpectTouch(2, TouchPhase::Moved, {216, 1728}, "second finger moved");
    ExpectTouch(1, TouchPhase::Ended, {540, 960}, "first finger lifted");
    EXPECT_EQ(Find(0), nullptr);

    // An empty frame lets the ended touch drop out and free id 1. Finger 78 is still down and
    // holds 2, so finger 79 gets 1.
    loop.StepHeadless();
    Push(Finger(SDL_FINGERDOWN, 79, 0.0f, 0.0f));
    loop.StepHeadless();
    ExpectTouch(1, TouchPhase::Began, {0, 0}, "a new finger takes the freed id");
}

TEST_F(PlatformEventsTest, PauseAndResumeAreDeliveredOnceEachInTurn) {
    const struct {
        SDL_Event event;
        bool paused;
    } steps[] = {
        {WindowEvent(SDL_WINDOWEVENT_MINIMIZED), true},
        {Plain(SDL_APP_WILLENTERBACKGROUND), true},
        {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), true},
        {WindowEvent(SDL_WINDOWEVENT_RESTORED), false},
        {Plain(SDL_APP_DIDENTERFOREGROUND), false},
        {WindowEvent(SDL_WINDOWEVENT_MAXIMIZED), false},
        {Plain(SDL_APP_WILLENTERBACKGROUND), true},
        {Plain(SDL_APP_DIDENTERFOREGROUND), false},
    };
    // Only a change of state may notify: the first three events give one true, the next three one
    // false, and the last two one each. Eight events therefore leave four entries in the recorder.
    for (const auto& step : steps) {
        Push(step.event);
        loop.StepHeadless();
        EXPECT_EQ(events.IsPaused(), step.paused) << "event type " << step.event.type;
    }
    EXPECT_EQ(recorder->pauses, (std::vector<bool>{true, false, true, false}));
}

TEST_F(PlatformEventsTest, PausingCancelsAHeldTouch) {
    Push(Button(SDL_MOUSEBUTTONDOWN, 10, 10));
    Push(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    loop.StepHeadless();
    // Pause and release fall into the same frame, so the late release must not turn the cancelled
    // touch into an ended one. Touch 0 is the mouse and touch 1 the finger.
    Push(Plain(SDL_APP_WILLENTERBACKGROUND));
    Push(Button(SDL_MOUSEBUTTONUP, 10, 10));  // arrives late, after the cancel
    loop.StepHeadless();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Find(0)->phase, TouchPhase::Canceled);
    EXPECT_EQ(Find(1)->phase, TouchPhase::Canceled);
}

TEST_F(PlatformEventsTest, CloseOrQuitRequestsQuitAndNotifiesOnce) {
    // Two requests in one frame and a third in the next must still add up to a single
    // notification.
    Push(WindowEvent(SDL_WINDOWEVENT_CLOSE));
    Push(Plain(SDL_QUIT));
    loop.StepHeadless();
    Push(Plain(SDL_QUIT));
    loop.StepHeadless();
    EXPECT_TRUE(Application::IsQuitRequested());
    EXPECT_EQ(recorder->quits, 1);
}

TEST_F(PlatformEventsTest, ResizeSetsTheScreenInPixels) {
    // The event is in points: 600 * 2 = 1200 and 800 * 2 = 1600. The density itself stays as SetUp
    // left it.
    Push(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 600, 800));
    loop.StepHeadless();
    EXPECT_EQ(Screen::Width(), 1200);
    EXPECT_EQ(Screen::Height(), 1600);
    EXPECT_FLOAT_EQ(Screen::PixelDensity(), 2.0f);
}

TEST_F(PlatformEventsTest, InputKeepsTheGameAwakeAndHoveringDoesNot) {
    // Reading the flag also clears it, so this first call throws away whatever was set before.
    // Running the stage alone then keeps the rest of the frame out of the result.
    Activity::ConsumeAwake();
    Push(Motion(5, 5));
    events.RunStage();
    EXPECT_FALSE(Activity::ConsumeAwake());
    Push(Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f));
    events.RunStage();
    EXPECT_TRUE(Activity::ConsumeAwake());
}

TEST_F(PlatformEventsTest, WaitingReturnsOnInputButSleepsThroughHovering) {
    EXPECT_FALSE(events.WaitForEvents(0)) << "nothing queued";
    Push(Motion(5, 5));
    EXPECT_FALSE(events.WaitForEvents(0)) << "a hover does not wake the game";
    Push(Button(SDL_MOUSEBUTTONDOWN, 4, 6));
    EXPECT_TRUE(events.WaitForEvents(1000));
    // The wait may already have taken the press off SDL's queue, so the next frame must still see
    // it: (4, 6) becomes (8, 12).
    loop.StepHeadless();
    ExpectTouch(0, TouchPhase::Began, {8, 12}, "handled while waiting");
}

// A real window only where there is a display to show it on.
bool DisplayAvailable(std::string* why) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // These drivers can run without showing anything, so they rule out the test even if DISPLAY is
    // set. The reason is written only when the result is false.
    if (driver && (std::string(driver) == "dummy" || std::string(driver) == "offscreen")) {
        *why = std::string("SDL_VIDEODRIVER is ") + driver;
        return false;
    }
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        *why = "no DISPLAY (run under xvfb-run for the window test)";
        return false;
    }
    return true;
}

TEST(Window, OpensRendersAFrameAndDeliversQuitOnce) {
    std::string why;
    if (!DisplayAvailable(&why)) GTEST_SKIP() << why;
    Time::Reset();
    Application::ResetQuit();
    std::string error;
    std::unique_ptr<Window> window =
        Window::Open(Window::kDefaultWidth, Window::kDefaultHeight, &error);
    ASSERT_NE(window, nullptr) << error;
    EXPECT_EQ(Screen::Width(), window->PixelWidth());
    EXPECT_EQ(Screen::Height(), window->PixelHeight());
    EXPECT_FLOAT_EQ(Screen::PixelDensity(), window->PixelsPerPoint().x);
    // On a high-density display the drawable has more pixels than the points asked for, hence "at
    // least" and not "equal".
    EXPECT_GE(window->PixelWidth(), Window::kDefaultWidth);

    Scene scene;
    FrameLoop loop{scene};
    LifeRecorder& recorder = scene.CreateNode("recorder").AddComponent<LifeRecorder>();
    {
        // Draws through the window's own native renderer, so it must not outlive the window.
        SdlRenderer renderer(window->NativeRenderer());
        DrawList list;
        list.AddRect(0, 0, {10, 10, 50, 50}, Color::FromRgb(0x20C040));
        list.Sort();
        renderer.Render(list, Color::FromRgb(0x102030));
        Bitmap pixels;
        // Pixels are read before Present, since SDL leaves the back buffer undefined after it.
        // Point (0, 0) lies outside the rectangle and shows the clear colour, (30, 30) lies
        // inside; the mask leaves the top byte out of the comparison.
        ASSERT_TRUE(renderer.ReadPixels(pixels, &error)) << error;
        EXPECT_EQ(pixels.width, window->PixelWidth());
        EXPECT_EQ(pixels.At(0, 0) & 0xFFFFFF, 0x102030u);
        EXPECT_EQ(pixels.At(30, 30) & 0xFFFFFF, 0x20C040u);
        renderer.Present();
    }

    PlatformEvents events(loop, window.get());
    loop.SetStage(StagePoint::PlatformEvents, &events);
    // Opening a real window queues events of its own; dropping them leaves only the quit pushed
    // below.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    Push(Plain(SDL_QUIT));
    loop.StepHeadless();
    Push(Plain(SDL_QUIT));
    loop.StepHeadless();
    EXPECT_EQ(recorder.quits, 1);
    EXPECT_TRUE(Application::IsQuitRequested());
    Application::ResetQuit();
}

TEST(Window, SizeOutOfRangeOrNoDisplayIsRefusedWithTheReason) {
    std::string error;
    EXPECT_EQ(Window::Open(0, 960, &error), nullptr);
    EXPECT_NE(error.find("0x960"), std::string::npos) << error;

    // SDL picks its offscreen driver by itself when there is no display; dummy is the one
    // that is always there to try.
    const char* before = std::getenv("SDL_VIDEODRIVER");
    // Copied because setenv may invalidate the pointer getenv returned; afterwards before serves
    // only to tell unset from set.
    const std::string saved = before ? before : "";
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    EXPECT_EQ(Window::Open(540, 960, &error), nullptr);
    // Later tests read this variable too, so it is put back before the message checks, and removed
    // if it was not set at all.
    if (before) {
        setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    } else {
        unsetenv("SDL_VIDEODRIVER");
    }
    EXPECT_NE(error.find("no display"), std::string::npos) << error;
    EXPECT_NE(error.find("dummy"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
