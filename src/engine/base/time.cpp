/*
 * Keeps the clock in one file-wide struct that the getters read directly. BeginFrame sets both
 * deltas and adds them to the running totals; EndFrame then counts the frame, so the two belong in
 * pairs. Nothing here locks.
 */
#include "engine/base/time.h"

#include <algorithm>

namespace engine {
namespace {

struct Clock {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    // The totals are doubles because a float total would lose small frame steps as it grows.
    double gameTime = 0.0;
    double unscaledTime = 0.0;
    int frameCount = 0;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    int targetFrameRate = 60;
};

Clock s_Clock;

}  // namespace

float Time::DeltaTime() {
    return s_Clock.deltaTime;
}
float Time::UnscaledDeltaTime() {
    return s_Clock.unscaledDeltaTime;
}
double Time::GameTime() {
    return s_Clock.gameTime;
}
double Time::UnscaledTime() {
    return s_Clock.unscaledTime;
}
int Time::FrameCount() {
    return s_Clock.frameCount;
}
float Time::TimeScale() {
    return s_Clock.timeScale;
}
void Time::SetTimeScale(float scale) {
    // With zero as the first argument, std::max also turns NaN into 0.
    s_Clock.timeScale = std::max(0.0f, scale);
}
float Time::FixedDeltaTime() {
    return s_Clock.fixedDeltaTime;
}

void Time::SetFixedDeltaTime(float seconds) {
    // A zero or negative step would make the fixed-step loop spin forever.
    s_Clock.fixedDeltaTime = std::max(0.001f, seconds);
}

int Time::TargetFrameRate() {
    return s_Clock.targetFrameRate;
}
void Time::SetTargetFrameRate(int fps) {
    s_Clock.targetFrameRate = fps;
}

void Time::BeginFrame(float unscaledSeconds) {
    s_Clock.unscaledDeltaTime = std::max(0.0f, unscaledSeconds);
    // A frame of 0.02 s at scale 0.5 gives 0.01 s of game time. A scale set later in the frame
    // counts from the next BeginFrame.
    s_Clock.deltaTime = s_Clock.unscaledDeltaTime * s_Clock.timeScale;
    s_Clock.unscaledTime += s_Clock.unscaledDeltaTime;
    s_Clock.gameTime += s_Clock.deltaTime;
}

void Time::EndFrame() {
    ++s_Clock.frameCount;
}

void Time::Reset() {
    // The time scale, fixed step and target frame rate go back to their defaults too.
    s_Clock = Clock{};
}

}  // namespace engine
