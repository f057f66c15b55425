/*
 * Runs the rocket as one sequence aimed at its own node: a pop, four simultaneous part flights, a
 * removal callback partway and a release at the end. StartEffect first puts back whatever the
 * previous use of the pooled instance left changed, and shows the node only after that.
 */
#include "board/effects/effect_rocket.h"

#include <algorithm>
#include <utility>

#include "board/effects/effect_placement.h"
#include "engine/scene/node.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tween_shortcuts.h"
#include "frame/motion.h"

namespace linkfall {
namespace {

void ResetPart(engine::Node* part, engine::Vector3 start) {
    if (part == nullptr) return;
    // An old tween left running would keep moving the part away from its start.
    engine::TweenManager::KillByTarget(*part);
    part->localPosition = start;
}

}  // namespace

float EffectRocket::Lifetime() const {
    // With the default values the flight takes 10 / 25 = 0.4 s, so the lifetime is max(0.3 + 0.4,
    // 0.5) = 0.7 s. A speed of zero or less counts as no flight time and leaves 0.5 s.
    const float flight = flightSpeed > 0.0f ? flightDistance / flightSpeed : 0.0f;
    return std::max(kLaunchTime + flight, kRemovalTime);
}

void EffectRocket::StartEffect(engine::Vector3 start, std::function<void()> isRun) {
    m_IsRun = std::move(isRun);
    engine::Node& node = GetNode();
    engine::TweenManager::KillByTarget(node);
    node.localScale = engine::Vector3::Zero();
    PlaceAt(node, start);
    // The parts are pictures facing the camera and fly in the screen plane, so the rocket
    // is not tilted.
    node.localRotation = engine::Vector3::Zero();
    ResetPart(rocketTop, startTop);
    ResetPart(rocketRight, startRight);
    ResetPart(rocketBottom, startBottom);
    ResetPart(rocketLeft, startLeft);
    node.SetActive(true);

    // Tweens inside a sequence take fixed durations, so the parts' speed becomes one.
    const float flight = flightSpeed > 0.0f ? flightDistance / flightSpeed : 0.0f;
    const float d = flightDistance;
    engine::TweenHandle sequence = engine::TweenManager::Sequence();
    sequence.Append(
        engine::TweenScale(node, 1.0f, kPopTime).SetEase(Motion::Curve(engine::Ease::OutBack)));
    auto fly = [&](engine::Node* part, engine::Vector3 to) {
        if (part == nullptr) return;
        // Insert uses an absolute time, so the four parts leave together at 0.3 s, 0.1 s after the
        // pop ends.
        sequence.Insert(kLaunchTime,
                        engine::TweenLocalMove(*part, to, flight).SetEase(engine::Ease::Linear));
    };
    fly(rocketTop, startTop + engine::Vector3{0.0f, d, 0.0f});
    fly(rocketRight, startRight + engine::Vector3{d, 0.0f, 0.0f});
    fly(rocketBottom, startBottom + engine::Vector3{0.0f, -d, 0.0f});
    fly(rocketLeft, startLeft + engine::Vector3{-d, 0.0f, 0.0f});
    sequence.InsertCallback(kRemovalTime, [this] { OnRemoval(); });
    sequence.SetTarget(node).OnComplete([this] { ReleaseSelf(); });
}

void EffectRocket::OnRemoval() {
    // The callback is moved out and the member cleared before the call, so it cannot run twice and
    // may itself set a new one.
    std::function<void()> isRun = std::move(m_IsRun);
    m_IsRun = nullptr;
    if (isRun) isRun();
}

}  // namespace linkfall
