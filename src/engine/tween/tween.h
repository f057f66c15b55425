#pragma once
// The handle through which game code configures and controls one tween, sequence or delayed
// call. A handle is an index and a generation: once its tween has finished or was killed the
// generation no longer matches, every call on it does nothing and IsActive() is false, so a
// handle may be kept and used long after its tween is gone.
//
// Settings are chained on the handle the tween was created with:
//     TweenHandle pulse = TweenScale(button, 0.95f, 0.5f)
//                             .SetLoops(-1, LoopType::Yoyo)
//                             .SetEase(Ease::InOutSine)
//                             .SetId("SKILL_PULSE");
// Timing settings (delay, loops, speed-based, relative, From) take effect when set before
// the tween starts, that is in the frame it was created; callbacks and ease may change any
// time.

#include <cstdint>
#include <string_view>

#include "engine/base/inplace_function.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_id.h"
#include "engine/tween/tween_value.h"

namespace engine {

class Node;
class Component;

/// What a tween does when one loop ends and another follows.
enum class LoopType : std::uint8_t {
    Restart,      ///< jump back to the start value and play again
    Yoyo,         ///< play backwards to the start, then forwards again, and so on
    Incremental,  ///< continue from the end: each loop adds the change once more
};

/// A callback a tween runs (start, update, loop end, completion, sequence callbacks).
using TweenCallback = InplaceFunction<void(), kTweenCallbackCapacity>;

/// Reference to a tween that survives the tween: stale handles are detected, never followed.
struct TweenHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  ///< 0 is never a live generation: the default handle is empty

    friend bool operator==(TweenHandle, TweenHandle) = default;

    /// The tween is alive: waiting out its delay, playing or paused.
    bool IsActive() const;
    /// Alive and not paused.
    bool IsPlaying() const;
    /// Seconds played since the delay ended, over all loops (0 for a stale handle).
    float Elapsed() const;
    /// Length of one loop, or of all loops when asked (-1 for endless loops); 0 when stale.
    /// A speed-based tween reports its speed until it starts and knows its distance.
    float Duration(bool includeLoops = false) const;

    /// Curve of the progress (tweens; ignored on sequences). Default: kDefaultEase.
    TweenHandle SetEase(Ease ease) const;
    /// Seconds to wait before starting; inside a sequence it shifts the tween's place.
    TweenHandle SetDelay(float seconds) const;
    /// Number of loops (-1: forever; 0 counts as 1) and how each loop follows the last.
    TweenHandle SetLoops(int loops, LoopType type = LoopType::Restart) const;
    /// Tags the tween so KillById and friends find it.
    TweenHandle SetId(std::string_view id) const;
    TweenHandle SetId(TweenId id) const;
    /// The node the tween works on: when it is destroyed the tween stops quietly, without
    /// calling its setter or callbacks. Node helpers set this themselves.
    TweenHandle SetTarget(const Node& node) const;
    /// As above for a component (a widget): the tween stops when the component goes away.
    TweenHandle SetTarget(const Component& component) const;
    /// Treat the duration given at creation as a speed in units per second:
    /// duration = distance from start to end / speed, worked out when the tween starts.
    TweenHandle SetSpeedBased(bool speedBased = true) const;
    /// The end value given at creation is an offset from the start value.
    TweenHandle SetRelative(bool relative = true) const;
    /// Play from the given end value to the current one; the given value is applied at once.
    TweenHandle From() const;
    /// Run on unscaled real time (true) instead of the scaled game clock (false, default).
    TweenHandle SetUpdate(bool unscaledTime) const;
    /// Own speed multiplier on top of the clock (1 = normal, 5 = five times faster).
    TweenHandle SetTimeScale(float scale) const;

    /// Runs once when the tween first starts playing (after its delay).
    TweenHandle OnStart(TweenCallback callback) const;
    /// Runs every frame the tween moves, after the new value was applied.
    TweenHandle OnUpdate(TweenCallback callback) const;
    /// Runs at the end of each loop, the last one included.
    TweenHandle OnStepComplete(TweenCallback callback) const;
    /// Runs once when the last loop ends, or when the tween is completed by a kill.
    TweenHandle OnComplete(TweenCallback callback) const;

    /// Sequences: adds a tween (or sequence) after everything added so far. The tween must
    /// be fresh (created this frame, not yet playing) and belongs to the sequence afterwards.
    TweenHandle Append(TweenHandle tween) const;
    /// Sequences: adds a tween at the start time of the item added last.
    TweenHandle Join(TweenHandle tween) const;
    /// Sequences: adds a tween at a time from the sequence's start.
    TweenHandle Insert(float atTime, TweenHandle tween) const;
    /// Sequences: adds a wait after everything added so far.
    TweenHandle AppendInterval(float seconds) const;
    /// Sequences: moves everything added so far later by a wait at the start.
    TweenHandle PrependInterval(float seconds) const;
    /// Sequences: adds a callback after everything added so far.
    TweenHandle AppendCallback(TweenCallback callback) const;
    /// Sequences: adds a callback at a time from the sequence's start.
    TweenHandle InsertCallback(float atTime, TweenCallback callback) const;

    /// Stops advancing (the tween stays alive).
    void Pause() const;
    /// Resumes advancing.
    void Play() const;
    /// Ends the tween; with `complete` it first jumps to its end value and runs OnComplete
    /// (for endless loops: the end of the current loop).
    void Kill(bool complete = false) const;
    /// Same as Kill(true).
    void Complete() const { Kill(true); }
};

}  // namespace engine
