#pragma once
// The one owner of every tween, sequence and delayed call of the process. It is a frame stage
// that the application puts at StagePoint::Tweens, after the components' Update:
//     loop.SetStage(StagePoint::Tweens, &TweenManager::Instance());
// Tween records are pooled and callables live inside them, so once the pool has grown to the
// game's peak, creating, running and finishing tweens allocates nothing.
//
// Timing: a tween made before the stage runs (in Update, say) advances in that same frame, so
// a 0.5 s tween made on frame f completes on frame f + 29 at 60 Hz; one made by a tween
// callback starts advancing on the next frame. Completed tweens are dropped and their handles
// go stale.
//
// Tweening a property of your own (a widget's fill amount, colour, alpha, line width) takes a
// getter and a setter; set the target so the tween stops when the widget goes away, which
// makes capturing a plain pointer to it safe:
//     TweenHandle TweenFillAmount(Image& image, float to, float duration) {
//         return TweenManager::To([&image] { return image.fillAmount; },
//                                 [&image](float value) { image.fillAmount = value; },
//                                 to, duration)
//             .SetTarget(image);
//     }
// The getter is read once, when the tween starts (after its delay); the setter gets every
// intermediate value. Captures must fit kTweenAccessorCapacity (getter, setter) and
// kTweenCallbackCapacity (callbacks) bytes; a bigger one fails to compile.
//
// Sequences are timelines of tweens, waits and callbacks:
//     TweenManager::Sequence()
//         .Append(TweenScale(star, 3.0f, 0.2f).SetEase(Ease::InBack))
//         .Append(TweenMove(star, end, 1.0f).SetEase(Ease::InBack))
//         .Join(TweenScale(star, 1.5f, 0.8f).SetEase(Ease::InExpo))
//         .OnComplete([this] { OnStarArrived(); });
// Callbacks of a sequence run exactly once per pass, in time order (insertion order for equal
// times), in the frame whose time reaches them; a frame that crosses several items runs them
// all in order. On the backward pass of a yoyo loop, inserted callbacks run again as the time
// passes them going back; the tweens inside play backwards without their own callbacks.
// Sequences loop with Restart (tweens inside go back to their start values) or Yoyo;
// Incremental counts as Restart for a sequence. Tweens inside a sequence read their start
// value when the sequence first reaches them, so a second tween of the same property starts
// where the first one ended; endless loops and speed-based durations cannot go inside.
//
// Ids and targets match tweens and sequences created at the top level; a tween inside a
// sequence is controlled through its sequence. Killing or creating tweens from inside any
// callback is safe.

#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/base/color.h"
#include "engine/base/frame_loop.h"
#include "engine/base/vector.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_value.h"

namespace engine {

class Node;
class Component;

class TweenManager final : public FrameStage {
public:
    /// The process-wide manager.
    static TweenManager& Instance();

    /// Advances every tween by this frame's clock (scaled or unscaled per tween).
    void RunStage() override;

    /// Advances every tween by explicit amounts of scaled and unscaled time.
    static void Update(float deltaTime, float unscaledDeltaTime);

    /// Tweens a float from its current value (read by `getter` at start) to `end`.
    template <class Getter, class Setter>
    static TweenHandle To(Getter&& getter, Setter&& setter, float end, float duration) {
        return Typed<float>(std::forward<Getter>(getter), std::forward<Setter>(setter), end,
                            duration);
    }
    /// Tweens a Vector2.
    template <class Getter, class Setter>
    static TweenHandle To(Getter&& getter, Setter&& setter, Vector2 end, float duration) {
        return Typed<Vector2>(std::forward<Getter>(getter), std::forward<Setter>(setter), end,
                              duration);
    }
    /// Tweens a Vector3.
    template <class Getter, class Setter>
    static TweenHandle To(Getter&& getter, Setter&& setter, Vector3 end, float duration) {
        return Typed<Vector3>(std::forward<Getter>(getter), std::forward<Setter>(setter), end,
                              duration);
    }
    /// Tweens all four channels of a Color.
    template <class Getter, class Setter>
    static TweenHandle To(Getter&& getter, Setter&& setter, Color end, float duration) {
        return Typed<Color>(std::forward<Getter>(getter), std::forward<Setter>(setter), end,
                            duration);
    }

