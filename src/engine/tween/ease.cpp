/*
 * Maps a progress t from 0 to 1 onto an eased value for the chosen curve, and gives each curve its
 * name. Every curve starts at 0 and ends at 1, up to rounding, though the back and elastic ones
 * leave that range in between. EaseValueSlow() computes the simple curves inline and passes bounce
 * and elastic to the helpers, while in-out curves join two halves that meet at 0.5. Nothing is
 * stored between calls.
 */
#include "engine/tween/ease.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kElasticPeriod = 0.3f;

// Four arcs of one parabola, each shifted in time and raised so that it meets its neighbours at 1.
// Since 2.75 squared is 7.5625, the first arc reaches 1 at t = 1/2.75. The second has its low
// point of 0.75 at 1.5/2.75 and is back at 1 by 2/2.75, as 7.5625 * (0.5/2.75)^2 = 0.25.
float OutBounce(float t) {
    constexpr float k = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return k * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return k * t * t + 0.984375f;
}

// The out curve turned around in both time and value: InBounce(0.9) is 1 - OutBounce(0.1), about
// 0.924.
float InBounce(float t) {
    return 1.0f - OutBounce(1.0f - t);
}

float InElastic(float t, float period) {
    // The ends are returned directly because the decay never reaches zero: at t = 0 the formula
    // with a period of 0.3 would give about -0.0005.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    const float s = period / 4.0f;
    t -= 1.0f;
    return -(std::exp2(10.0f * t) * std::sin((t - s) * (2.0f * kPi) / period));
}

float OutElastic(float t, float period) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    // A quarter period of shift makes the sine start at -1, so the curve begins at -1 + 1 = 0.
    // With a period of 0.3 it peaks near t = 0.15 at about 1.35 before settling.
    const float s = period / 4.0f;
    return std::exp2(-10.0f * t) * std::sin((t - s) * (2.0f * kPi) / period) + 1.0f;
}

}  // namespace

float EaseValueSlow(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return -t * (t - 2.0f);
        case Ease::InOutQuad:
            if (t < 0.5f) return 2.0f * t * t;
            // Rescales the second half to 0..1: t = 0.75 becomes 0.5 and yields 0.875. At t = 0.5
            // both formulas give 0.5, so there is no jump.
            t = 2.0f * t - 1.0f;
            return -0.5f * (t * (t - 2.0f) - 1.0f);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            t -= 1.0f;
            return t * t * t + 1.0f;
        case Ease::InOutCubic:
            if (t < 0.5f) return 4.0f * t * t * t;
            // The second half runs from -1 to 0 here, so the cube rises to meet 1: t = 0.75
            // becomes -0.5 and yields 0.9375.
            t = 2.0f * t - 2.0f;
            return 0.5f * t * t * t + 1.0f;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1.0f);
        case Ease::InExpo:
            // 2^-10 is about 0.001 and not 0, so the start is pinned. OutExpo pins its end for the
            // same reason, and InOutExpo both.
            return t <= 0.0f ? 0.0f : std::exp2(10.0f * (t - 1.0f));
        case Ease::OutExpo:
            return t >= 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t);
        case Ease::InOutExpo:
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            if (t < 0.5f) return 0.5f * std::exp2(10.0f * (2.0f * t - 1.0f));
            return 0.5f * (2.0f - std::exp2(-10.0f * (2.0f * t - 1.0f)));
        case Ease::InBack:
            return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot);
        case Ease::OutBack:
            t -= 1.0f;
            return t * t * ((kBackOvershoot + 1.0f) * t + kBackOvershoot) + 1.0f;
        case Ease::InOutBack: {
            // The in-out form uses a larger overshoot, as each half covers only half the distance.
            // With t doubled, the halves meet at 1 with the value 0.5.
            constexpr float s = kBackOvershoot * 1.525f;
            t *= 2.0f;
            if (t < 1.0f) return 0.5f * (t * t * ((s + 1.0f) * t - s));
            t -= 2.0f;
            return 0.5f * (t * t * ((s + 1.0f) * t + s) + 2.0f);
        }
        case Ease::InBounce:
            return InBounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            if (t < 0.5f) return 0.5f * InBounce(2.0f * t);
            return 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
        case Ease::InElastic:
            return InElastic(t, kElasticPeriod);
        case Ease::OutElastic:
            return OutElastic(t, kElasticPeriod);
        case Ease::InOutElastic: {
            // The in-out curve stretches the period by 1.5 and runs each half at double speed.
            constexpr float period = kElasticPeriod * 1.5f;
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            const float s = period / 4.0f;
            // Progress now runs from -1 to 1 around the midpoint, where the wave is -1 and both
            // branches give 0.5.
            t = 2.0f * t - 1.0f;
            const float wave = std::sin((t - s) * (2.0f * kPi) / period);
            if (t < 0.0f) return -0.5f * std::exp2(10.0f * t) * wave;
            return 0.5f * std::exp2(-10.0f * t) * wave + 1.0f;
        }
    }
    // Reached only for a value that is no enumerator, which then behaves like Linear. Without a
    // default case, compilers can warn when a new curve is not handled.
    return t;
}

// The names are string literals, so the pointer stays valid for the whole run and must not be
// freed.
const char* EaseName(Ease ease) {
    switch (ease) {
        case Ease::Linear:
            return "Linear";
        case Ease::InQuad:
            return "InQuad";
        case Ease::OutQuad:
            return "OutQuad";
        case Ease::InOutQuad:
            return "InOutQuad";
        case Ease::InCubic:
            return "InCubic";
        case Ease::OutCubic:
            return "OutCubic";
        case Ease::InOutCubic:
            return "InOutCubic";
        case Ease::InSine:
            return "InSine";
        case Ease::OutSine:
            return "OutSine";
        case Ease::InOutSine:
            return "InOutSine";
        case Ease::InExpo:
            return "InExpo";
        case Ease::OutExpo:
            return "OutExpo";
        case Ease::InOutExpo:
            return "InOutExpo";
        case Ease::InBack:
            return "InBack";
        case Ease::OutBack:
            return "OutBack";
        case Ease::InOutBack:
            return "InOutBack";
        case Ease::InBounce:
            return "InBounce";
        case Ease::OutBounce:
            return "OutBounce";
        case Ease::InOutBounce:
            return "InOutBounce";
        case Ease::InElastic:
            return "InElastic";
        case Ease::OutElastic:
            return "OutElastic";
        case Ease::InOutElastic:
            return "InOutElastic";
    }
    return "Unknown";
}

}  // namespace engine
