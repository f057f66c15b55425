/*
 * Runs one frame by calling plugged-in stages and scene passes in a fixed order between
 * Time::BeginFrame and Time::EndFrame. Time too short for a whole fixed step waits in
 * m_FixedAccumulator for the next frame.
 */
#include "engine/base/frame_loop.h"

#include "engine/base/time.h"
#include "engine/scene/scene.h"

namespace engine {

void FrameLoop::SetStage(StagePoint point, FrameStage* stage) {
    m_Stages[static_cast<std::size_t>(point)] = stage;
}

void FrameLoop::RunStage(StagePoint point) {
    if (FrameStage* stage = m_Stages[static_cast<std::size_t>(point)]) stage->RunStage();
}

void FrameLoop::Step(float unscaledSeconds) {
    Time::BeginFrame(unscaledSeconds);
    RunStage(StagePoint::PlatformEvents);
    RunStage(StagePoint::InputState);
    RunStage(StagePoint::PointerEvents);
    RunStage(StagePoint::Devices);

    m_FixedAccumulator += Time::DeltaTime();
    const float fixedStep = Time::FixedDeltaTime();
    int steps = 0;
    while (m_FixedAccumulator >= fixedStep && steps < kMaxFixedStepsPerFrame) {
        m_Scene.RunFixedUpdate(fixedStep);
        m_FixedAccumulator -= fixedStep;
        ++steps;
    }
    // Reaching the cap drops the remaining time: with a delta of 0.5 s and a step of 0.02 s, 8
    // steps use 0.16 s and the other 0.34 s is forgotten.
    if (steps == kMaxFixedStepsPerFrame) m_FixedAccumulator = 0.0f;

    m_Scene.RunUpdate(Time::DeltaTime());
    RunStage(StagePoint::Tweens);
    m_Scene.RunLateUpdate(Time::DeltaTime());
    m_Scene.FlushDestroyed();
    RunStage(StagePoint::Render);
    Time::EndFrame();
}

void FrameLoop::StepHeadless() {
    Step(Time::kHeadlessStep);
}

void FrameLoop::NotifyPause(bool pause) {
    m_Scene.SendApplicationPause(pause);
    m_Scene.FlushDestroyed();
}

void FrameLoop::NotifyQuit() {
    if (m_QuitDelivered) return;
    // Set before delivery, so a component that calls NotifyQuit from its own handler does not
    // start a second round.
    m_QuitDelivered = true;
    m_Scene.SendApplicationQuit();
}

}  // namespace engine