    /// Tweens only the alpha of a Color property; the other channels are re-read every frame,
    /// so a colour change made meanwhile is kept.
    template <class Getter, class Setter>
    static TweenHandle ToAlpha(Getter&& getter, Setter&& setter, float endAlpha, float duration) {
        return Create(TweenValueKind::Alpha, false, WrapGetter<Color>(std::forward<Getter>(getter)),
                      WrapSetter<Color>(std::forward<Setter>(setter)),
                      TweenValue{{endAlpha, 0.0f, 0.0f, 0.0f}}, duration);
    }

    /// Shakes a Vector3 property around its start value and returns it there.
    ///
    /// With u = elapsed / duration (after the ease, Linear by default) and
    /// w = sin(2 pi vibrato u), the value is start + punch * (1 - u) * s, where s = w while
    /// w >= 0 (pushed towards start + punch) and s = elasticity * w while w < 0 (swinging
    /// back past the start). So `vibrato` is the number of full oscillations, the swing
    /// decays linearly to nothing at the end, elasticity 0 never passes the start and 1 swings
    /// back as far as it was pushed. Vibrato below 1 counts as 1; elasticity is clamped to
    /// [0, 1].
    template <class Getter, class Setter>
    static TweenHandle Punch(Getter&& getter, Setter&& setter, Vector3 punch, float duration,
                             int vibrato = 10, float elasticity = 1.0f) {
        TweenHandle handle =
            Create(TweenValueKind::Vector3, true, WrapGetter<Vector3>(std::forward<Getter>(getter)),
                   WrapSetter<Vector3>(std::forward<Setter>(setter)),
                   TweenValueTraits<Vector3>::To(punch), duration);
        SetPunchShape(handle, vibrato, elasticity);
        return handle;
    }

    /// An empty sequence, to be filled with Append, Join, Insert and friends.
    static TweenHandle Sequence();
    /// Calls `callback` once after `seconds` of game time (of real time when `unscaled`).
    static TweenHandle DelayedCall(float seconds, TweenCallback callback, bool unscaled = false);

    /// Kills every top-level tween with this id; returns how many.
    static int KillById(std::string_view id, bool complete = false);
    static int KillById(TweenId id, bool complete = false);
    /// Kills every top-level tween whose target is this node or a component on it.
    static int KillByTarget(const Node& node, bool complete = false);
    /// Kills every top-level tween whose target is this component.
    static int KillByTarget(const Component& component, bool complete = false);
    /// Kills every tween.
    static int KillAll(bool complete = false);
    /// Kills one tween (see TweenHandle::Kill).
    static void Kill(TweenHandle handle, bool complete = false);

    /// Pauses or resumes every top-level tween with this id; returns how many.
    static int PauseById(std::string_view id);
    static int PlayById(std::string_view id);
    /// Number of alive top-level tweens with this id.
    static int CountById(std::string_view id);

    /// The tween behind the handle is alive (see TweenHandle::IsActive).
    static bool IsActive(TweenHandle handle);
    /// Alive top-level tweens and sequences (a sequence counts once, whatever it holds).
    static int ActiveCount();

    /// Drops every tween without callbacks and invalidates every handle (tests, fresh runs).
    static void Reset();

private:
    TweenManager() = default;

    template <class T, class Getter>
    static TweenGetter WrapGetter(Getter&& getter) {
        return TweenGetter([get = std::forward<Getter>(getter)]() mutable {
            return TweenValueTraits<T>::To(static_cast<T>(get()));
        });
    }
    template <class T, class Setter>
    static TweenSetter WrapSetter(Setter&& setter) {
        return TweenSetter([set = std::forward<Setter>(setter)](const TweenValue& value) mutable {
            set(TweenValueTraits<T>::From(value));
        });
    }
    template <class T, class Getter, class Setter>
    static TweenHandle Typed(Getter&& getter, Setter&& setter, T end, float duration) {
        return Create(
            TweenValueTraits<T>::kKind, false, WrapGetter<T>(std::forward<Getter>(getter)),
            WrapSetter<T>(std::forward<Setter>(setter)), TweenValueTraits<T>::To(end), duration);
    }

    static TweenHandle Create(TweenValueKind kind, bool punch, TweenGetter getter,
                              TweenSetter setter, TweenValue end, float duration);
    static void SetPunchShape(TweenHandle handle, int vibrato, float elasticity);
};

}  // namespace engine
