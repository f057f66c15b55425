/*
 * Steps a headless frame loop by hand and checks what tweens leave in variables, nodes and
 * components after an exact number of frames. A test starts tweens through TweenManager::To or a
 * shortcut, advances the loop, then compares values, callback records and the manager's active
 * count. Durations are turned into frames at 60 to the second, so a 0.5 s tween ends on its 30th
 * step, which is frame 29 when counting from zero. The manager, the clock and the log are reached
 * through static calls, so what a test sets there is shared state and not part of one tween.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/frame_loop.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tween_shortcuts.h"
#include "support/tween_loop_test.h"

namespace engine {
namespace {

constexpr float kFrame = Time::kHeadlessStep;

// A headless loop at 1/60 s with the tween stage in place; every test starts from no tweens.
class TweenTest : public linkfall::testing::TweenLoopTest {
protected:
    // Both lambdas copy a pointer to the caller's float and so do not depend on this function's
    // own locals. The float has to stay at the same address for as long as the tween may still
    // run.
    TweenHandle FloatTween(float& value, float to, float duration) {
        float* p = &value;
        return TweenManager::To([p] { return *p; }, [p](float v) { *p = v; }, to, duration);
    }
};

using Tween = TweenTest;

TEST_F(Tween, FloatFollowsItsEaseEveryFrameAndCompletesOnItsLastFrame) {
    for (Ease ease :
         {Ease::Linear, Ease::OutQuad, Ease::InBack, Ease::OutBounce, Ease::InOutExpo}) {
        // Dropping the previous ease's tweens keeps the active count at the end of the pass about
        // this one tween.
        TweenManager::Reset();
        float value = 2.0f;
        int completedOnFrame = -1;
        FloatTween(value, 5.0f, 0.5f).SetEase(ease).OnComplete([&] {
            completedOnFrame = Time::FrameCount();
        });
        // The number is read before the first step and still holds during that step, so the 30th
        // step runs as first + 29.
        const int first = Time::FrameCount();
        for (int frame = 0; frame < 30; ++frame) {
            loop.StepHeadless();
            // Elapsed time counts the step just taken: after frame index 14 it is 15/60 s, and
            // divided by 0.5 that gives t = 0.5. The clamp keeps rounding on the last step from
            // asking the ease for a time beyond 1.
            const float t = std::min(1.0f, (frame + 1) * kFrame / 0.5f);
            EXPECT_NEAR(value, 2.0f + 3.0f * EaseValue(ease, t), 1e-4f)
                << EaseName(ease) << " after frame " << frame;
        }
        EXPECT_EQ(value, 5.0f) << EaseName(ease);
        EXPECT_EQ(completedOnFrame, first + 29) << EaseName(ease);
        EXPECT_EQ(TweenManager::ActiveCount(), 0) << EaseName(ease);
    }
}

TEST_F(Tween, DefaultEaseIsOutQuad) {
    float value = 0.0f;
    FloatTween(value, 1.0f, 1.0f);
    Frames(30);
    // Thirty frames are half of the 1 s duration. OutQuad gives 0.75 there while a linear ease
    // would give 0.5, so the check can tell the two apart.
    EXPECT_NEAR(value, EaseValue(Ease::OutQuad, 0.5f), 1e-4f);
}

TEST_F(Tween, StartValueIsReadWhenTheDelayEnds) {
    float value = 0.0f;
    // The 0.25 s delay takes 15 frames and the tween 30 more. Had the start been read at creation,
    // the halfway value below would be 5 and not 4 + 6 * 0.5 = 7.
    FloatTween(value, 10.0f, 0.5f).SetDelay(0.25f).SetEase(Ease::Linear);
    Frames(10);
    EXPECT_EQ(value, 0.0f);
    value = 4.0f;  // changed during the delay: the tween starts from here
    Frames(5);     // the delay ends on frame 14, exactly, so no time is left over
    EXPECT_NEAR(value, 4.0f, 1e-4f);
    Frames(15);
    EXPECT_NEAR(value, 4.0f + 6.0f * 0.5f, 1e-3f);
    Frames(15);
    EXPECT_EQ(value, 10.0f);
}

TEST_F(Tween, EveryValueTypeReachesItsEnd) {
    Vector2 v2{1.0f, 1.0f};
    Vector3 v3{0.0f, 0.0f, 0.0f};
    Color color = Color::White();
    TweenManager::To([&] { return v2; }, [&](Vector2 v) { v2 = v; }, Vector2{3.0f, -1.0f}, 0.2f);
    TweenManager::To([&] { return v3; }, [&](Vector3 v) { v3 = v; }, Vector3{1.0f, 2.0f, 3.0f},
                     0.2f);
    TweenManager::To([&] { return color; }, [&](Color c) { color = c; }, Color::Clear(), 0.2f)
        .SetEase(Ease::Linear);
    // Six frames are 0.1 s, half of each tween. The colour is the one checked here because its
    // linear ease makes the midpoint a plain 0.5; the vectors keep the default ease and are
    // compared at the end.
    Frames(6);
    EXPECT_NEAR(color.r, 0.5f, 1e-4f);
    EXPECT_NEAR(color.a, 0.5f, 1e-4f);
    Frames(6);
    EXPECT_EQ(v2, (Vector2{3.0f, -1.0f}));
    EXPECT_EQ(v3, (Vector3{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(color, Color::Clear());
}

TEST_F(Tween, AlphaTweenKeepsColourChangesMadeMeanwhile) {
    Color color{1.0f, 1.0f, 1.0f, 0.0f};
    // The getter and setter pass a whole colour, yet the tween may change nothing but alpha. It
    // has to take the other channels from the current colour each time it writes, or the red set
    // to 0 halfway through would come back.
    TweenManager::ToAlpha([&] { return color; }, [&](Color c) { color = c; }, 0.9f, 0.3f)
        .SetEase(Ease::Linear);
    Frames(9);
    EXPECT_NEAR(color.a, 0.45f, 1e-4f);
    color.r = 0.0f;
    Frames(9);
    EXPECT_EQ(color.r, 0.0f);
    EXPECT_NEAR(color.a, 0.9f, 1e-6f);
}

TEST_F(Tween, RelativeEndIsAnOffsetFromTheStart) {
    float value = 2.0f;
    // The given 3 is added to the starting 2, so the end is 5.
    FloatTween(value, 3.0f, 0.1f).SetRelative();
    Frames(6);
    EXPECT_EQ(value, 5.0f);
}

TEST_F(Tween, FromAppliesTheGivenValueAtOnceAndPlaysBackToTheCurrent) {
    float value = 1.0f;
    // From swaps the roles of the two values: 10 becomes the start and the current 1 becomes the
    // end. The start is written during this call, without waiting for the delay, so the value
    // stays at 10 for the 30 delay frames and then plays down to 1 over the next 30.
    FloatTween(value, 10.0f, 0.5f).SetDelay(0.5f).From();
    EXPECT_EQ(value, 10.0f);
    Frames(30);
    EXPECT_NEAR(value, 10.0f, 1e-4f);
    Frames(30);
    EXPECT_EQ(value, 1.0f);
}

TEST_F(Tween, SpeedBasedDurationIsDistanceOverSpeed) {
    Node& node = scene.CreateNode("ball");
    int completedOnFrame = -1;
    // With SetSpeedBased the last argument is read as units per second. The distance from the
    // origin to (3, 4, 0) is 5, so the duration is 5 / 10 = 0.5 s, or 30 frames.
    TweenHandle move = TweenMove(node, Vector3{3.0f, 4.0f, 0.0f}, 10.0f)  // 5 units at 10/s
                           .SetSpeedBased()
                           .OnComplete([&] { completedOnFrame = Time::FrameCount(); });
    Frames(1);
    EXPECT_FLOAT_EQ(move.Duration(), 0.5f);
    Frames(29);
    EXPECT_EQ(completedOnFrame, 29);
    EXPECT_EQ(node.Position(), (Vector3{3.0f, 4.0f, 0.0f}));
}

TEST_F(Tween, UnscaledTimeIgnoresTheTimeScale) {
    // A scale of 0 stops scaled time while frames go on. The two entries that pass true run on
    // unscaled time and finish in 30 frames.
    Time::SetTimeScale(0.0f);
    float scaled = 0.0f;
    float unscaled = 0.0f;
    bool called = false;
    FloatTween(scaled, 1.0f, 0.5f);
    FloatTween(unscaled, 1.0f, 0.5f).SetUpdate(true);
    TweenManager::DelayedCall(
        0.5f, [&] { called = true; }, true);
    Frames(30);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_EQ(unscaled, 1.0f);
    EXPECT_TRUE(called);

    // Nothing has been used up of the scaled tween, so its full 0.5 s is still to come. At double
    // speed that takes 15 frames.
    Time::SetTimeScale(2.0f);
    Frames(15);
    EXPECT_EQ(scaled, 1.0f);
}

TEST_F(Tween, OwnTimeScaleSpeedsTheTweenUp) {
    float value = 0.0f;
    // Each frame counts as 5/60 s for this tween, so 12 frames cover its whole second.
    TweenHandle tween = FloatTween(value, 1.0f, 1.0f).SetTimeScale(5.0f);
    Frames(12);
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(Tween, CallbacksRunInStartUpdateStepCompleteOrder) {
    float value = 0.0f;
    std::vector<std::string> calls;
    // Two frames long, so the update callback runs twice, and on the last frame it comes before
    // the step and complete callbacks. The loop then runs two frames more to show that a finished
    // tween calls nothing again.
    FloatTween(value, 1.0f, 2 * kFrame)
        .OnStart([&] { calls.push_back("start"); })
        .OnUpdate([&] { calls.push_back("update"); })
        .OnStepComplete([&] { calls.push_back("step"); })
        .OnComplete([&] { calls.push_back("complete"); });
    Frames(4);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "update", "update", "step", "complete"}));
}

TEST_F(Tween, PauseHoldsTheValueAndPlayResumes) {
    float value = 0.0f;
    TweenHandle tween = FloatTween(value, 1.0f, 0.5f).SetEase(Ease::Linear);
    Frames(15);
    tween.Pause();
    const float held = value;
    Frames(30);
    EXPECT_EQ(value, held);
    // A paused tween still belongs to the manager: it is active but not playing. Time spent paused
    // does not count, so the second half still needs its full 15 frames after Play.
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FALSE(tween.IsPlaying());
    tween.Play();
    Frames(15);
    EXPECT_EQ(value, 1.0f);
}

TEST_F(Tween, DelayedCallRunsOnceOnTheFrameItsTimeIsReached) {
    std::vector<int> frames;
    // A quarter of a second is 15 steps, numbered 0 to 14. Sixty frames are run, four times the
    // wait, so a repeating call would show up as extra entries.
    TweenManager::DelayedCall(0.25f, [&] { frames.push_back(Time::FrameCount()); });
    Frames(60);
    EXPECT_EQ(frames, std::vector<int>{14});
}

TEST_F(Tween, NodeHelpersDriveTheirTransformChannel) {
    Node& parent = scene.CreateNode("parent");
    // The parent's offset separates world from local space: a world x of 12 under a parent at 10
    // means a local x of 2. The world x tween and the local y tween share one position, so neither
    // may overwrite the other's axis.
    parent.localPosition = {10.0f, 0.0f, 0.0f};
    Node& node = scene.CreateNode("child", &parent);
    TweenMoveX(node, 12.0f, 0.1f);
    TweenLocalMoveY(node, 3.0f, 0.1f);
    TweenScaleY(node, 2.0f, 0.1f);
    TweenRotate(node, Vector3{0.0f, 0.0f, -300.0f}, 0.1f);
    Frames(6);
    EXPECT_FLOAT_EQ(node.Position().x, 12.0f);
    EXPECT_FLOAT_EQ(node.localPosition.x, 2.0f);
    EXPECT_FLOAT_EQ(node.localPosition.y, 3.0f);
    EXPECT_EQ(node.localScale, (Vector3{1.0f, 2.0f, 1.0f}));
    EXPECT_EQ(node.localRotation, (Vector3{0.0f, 0.0f, -300.0f}));  // no wrapping
}

TEST_F(Tween, BadTimesFallBackToZeroWithAWarning) {
    std::vector<std::string> warnings;
    const int listener = Log::AddListener(
        [&](LogType, std::string_view message) { warnings.emplace_back(message); });
    // Output is silenced just for the provoked warning. Both log settings are put back before the
    // checks, because a failing ASSERT_EQ leaves the test at once and would skip the restoring
    // calls.
    Log::SetStderrEnabled(false);
    float value = 0.0f;
    // A negative duration is taken as zero, so the tween reaches its end on the first frame, with
    // a single warning.
    FloatTween(value, 1.0f, -2.0f);
    Frames(1);
    Log::RemoveListener(listener);
    Log::SetStderrEnabled(true);
    EXPECT_EQ(value, 1.0f);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("seconds"), std::string::npos);
}

using TweenLoops = TweenTest;

TEST_F(TweenLoops, YoyoTurnsAtTheEndValueAndComesBack) {
    float value = 0.0f;
    int steps = 0;
    // Each loop lasts 30 frames, one up and one down. Frame 45 is halfway back at 0.5, and the
    // tween finishes at its start value 0, not at the 1 it was given.
    FloatTween(value, 1.0f, 0.5f)
        .SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Yoyo)
        .OnStepComplete([&] { ++steps; });
    Frames(30);
    EXPECT_NEAR(value, 1.0f, 1e-5f);
    EXPECT_EQ(steps, 1);
    Frames(15);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    Frames(15);
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

TEST_F(TweenLoops, IncrementalLoopsAddTheChangeEachLoop) {
    Node& node = scene.CreateNode("pinwheel");
    // Each loop begins where the last one ended, adding -180 degrees per 30 frames. After 60
    // frames that is -360, and 45 more frames add one and a half loops, giving -630. A loop count
    // of -1 has no end, so the tween is still active.
    TweenRotate(node, Vector3{0.0f, 0.0f, -180.0f}, 0.5f)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental);
    Frames(60);
    EXPECT_NEAR(node.localRotation.z, -360.0f, 1e-2f);
    Frames(45);
    EXPECT_NEAR(node.localRotation.z, -630.0f, 1e-2f);
    EXPECT_EQ(TweenManager::ActiveCount(), 1);
}

TEST_F(TweenLoops, RestartJumpsBackToTheStartValue) {
    float value = 0.0f;
    int completes = 0;
    FloatTween(value, 1.0f, 0.5f)
        .SetEase(Ease::Linear)
        .SetLoops(3, LoopType::Restart)
        .OnComplete([&] { ++completes; });
    // Thirty frames finish the first loop and three more go into the second, so the value is 3/30
    // = 0.1. The remaining 57 bring the total to 90 frames, three loops, with one complete
    // callback for all of them.
    Frames(33);
    EXPECT_NEAR(value, 0.1f, 1e-4f);
    Frames(57);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(completes, 1);
}

using TweenKill = TweenTest;

TEST_F(TweenKill, KillByIdStopsExactlyTheTweensWithThatId) {
    // The vector gets its full size up front because the tweens keep pointers to its elements;
    // growing it later could move them.
    std::vector<float> values(6, 0.0f);
    const char* ids[] = {"TWEEN_REFRESH_BOARD", "TWEEN_UPSPEED", "TWEEN_REFRESH_BOARD", "",
                         "TWEEN_REFRESH_BOARD", "TWEEN_UPSPEED"};
    int completes = 0;
    for (int i = 0; i < 6; ++i) {
        FloatTween(values[i], 1.0f, 0.5f).SetId(ids[i]).OnComplete([&] { ++completes; });
    }
    Frames(10);
    // The result is the number of tweens stopped. A plain kill leaves the value where it was and
    // skips OnComplete, so just the other three tweens add to completes.
    EXPECT_EQ(TweenManager::KillById("TWEEN_REFRESH_BOARD"), 3);
    EXPECT_EQ(TweenManager::KillById("NO_SUCH_ID"), 0);
    const std::vector<float> atKill = values;
    Frames(30);
    for (int i = 0; i < 6; ++i) {
        // One side is made a std::string so that the characters are compared and not two pointers.
        const bool killed = std::string(ids[i]) == "TWEEN_REFRESH_BOARD";
        EXPECT_EQ(values[i], killed ? atKill[i] : 1.0f) << "tween " << i << " id " << ids[i];
    }
    EXPECT_EQ(completes, 3);
}

TEST_F(TweenKill, CompletingKillJumpsToTheEndAndRunsOnComplete) {
    float value = 0.0f;
    float endless = 0.0f;
    int completes = 0;
    FloatTween(value, 8.0f, 1.0f).SetId("A").OnComplete([&] { ++completes; });
    // Three frames in, this tween is still inside its 5 s delay, so the completing kill has to
    // work on a tween that has not begun to move.
    FloatTween(endless, 2.0f, 1.0f)
        .SetId("A")
        .SetDelay(5.0f)
        .SetLoops(-1, LoopType::Yoyo)
        .OnComplete([&] { ++completes; });
    Frames(3);
    EXPECT_EQ(TweenManager::KillById("A", true), 2);
    EXPECT_EQ(value, 8.0f);
    EXPECT_EQ(endless, 2.0f);  // endless loops end at the end of the loop under way
    EXPECT_EQ(completes, 2);
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

TEST_F(TweenKill, KillByTargetStopsTweensOnThatNodeOnly) {
    Node& a = scene.CreateNode("a");
    Node& b = scene.CreateNode("b");
    TweenMove(a, Vector3{1.0f, 0.0f, 0.0f}, 0.5f);
    TweenScale(a, 2.0f, 0.5f);
    TweenMove(b, Vector3{1.0f, 0.0f, 0.0f}, 0.5f);
    Frames(1);
    // The shortcuts tie their tweens to the node themselves, since no SetTarget call is made here.
    // Both the move and the scale are counted.
    EXPECT_EQ(TweenManager::KillByTarget(a), 2);
    const Vector3 held = a.Position();
    Frames(30);
    EXPECT_EQ(a.Position(), held);
    EXPECT_EQ(b.Position(), (Vector3{1.0f, 0.0f, 0.0f}));
}

TEST_F(TweenKill, DestroyedTargetStopsQuietlyWithoutSetterOrCallbacks) {
    Node& node = scene.CreateNode("effect");
    int sets = 0;
    int callbacks = 0;
    // The setter here never touches the node; SetTarget alone ties this tween's life to it.
    TweenManager::To([] { return 0.0f; }, [&](float) { ++sets; }, 1.0f, 0.5f)
        .SetTarget(node)
        .OnUpdate([&] { ++callbacks; })
        .OnComplete([&] { ++callbacks; });
    TweenHandle move =
        TweenMove(node, Vector3{5.0f, 0.0f, 0.0f}, 0.5f).OnComplete([&] { ++callbacks; });
    Frames(2);
    EXPECT_EQ(sets, 2);
    EXPECT_EQ(callbacks, 2);
    // Destroyed during Update of this frame: the node is still there, but marked.
    scene.Destroy(node);
    // Forty frames go well past the 0.5 s both tweens had, so a tween that outlived its node would
    // have raised the counts.
    Frames(40);
    EXPECT_EQ(sets, 2);
    EXPECT_EQ(callbacks, 2);
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

class Widget : public Component {
public:
    float fill = 0.0f;
};

TEST_F(TweenKill, ComponentTargetStopsWhenTheComponentGoesAwayAndIsKilledByIt) {
    Node& node = scene.CreateNode("bar");
    Widget& kept = node.AddComponent<Widget>();
    Widget& removed = node.AddComponent<Widget>();
    // The lambdas hold a raw pointer to the widget, so SetTarget is what stops them from being
    // called once the component is gone.
    auto fill = [](Widget& widget, float to) {
        Widget* w = &widget;
        return TweenManager::To([w] { return w->fill; }, [w](float v) { w->fill = v; }, to, 0.5f)
            .SetTarget(widget);
    };
    fill(kept, 1.0f);
    fill(removed, 1.0f);
    TweenHandle other = fill(kept, 2.0f).SetDelay(1.0f);
    Frames(3);
    scene.Destroy(removed);
    Frames(1);  // the component is gone at the end of this frame; it was skipped before
    // The two left both belong to kept: one is running and one is waiting in its delay.
    // KillByTarget reaches both.
    EXPECT_EQ(TweenManager::ActiveCount(), 2);
    EXPECT_EQ(TweenManager::KillByTarget(kept), 2);
    EXPECT_FALSE(other.IsActive());
}

TEST_F(TweenKill, PauseAndPlayByIdTouchOnlyThatId) {
    float a = 0.0f;
    float b = 0.0f;
    FloatTween(a, 1.0f, 0.5f).SetId("GIFT_BUTTON");
    FloatTween(b, 1.0f, 0.5f).SetId("SHOP_BUTTON");
    // The pause comes before the first frame, so a never leaves 0. The paused tween is still found
    // by its id until it has been resumed and has finished.
    EXPECT_EQ(TweenManager::PauseById("GIFT_BUTTON"), 1);
    Frames(30);
    EXPECT_EQ(a, 0.0f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(TweenManager::CountById("GIFT_BUTTON"), 1);
    EXPECT_EQ(TweenManager::PlayById("GIFT_BUTTON"), 1);
    Frames(30);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(TweenManager::CountById("GIFT_BUTTON"), 0);
}

TEST_F(TweenKill, KillingItselfOrOthersFromInsideCallbacksIsSafe) {
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    int aUpdates = 0;
    TweenHandle tweenB = FloatTween(b, 1.0f, 1.0f);
    TweenHandle tweenA;
    // The handle is declared first and captured by reference, because the callback needs the value
    // that is assigned after the tween is created. On its third update the callback ends its own
    // tween, completes another and starts a new one, all while the manager is in the middle of a
    // frame. The new tween calls KillAll when it ends six frames' worth of time later.
    tweenA = FloatTween(a, 1.0f, 1.0f).OnUpdate([&] {
        if (++aUpdates == 3) {
            tweenA.Kill();
            tweenB.Kill(true);
            FloatTween(c, 1.0f, 0.1f).OnComplete([&] { TweenManager::KillAll(); });
        }
    });
    float d = 0.0f;
    TweenHandle tweenD;
    // This one completes itself from its own first update, so d is 1 long before its 60 frames
    // have passed.
    tweenD = FloatTween(d, 1.0f, 1.0f).OnUpdate([&] { tweenD.Kill(true); });
    Frames(20);
    EXPECT_EQ(aUpdates, 3);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(c, 1.0f);
    EXPECT_EQ(d, 1.0f);
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

TEST_F(TweenKill, StaleHandleNeverReachesTheTweenThatReusesItsRecord) {
    float first = 0.0f;
    TweenHandle old = FloatTween(first, 1.0f, 0.1f);
    Frames(10);
    EXPECT_FALSE(old.IsActive());
    float second = 0.0f;
    TweenHandle fresh = FloatTween(second, 1.0f, 0.5f);
    // Both handles carry the same index, so the index alone cannot tell them apart. The calls on
    // the old handle must have no effect: a pause that got through would keep second from reaching
    // 1.
    EXPECT_EQ(fresh.index, old.index);  // the record was recycled
    old.Kill();
    old.SetEase(Ease::InBack).Pause();
    Frames(30);
    EXPECT_EQ(second, 1.0f);
    EXPECT_FALSE(TweenHandle{}.IsActive());
}

}  // namespace
}  // namespace engine
