#pragma once
// How much the game moves: the one place that says what the player's reduced-motion switch
// takes away. With it on, nothing punches, hops, wobbles, bounces or overshoots, no confetti
// is thrown, no light spins or blinks, and new balls fall in quicker. What carries meaning
// (a ball flying to its counter, a screen fading in) still plays, with a plain curve.
// Every effect asks at each use, so a flip of the switch acts on the next one at once.

#include "engine/tween/ease.h"

namespace linkfall {

/// The motion rule (static only).
class Motion {
public:
    Motion() = delete;

    /// Share of a fall's time (the refill's slide and the wait for it) kept under reduced
    /// motion.
    static constexpr float kFallShare = 0.5f;

    /// The player's reduced-motion switch, as the record holds it now.
    static bool IsReduced();
    /// Whether flourishes play: punches, attention hops and wobbles, pulses, spinning or
    /// blinking lights, confetti. False under reduced motion.
    static bool Flourishes();
    /// `ease` as it is, or under reduced motion a curve that overshoots or bounces (Back,
    /// Bounce, Elastic) turned into the plain one of the same direction (OutBack to OutQuad).
    static engine::Ease Curve(engine::Ease ease);
    /// Seconds of a fall: `seconds`, or kFallShare of it under reduced motion.
    static float Fall(float seconds);

    /// The plain counterpart of an overshooting or bouncing curve; any other curve as it is.
    static engine::Ease Plain(engine::Ease ease);
};

}  // namespace linkfall
