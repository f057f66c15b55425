// A running tween with nothing to call on the way steps on a short path that only writes its
// value. These tests hold that path to the full one: same values on every frame, and every
// change made to such a tween mid-play (callbacks, target, ease, pause, kill) taking effect
// exactly as it would on the full path.

#include <gtest/gtest.h>

#include <vector>

#include "engine/base/time.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "support/tween_loop_test.h"

namespace engine {
namespace {

TweenHandle FloatTween(float& value, float to, float duration) {
    float* p = &value;
    return TweenManager::To([p] { return *p; }, [p](float v) { *p = v; }, to, duration);
}

using TweenPlainStep = linkfall::testing::TweenLoopTest;

struct PlayCase {
    const char* name;
    int loops;
    LoopType loopType;
    Ease ease;
    float timeScale;
    bool unscaled;
    float delay;
};

// A tween with an OnUpdate never takes the short path, so it is the reference: the twin
// without one must match it to the bit on every frame and complete on the same frame.
TEST_F(TweenPlainStep, ValuesAndCompletionMatchTheFullPathFrameByFrame) {
    const PlayCase cases[] = {
        {"once", 1, LoopType::Restart, Ease::OutQuad, 1.0f, false, 0.0f},
        {"restart", 3, LoopType::Restart, Ease::InOutSine, 1.0f, false, 0.0f},
        {"yoyo", 4, LoopType::Yoyo, Ease::OutBack, 1.0f, false, 0.1f},
        {"incremental", 3, LoopType::Incremental, Ease::Linear, 1.0f, false, 0.0f},
        {"time scale", 2, LoopType::Yoyo, Ease::OutQuad, 2.5f, false, 0.0f},
        {"unscaled", 2, LoopType::Restart, Ease::InExpo, 1.0f, true, 0.05f},
        {"endless", -1, LoopType::Yoyo, Ease::OutBounce, 1.0f, false, 0.0f},
    };
    for (const PlayCase& setup : cases) {
        TweenManager::Reset();
        Time::SetTimeScale(setup.unscaled ? 0.5f : 1.0f);
        float plain = 1.0f;
        float full = 1.0f;
        int plainDoneOn = -1;
        int fullDoneOn = -1;
        auto configure = [&](TweenHandle handle) {
            return handle.SetLoops(setup.loops, setup.loopType)
                .SetEase(setup.ease)
                .SetTimeScale(setup.timeScale)
                .SetUpdate(setup.unscaled)
                .SetDelay(setup.delay);
        };
        configure(FloatTween(plain, 4.0f, 0.37f)).OnComplete([&] {
            plainDoneOn = Time::FrameCount();
        });
        configure(FloatTween(full, 4.0f, 0.37f)).OnUpdate([] {}).OnComplete([&] {
            fullDoneOn = Time::FrameCount();
        });
        for (int frame = 0; frame < 150; ++frame) {
            loop.StepHeadless();
            ASSERT_EQ(plain, full) << setup.name << " on frame " << frame;
        }
        EXPECT_EQ(plainDoneOn, fullDoneOn) << setup.name;
        EXPECT_EQ(plainDoneOn < 0, setup.loops < 0) << setup.name;
    }
    Time::SetTimeScale(1.0f);
}

TEST_F(TweenPlainStep, CallbacksAddedMidPlayRunFromTheNextFrame) {
    float value = 0.0f;
    TweenHandle tween = FloatTween(value, 1.0f, 0.25f).SetLoops(-1, LoopType::Yoyo);
    Frames(5);
    int updates = 0;
    int loopEnds = 0;
    tween.OnUpdate([&] { ++updates; }).OnStepComplete([&] { ++loopEnds; });
    Frames(30);  // 35 frames in: the loops ended after 15 and 30 frames
    EXPECT_EQ(updates, 30);
    EXPECT_EQ(loopEnds, 2);
    tween.OnUpdate(nullptr).OnStepComplete(nullptr);
    Frames(30);
    EXPECT_EQ(updates, 30);
    EXPECT_EQ(loopEnds, 2);
    EXPECT_TRUE(tween.IsActive());
}

TEST_F(TweenPlainStep, TargetSetMidPlayStopsTheTweenWhenItsNodeGoes) {
    Node& node = scene.CreateNode("glow");
    float value = 0.0f;
    int sets = 0;
    float* p = &value;
    TweenHandle tween = TweenManager::To([p] { return *p; },
                                         [p, &sets](float v) {
                                             *p = v;
                                             ++sets;
                                         },
                                         1.0f, 1.0f)
                            .SetLoops(-1);
    Frames(3);
    tween.SetTarget(node);
    Frames(2);
    EXPECT_EQ(sets, 5);
    scene.Destroy(node);
    Frames(3);
    EXPECT_EQ(sets, 5);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenPlainStep, EaseAndTimeScaleChangedMidPlayTakeEffectOnTheNextFrame) {
    float value = 0.0f;
    TweenHandle tween = FloatTween(value, 1.0f, 1.0f).SetEase(Ease::Linear);
    Frames(6);
    EXPECT_NEAR(value, 0.1f, 1e-5f);
    tween.SetEase(Ease::InQuad).SetTimeScale(2.0f);
    Frames(12);  // 0.1 s + 12 frames at double speed = 0.5 s
    EXPECT_NEAR(tween.Elapsed(), 0.5f, 1e-5f);
    EXPECT_NEAR(value, 0.25f, 1e-5f);
}

TEST_F(TweenPlainStep, ElapsedAndQueriesFollowTheShortPathWithoutLeavingIt) {
    float value = 0.0f;
    TweenHandle tween = FloatTween(value, 1.0f, 2.0f).SetLoops(2);
    for (int frame = 1; frame <= 90; ++frame) {
        loop.StepHeadless();
        ASSERT_NEAR(tween.Elapsed(), frame * Time::kHeadlessStep, 1e-5f) << "frame " << frame;
        ASSERT_TRUE(tween.IsPlaying());
        ASSERT_TRUE(TweenManager::IsActive(tween));
    }
    EXPECT_FLOAT_EQ(tween.Duration(true), 4.0f);
}

TEST_F(TweenPlainStep, PauseHoldsTheValueAndPlayGoesOnFromThere) {
    float byHandle = 0.0f;
    float byId = 0.0f;
    float bySelf = 0.0f;
    TweenHandle handle = FloatTween(byHandle, 1.0f, 1.0f).SetEase(Ease::Linear);
    FloatTween(byId, 1.0f, 1.0f).SetEase(Ease::Linear).SetId("GLOW");
    TweenHandle self = FloatTween(bySelf, 1.0f, 1.0f).SetEase(Ease::Linear);
    self.OnStart([&self] { self.Pause(); });
    Frames(15);
    EXPECT_NEAR(bySelf, 1.0f / 60.0f, 1e-6f);  // paused by its own start, after one frame
    handle.Pause();
    EXPECT_EQ(TweenManager::PauseById("GLOW"), 1);
    const float heldHandle = byHandle;
    const float heldId = byId;
    Frames(20);
    EXPECT_EQ(byHandle, heldHandle);
    EXPECT_EQ(byId, heldId);
    EXPECT_NEAR(handle.Elapsed(), 0.25f, 1e-5f);
    handle.Play();
    EXPECT_EQ(TweenManager::PlayById("GLOW"), 1);
    Frames(15);
    EXPECT_NEAR(byHandle, 0.5f, 1e-5f);
    EXPECT_NEAR(byId, 0.5f, 1e-5f);
}

TEST_F(TweenPlainStep, KillsReachTweensOnTheShortPath) {
    std::vector<float> values(4, 0.0f);
    int completes = 0;
    TweenHandle byHandle = FloatTween(values[0], 1.0f, 1.0f).SetLoops(-1, LoopType::Yoyo);
    FloatTween(values[1], 1.0f, 1.0f).SetLoops(-1, LoopType::Yoyo).SetId("PULSE");
    TweenHandle completed =
        FloatTween(values[2], 3.0f, 1.0f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] {
            ++completes;
        });
    FloatTween(values[3], 1.0f, 1.0f).SetLoops(-1);
    Frames(70);  // into the second loop, playing back
    byHandle.Kill();
    EXPECT_EQ(TweenManager::KillById("PULSE"), 1);
    completed.Complete();
    EXPECT_EQ(values[2], 0.0f);  // the end of a backward loop is the start value
    EXPECT_EQ(completes, 1);
    const std::vector<float> atKill = values;
    Frames(10);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(values[i], atKill[i]) << "tween " << i;
    EXPECT_NE(values[3], atKill[3]);
    EXPECT_EQ(TweenManager::ActiveCount(), 1);
    EXPECT_EQ(TweenManager::KillAll(), 1);
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

// A setter is the one piece of game code the short path runs; what it does to other tweens
// must hold within the same frame.
TEST_F(TweenPlainStep, SetterThatKillsALaterTweenStopsItInTheSameFrame) {
    float first = 0.0f;
    float second = 0.0f;
    int secondSets = 0;
    TweenHandle victim;  // a handle to check on; the kill goes by id
    float* p = &first;
    TweenManager::To([p] { return *p; },
                     [p, &victim](float v) {
                         *p = v;
                         if (v > 0.46f) TweenManager::KillById("VICTIM");
                     },
                     1.0f, 1.0f)
        .SetEase(Ease::Linear);
    float* q = &second;
    victim = TweenManager::To([q] { return *q; },
                              [q, &secondSets](float v) {
                                  *q = v;
                                  ++secondSets;
                              },
                              1.0f, 1.0f)
                 .SetEase(Ease::Linear)
                 .SetId("VICTIM");
    Frames(40);  // the first passes 0.46 on frame 28, ahead of the second
    EXPECT_EQ(secondSets, 27);
    EXPECT_FALSE(victim.IsActive());
    EXPECT_EQ(TweenManager::ActiveCount(), 1);
}

}  // namespace
}  // namespace engine
