#pragma once
// The game clock. One process-wide clock, advanced once per frame by the frame loop:
// scaled game time (the time scale applies), unscaled real time, frame count and the
// target frame rate. Headless runs advance it by exactly 1/60 s per frame.

namespace engine {

class Time {
public:
    /// The fixed step of a headless frame.
    static constexpr float kHeadlessStep = 1.0f / 60.0f;

    /// Scaled seconds of the current frame (unscaled delta times the time scale).
    static float DeltaTime();
    /// Real seconds of the current frame, not affected by the time scale.
    static float UnscaledDeltaTime();
    /// Scaled seconds since start.
    static double GameTime();
    /// Real seconds since start.
    static double UnscaledTime();
    /// Frames completed since start; 0 during the first frame.
    static int FrameCount();

    /// Multiplier of game time; 0 freezes it. Negative values are treated as 0.
    static float TimeScale();
    static void SetTimeScale(float scale);

    /// Length of one fixed step in seconds (default 0.02).
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);

    /// Frames per second the loop aims at (default 60).
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);

    /// Starts a new frame lasting `unscaledSeconds` of real time.
    static void BeginFrame(float unscaledSeconds);
    /// Marks the current frame as completed.
    static void EndFrame();
    /// Back to the state at start-up (for a fresh run or a test).
    static void Reset();
};

}  // namespace engine
