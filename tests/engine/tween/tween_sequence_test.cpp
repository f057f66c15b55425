/*
 * Builds sequences from tweens, intervals, callbacks and nested sequences, then checks what ran,
 * in which order and on which frame. Callbacks made by Note append to a shared log, which each
 * test compares with a list worked out from the item times. A time T is reached on frame T * 60 -
 * 1, because frames last 1/60 s and count from 0. Later tests cover looping, killing, completing,
 * destroyed targets and refused items.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/frame_loop.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tween_shortcuts.h"
#include "support/tween_loop_test.h"

namespace engine {
namespace {

// A headless loop at 1/60 s with the tween stage in place, and a log of what ran on which
// frame ("name@frame").
class Sequence : public linkfall::testing::TweenLoopTest {
protected:
    // The frame number is read when the callback runs, not when it is made. Only the pointer to
    // the name is kept, so the text must outlive the callback; the tests pass string literals.
    TweenCallback Note(const char* name) {
        return [this, name] {
            log.push_back(std::string(name) + "@" + std::to_string(Time::FrameCount()));
        };
    }
    // The tween keeps the address of value, so the variable must outlive it. Linear ease makes the
    // value follow elapsed time in proportion, which lets tests work out mid-play values by hand.
    TweenHandle FloatTween(float& value, float to, float duration) {
        float* p = &value;
        return TweenManager::To([p] { return *p; }, [p](float v) { *p = v; }, to, duration)
            .SetEase(Ease::Linear);
    }

    std::vector<std::string> log;
};

TEST_F(Sequence, TweensAndCallbacksRunInOrderOnTheFramesTheirTimesAreReached) {
    float a = 0.0f;
    float b = 0.0f;
    // Resulting timeline: a from 0 to 0.5 s, its callback at 0.5, a wait until 0.75, then b until
    // 1 s. The quarter callback is added last but runs by its time, ahead of the end of a.
    TweenManager::Sequence()
        .Append(FloatTween(a, 1.0f, 0.5f).OnStart(Note("a.start")).OnComplete(Note("a.end")))
        .AppendCallback(Note("after a"))
        .AppendInterval(0.25f)
        .Append(FloatTween(b, 1.0f, 0.25f).OnStart(Note("b.start")).OnComplete(Note("b.end")))
        .InsertCallback(0.25f, Note("quarter"))
        .OnStart(Note("seq.start"))
        .OnComplete(Note("seq.end"));
    Frames(70);
    // 1/60 s frames: 0.25 s is reached on frame 14, 0.5 s on 29, 0.75 s on 44, 1 s on 59.
    const std::vector<std::string> expected = {"seq.start@0", "a.start@0",  "quarter@14",
                                               "a.end@29",    "after a@29", "b.start@44",
                                               "b.end@59",    "seq.end@59"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

TEST_F(Sequence, OneFrameCrossingManyItemsRunsThemInTimeThenInsertionOrder) {
    float value = 0.0f;
    TweenManager::Sequence()
        .InsertCallback(0.3f, Note("c"))
        .InsertCallback(0.1f, Note("a"))
        .InsertCallback(0.2f, Note("b"))
        .InsertCallback(0.2f, Note("b2"))
        .Insert(0.0f, FloatTween(value, 1.0f, 0.15f).OnComplete(Note("tween")))
        .InsertCallback(0.0f, Note("zero"))
        .OnComplete(Note("end"));
    // Calls the manager directly with one big step, so the frame counter stays at 0 and the log
    // shows order alone. The tween is logged at its end, 0.15 s, between the callbacks at 0.1 and
    // 0.2; b and b2 share a time and keep their insertion order.
    TweenManager::Update(1.0f, 1.0f);
    const std::vector<std::string> expected = {"zero@0", "a@0", "tween@0", "b@0",
                                               "b2@0",   "c@0", "end@0"};
    EXPECT_EQ(log, expected);
}

TEST_F(Sequence, JoinStartsWithTheItemAddedLast) {
    Node& star = scene.CreateNode("star");
    // Grow fills 0 to 0.2 s, and fly and shrink both start at 0.2. The wait begins when fly ends
    // at 1.2 s, and turn joins that wait rather than a tween, so it starts on frame 71.
    TweenManager::Sequence()
        .Append(TweenScale(star, 3.0f, 0.2f).OnStart(Note("grow")))
        .Append(TweenMove(star, Vector3{1.0f, 1.0f, 0.0f}, 1.0f).OnStart(Note("fly")))
        .Join(TweenScale(star, 1.5f, 0.8f).SetEase(Ease::Linear).OnStart(Note("shrink")))
        .AppendInterval(0.2f)
        .Join(FloatTween(star.localRotation.z, 90.0f, 0.1f).OnStart(Note("turn")));
    Frames(12);
    EXPECT_EQ(star.localScale, (Vector3{3.0f, 3.0f, 3.0f}));
    Frames(24);  // 0.6 s: the joined scale started from 3, where the first one ended
    // At 0.6 s the scale tween is 0.4 s into its 0.8 s, halfway from 3 to 1.5, so 2.25 is
    // expected. Had it read its start value when the sequence was built, it would have begun from
    // 1 instead.
    EXPECT_NEAR(star.localScale.x, 3.0f - 1.5f * 0.5f, 1e-3f);
    Frames(50);
    const std::vector<std::string> expected = {"grow@0", "fly@11", "shrink@11", "turn@71"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(star.localScale, (Vector3{1.5f, 1.5f, 1.5f}));
    EXPECT_EQ(star.localRotation.z, 90.0f);
}

TEST_F(Sequence, PrependIntervalDelaysEverythingAddedSoFar) {
    TweenHandle sequence = TweenManager::Sequence()
                               .InsertCallback(0.1f, Note("a"))
                               .PrependInterval(0.4f)
                               .AppendCallback(Note("b"));
    // The callback at 0.1 s moves to 0.5 s, and the sequence grows from 0.1 to 0.5 s. The callback
    // appended afterwards lands at that new end, so both run on frame 29 in the order they were
    // added.
    EXPECT_FLOAT_EQ(sequence.Duration(), 0.5f);
    Frames(40);
    const std::vector<std::string> expected = {"a@29", "b@29"};
    EXPECT_EQ(log, expected);
}

TEST_F(Sequence, NestedSequencePlaysOnItsParentsClock) {
    float value = 0.0f;
    TweenHandle inner = TweenManager::Sequence()
                            .InsertCallback(0.1f, Note("inner"))
                            .Append(FloatTween(value, 1.0f, 0.2f))
                            .OnComplete(Note("inner.end"));
    TweenManager::Sequence().AppendInterval(0.3f).Append(inner).OnComplete(Note("outer.end"));
    Frames(60);
    // The inner tween follows the callback at 0.1 s, so the inner sequence lasts 0.3 s: its
    // callback runs at 0.4 s (frame 23) and it ends at 0.6 s (frame 35).
    const std::vector<std::string> expected = {"inner@23", "inner.end@35", "outer.end@35"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(value, 1.0f);
    // The inner sequence and its tween must be gone too, not just the outer one.
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

TEST_F(Sequence, RestartLoopRunsEveryCallbackOncePerPassAndRewindsValues) {
    float value = 0.0f;
    // One pass lasts 0.5 s, or 30 frames, so the callback at 0.05 s runs on frame 2 and again 30
    // and 60 frames later.
    TweenManager::Sequence()
        .AppendInterval(0.1f)
        .Append(FloatTween(value, 1.0f, 0.4f))
        .InsertCallback(0.05f, Note("cb"))
        .SetLoops(3, LoopType::Restart)
        .OnStepComplete(Note("pass"));
    Frames(33);  // 0.55 s: second pass, before its tween starts
    // The first pass left the value at 1. It reads 0 here because the new pass rewinds it, even
    // though the tween itself starts only at 0.1 s into the pass.
    EXPECT_EQ(value, 0.0f);
    Frames(60);
    const std::vector<std::string> expected = {"cb@2",    "pass@29", "cb@32",
                                               "pass@59", "cb@62",   "pass@89"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(value, 1.0f);
}

TEST_F(Sequence, YoyoLoopPlaysTheTimelineBackwards) {
    float value = 0.0f;
    TweenManager::Sequence()
        .Append(FloatTween(value, 1.0f, 0.5f))
        .InsertCallback(0.25f, Note("mid"))
        .SetLoops(2, LoopType::Yoyo);
    Frames(30);
    EXPECT_NEAR(value, 1.0f, 1e-5f);
    Frames(6);  // 0.1 s into the backward pass
    // The backward pass has covered 0.1 of its 0.5 s, so the value has dropped by a fifth.
    EXPECT_NEAR(value, 0.8f, 1e-3f);
    Frames(30);
    EXPECT_EQ(value, 0.0f);
    // Callbacks run on the backward pass as well. Position 0.25 s is met again at 0.75 s of play,
    // which is frame 44.
    const std::vector<std::string> expected = {"mid@14", "mid@44"};
    EXPECT_EQ(log, expected);
}

TEST_F(Sequence, KillByIdStopsTheSequenceAndEverythingInIt) {
    float value = 0.0f;
    TweenManager::Sequence()
        .Append(FloatTween(value, 1.0f, 0.5f))
        .AppendCallback(Note("never"))
        .SetId("TWEEN_ROTATION_BALL");
    Frames(10);
    // The sequence counts as one; the tween inside it is not counted separately.
    EXPECT_EQ(TweenManager::KillById("TWEEN_ROTATION_BALL"), 1);
    const float held = value;
    Frames(40);
    EXPECT_EQ(value, held);
    EXPECT_TRUE(log.empty());
}

TEST_F(Sequence, CompletingKillRunsTheRemainingCallbacksInOrder) {
    TweenHandle sequence = TweenManager::Sequence()
                               .AppendInterval(1.0f)
                               .AppendCallback(Note("late"))
                               .OnComplete(Note("end"));
    Frames(5);
    sequence.Complete();
    // Frames 0 to 4 have run and the counter already stands at 5. Complete runs the callback due
    // at 1 s within the call itself, before the sequence's own OnComplete.
    const std::vector<std::string> expected = {"late@5", "end@5"};
    EXPECT_EQ(log, expected);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(Sequence, KillingTheSequenceFromItsOwnCallbackStopsItThere) {
    // Declared before the chain because the callback captures it by reference. It is assigned
    // before the first frame runs, so the callback finds a valid handle.
    TweenHandle sequence;
    sequence = TweenManager::Sequence()
                   .InsertCallback(0.1f, [&] { sequence.Kill(); })
                   .InsertCallback(0.1f, Note("same time, after the kill"))
                   .AppendCallback(Note("later"))
                   .AppendInterval(0.5f);
    Frames(60);
    // The kill takes effect inside the step: even the callback due at the same 0.1 s must not run.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

TEST_F(Sequence, CompletingItselfFromACallbackFinishesTheRest) {
    float value = 0.0f;
    TweenHandle sequence;
    sequence = TweenManager::Sequence()
                   .InsertCallback(0.1f, [&] { sequence.Complete(); })
                   .Insert(0.0f, FloatTween(value, 5.0f, 1.0f))
                   .AppendCallback(Note("last"))
                   .OnComplete(Note("end"));
    Frames(10);
    // The callback at 0.1 s runs on frame 5. Completing from inside it must still bring the 1 s
    // tween to its end value and run the last callback, all on that frame.
    const std::vector<std::string> expected = {"last@5", "end@5"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(value, 5.0f);
}

TEST_F(Sequence, DestroyedTargetInsideASequenceIsSkippedWhileTheRestPlays) {
    Node& node = scene.CreateNode("coin");
    float value = 0.0f;
    TweenManager::Sequence()
        .Append(TweenMove(node, Vector3{4.0f, 0.0f, 0.0f}, 0.5f).OnComplete(Note("dead")))
        .Join(FloatTween(value, 1.0f, 0.5f))
        .OnComplete(Note("end"));
    Frames(3);
    scene.Destroy(node);
    Frames(40);
    // The move's OnComplete stays silent once its node is gone, but the sequence keeps its full
    // 0.5 s and ends on frame 29.
    const std::vector<std::string> expected = {"end@29"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(value, 1.0f);
}

TEST_F(Sequence, RefusesTweensThatCannotJoinATimeline) {
    // Log output to stderr is switched off while the refused calls are made and back on
    // afterwards, as the setting outlasts this test.
    Log::SetStderrEnabled(false);
    float value = 0.0f;
    TweenHandle running = FloatTween(value, 1.0f, 1.0f);
    Frames(1);
    TweenHandle sequence = TweenManager::Sequence();
    sequence.Append(running);        // already playing
    sequence.Append(sequence);       // itself
    sequence.Append(TweenHandle{});  // stale
    // A length of 0 shows that none of the three was added.
    EXPECT_EQ(sequence.Duration(), 0.0f);
    TweenHandle other = TweenManager::Sequence();
    other.Append(FloatTween(value, 1.0f, 0.3f));
    TweenHandle nestedOnce = TweenManager::Sequence().Append(other);
    TweenManager::Sequence().Append(other);  // already nested
    // The second attempt to nest the same sequence must leave its first parent unchanged.
    EXPECT_FLOAT_EQ(nestedOnce.Duration(), 0.3f);
    FloatTween(value, 1.0f, 1.0f).Append(running);  // not a sequence: nothing happens
    Log::SetStderrEnabled(true);
    EXPECT_TRUE(running.IsActive());
}

TEST_F(Sequence, EndlessLoopInsideASequencePlaysOnce) {
    Log::SetStderrEnabled(false);
    float value = 0.0f;
    TweenHandle sequence =
        TweenManager::Sequence().Append(FloatTween(value, 1.0f, 0.2f).SetLoops(-1));
    Log::SetStderrEnabled(true);
    // An endless tween would give its parent no end, so it counts as a single 0.2 s pass. That is
    // 12 frames, and the 13 run below are enough to finish it.
    EXPECT_FLOAT_EQ(sequence.Duration(), 0.2f);
    Frames(13);
    EXPECT_FALSE(sequence.IsActive());
}

}  // namespace
}  // namespace engine
