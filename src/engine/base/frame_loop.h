#pragma once
// One frame of the engine, always in this order:
//   platform events -> input state -> pointer events -> fixed steps -> Update (tree order)
//   -> tweens and timed sequences -> LateUpdate -> deferred destroys -> render.
// Subsystems that are not built into the scene plug into their place as stages.

#include <array>
#include <cstddef>

namespace engine {

class Scene;

/// A subsystem run at one fixed place of the frame.
class FrameStage {
public:
    virtual ~FrameStage() = default;
    /// Runs once per frame; the clock of the frame is readable through Time.
    virtual void RunStage() = 0;
};

enum class StagePoint : std::size_t {
    PlatformEvents,
    InputState,
    PointerEvents,
    /// Stand-ins of outside SDKs hand over what fell due, before the frame's updates drain it.
    Devices,
    Tweens,
    Render,
    Count,
};

class FrameLoop {
public:
    /// Most fixed steps run in one frame, so a long stall does not snowball.
    static constexpr int kMaxFixedStepsPerFrame = 8;

    explicit FrameLoop(Scene& scene) : m_Scene(scene) {}

    /// Puts a stage at its place (null removes it). The loop does not own it.
    void SetStage(StagePoint point, FrameStage* stage);

    /// Runs one frame lasting `unscaledSeconds` of real time.
    void Step(float unscaledSeconds);
    /// Runs one headless frame of exactly 1/60 s.
    void StepHeadless();

    /// Application pause (true) or resume (false), delivered to active components.
    void NotifyPause(bool pause);
    /// Application quit, delivered once.
    void NotifyQuit();
    bool HasQuit() const { return m_QuitDelivered; }

    Scene& GetScene() const { return m_Scene; }

private:
    void RunStage(StagePoint point);

    Scene& m_Scene;
    std::array<FrameStage*, static_cast<std::size_t>(StagePoint::Count)> m_Stages{};
    float m_FixedAccumulator = 0.0f;
    bool m_QuitDelivered = false;
};

}  // namespace engine
