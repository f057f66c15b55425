#pragma once
// Easing curves: each maps progress t in [0, 1] to eased progress, 0 at t = 0 and 1 at t = 1.
// The curves are the classic Penner set; Back overshoots by 1.70158 and Elastic uses a period
// of 0.3 (0.45 for InOutElastic).

#include <cstdint>

namespace engine {

/// Shape of a tween's progress over time.
enum class Ease : std::uint8_t {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    InElastic,
    OutElastic,
    InOutElastic,
};

/// The ease a tween gets when none is set; game code relies on "the default ease" in places.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// Overshoot of the Back curves (about 10% past the end for OutBack).
inline constexpr float kBackOvershoot = 1.70158f;

/// EaseValue for the curves outside the inline fast path.
float EaseValueSlow(Ease ease, float t);

/// Eased progress for `t` (not clamped: values outside [0, 1] extrapolate the formula).
/// The two most used curves are inline: every running tween asks for one every frame.
inline float EaseValue(Ease ease, float t) {
    if (ease == Ease::OutQuad) return -t * (t - 2.0f);
    if (ease == Ease::Linear) return t;
    return EaseValueSlow(ease, t);
}

/// Name of an ease as written in code ("OutBack"), for messages.
const char* EaseName(Ease ease);

}  // namespace engine
