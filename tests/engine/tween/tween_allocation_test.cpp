#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/base/frame_loop.h"
#include "engine/base/time.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tween_shortcuts.h"
#include "support/allocation_counter.h"

namespace engine {
namespace {

using linkfall::testing::AllocationCounter;

// A tween that makes its successor when it completes, as game effects do.
struct ChurningTween {
    float value = 0.0f;
    void Start() {
        TweenManager::To([this] { return value; }, [this](float v) { value = v; },
                         value > 0.5f ? 0.0f : 1.0f, 0.3f)
            .SetId("CHURN_TWEEN")
            .OnComplete([this] { Start(); });
    }
};

// A sequence with a nested tween, a wait and callbacks, rebuilt every time it completes.
struct ChurningSequence {
    Node* node = nullptr;
    int callbacks = 0;
    void Start() {
        TweenManager::Sequence()
            .Append(TweenScale(*node, 1.2f, 0.1f).SetEase(Ease::OutBack))
            .Join(TweenPunchRotation(*node, Vector3{0.0f, 0.0f, 10.0f}, 0.1f, 2, 0.5f))
            .AppendInterval(0.05f)
            .AppendCallback([this] { ++callbacks; })
            .Append(TweenScale(*node, 1.0f, 0.1f))
            .SetId("CHURN_SEQUENCE")
            .OnComplete([this] { Start(); });
    }
};

struct ChurningDelay {
    int calls = 0;
    void Start() {
        TweenManager::DelayedCall(0.2f, [this] {
            ++calls;
            Start();
        });
    }
};

TEST(TweenAllocation, SteadyFramesWithFiveHundredTweensAllocateNothing) {
    Time::Reset();
    TweenManager::Reset();
    Scene scene;
    FrameLoop loop(scene);
    loop.SetStage(StagePoint::Tweens, &TweenManager::Instance());

    std::vector<Node*> nodes;
    for (int i = 0; i < 100; ++i) nodes.push_back(&scene.CreateNode("ball"));
    // 300 endless node tweens.
    for (Node* node : nodes) {
        TweenMove(*node, Vector3{1.0f, 2.0f, 0.0f}, 0.7f).SetLoops(-1, LoopType::Yoyo);
        TweenRotate(*node, Vector3{0.0f, 0.0f, 90.0f}, 0.5f)
            .SetLoops(-1, LoopType::Incremental)
            .SetEase(Ease::Linear);
        TweenPunchScale(*node, Vector3{0.2f, 0.2f, 0.2f}, 0.4f).SetLoops(-1);
    }
    // 100 endless looping sequences with callbacks.
    int sequenceCallbacks = 0;
    for (int i = 0; i < 100; ++i) {
        TweenManager::Sequence()
            .AppendInterval(0.1f)
            .Append(TweenLocalMoveY(*nodes[i], 3.0f, 0.2f))
            .InsertCallback(0.15f, [&sequenceCallbacks] { ++sequenceCallbacks; })
            .SetLoops(-1, LoopType::Yoyo);
    }
    // 100 tweens, sequences and delayed calls that finish and are made again all the time.
    std::array<ChurningTween, 50> tweens;
    std::array<ChurningSequence, 25> sequences;
    std::array<ChurningDelay, 25> delays;
    for (auto& tween : tweens) tween.Start();
    for (std::size_t i = 0; i < sequences.size(); ++i) {
        sequences[i].node = nodes[i];
        sequences[i].Start();
    }
    for (auto& delay : delays) delay.Start();
    ASSERT_EQ(TweenManager::ActiveCount(), 500);

    auto frame = [&] {
        float killed = 0.0f;
        TweenManager::To([&killed] { return killed; }, [&killed](float v) { killed = v; }, 1.0f,
                         1.0f)
            .SetId("KILLED_AT_ONCE");
        TweenManager::KillById("KILLED_AT_ONCE");
        loop.StepHeadless();
    };
    for (int i = 0; i < 200; ++i) frame();  // the pools grow to their peak here

    AllocationCounter::Start();
    for (int i = 0; i < 1000; ++i) frame();
    const long allocations = AllocationCounter::Stop();

    EXPECT_EQ(TweenManager::ActiveCount(), 500);
    EXPECT_GT(sequenceCallbacks, 1000);
    EXPECT_GT(sequences[0].callbacks, 10);
    EXPECT_GT(delays[0].calls, 10);
    TweenManager::Reset();
    // The churn above still runs under the sanitizers; only the count needs our allocator.
    if (!AllocationCounter::Available()) GTEST_SKIP() << "the sanitizers keep their allocator";
    EXPECT_EQ(allocations, 0);
}

}  // namespace
}  // namespace engine
