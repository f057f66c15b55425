// The tween system's own cost: one frame of 500 running tweens (node helpers, punches and
// looping sequences), and building a typical effect sequence.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/base/time.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tween_shortcuts.h"
#include "frame_budget.h"

namespace {

using namespace engine;

struct BusyBoard {
    Scene scene;
    std::vector<Node*> nodes;
    int callbacks = 0;

    // 500 endless tweens: 100 each of move, rotation, punch, a joined float and sequences.
    BusyBoard() {
        // The manager's state is static, so tweens left by an earlier benchmark would otherwise be
        // stepped and counted here too.
        TweenManager::Reset();
        for (int i = 0; i < 100; ++i) nodes.push_back(&scene.CreateNode("ball"));
        for (Node* node : nodes) {
            // Loop count -1 keeps the tween alive for good, so the load does not thin out however
            // many iterations run.
            TweenMove(*node, Vector3{1.0f, 2.0f, 0.0f}, 0.7f).SetLoops(-1, LoopType::Yoyo);
            TweenRotate(*node, Vector3{0.0f, 0.0f, -180.0f}, 2.0f)
                .SetLoops(-1, LoopType::Incremental)
                .SetEase(Ease::Linear);
            TweenPunchScale(*node, Vector3{0.25f, 0.25f, 0.25f}, 0.3f).SetLoops(-1);
            TweenScaleY(*node, 1.3f, 0.4f).SetEase(Ease::OutExpo).SetLoops(-1, LoopType::Yoyo);
            TweenManager::Sequence()
                .Append(TweenLocalMoveX(*node, 6.0f, 0.2f))
                .AppendInterval(0.1f)
                .AppendCallback([this] { ++callbacks; })
                .Append(TweenLocalMoveX(*node, 0.0f, 0.2f).SetEase(Ease::OutBack))
                .SetLoops(-1, LoopType::Restart);
        }
    }
    // The destructor body runs before the members are destroyed, so the tweens go while the nodes
    // and the counter they refer to still exist.
    ~BusyBoard() { TweenManager::Reset(); }
};

void BM_FiveHundredTweensStepOneFrame(benchmark::State& state) {
    BusyBoard board;
    // A fixed step advances the tweens equally on each iteration, whatever the machine's speed.
    for (auto _ : state) TweenManager::Update(Time::kHeadlessStep, Time::kHeadlessStep);
    benchmark::DoNotOptimize(board.callbacks);
    ReportFrameBudget(state);
}
BENCHMARK(BM_FiveHundredTweensStepOneFrame);

void BM_StarEffectSequenceIsBuiltAndDropped(benchmark::State& state) {
    TweenManager::Reset();
    Scene scene;
    Node& star = scene.CreateNode("star");
    int done = 0;
    for (auto _ : state) {
        // Nothing in this loop calls Update, so the time measured is for building the sequence and
        // killing it, not for stepping it.
        TweenHandle sequence =
            TweenManager::Sequence()
                .Append(TweenScale(star, 3.0f, 0.2f).SetEase(Ease::InBack))
                .Append(TweenMove(star, Vector3{4.0f, 8.0f, 0.0f}, 1.0f).SetEase(Ease::InBack))
                .Join(TweenScale(star, 1.5f, 0.8f).SetEase(Ease::InExpo))
                .AppendCallback([&done] { ++done; })
                .SetId("EFFECT_STAR")
                .OnComplete([&done] { ++done; });
        benchmark::DoNotOptimize(sequence);
        // Killing by id on each pass keeps sequences from piling up, and the lookup by id is part
        // of the timed cost.
        TweenManager::KillById("EFFECT_STAR");
    }
    // Must come before the scene and the counter go out of scope, since the tweens and callbacks
    // refer to both.
    TweenManager::Reset();
    ReportFrameBudget(state);
}
BENCHMARK(BM_StarEffectSequenceIsBuiltAndDropped);

}  // namespace

namespace {

// The per-tween cost with a crowd of endless float tweens on plain floats (100: all in
// cache; 32,000: the goal case, bound by memory), reported
// as nanoseconds per tween per frame (goal: at most 10 ns).
void BM_CrowdOfFloatTweensStepOneFrame(benchmark::State& state) {
    const int kTweens = static_cast<int>(state.range(0));
    engine::TweenManager::Reset();
    // Sized once and never grown: each tween keeps a raw pointer to its element, which a
    // reallocation would leave dangling.
    std::vector<float> values(kTweens, 0.0f);
    for (int i = 0; i < kTweens; ++i) {
        float* value = &values[static_cast<std::size_t>(i)];
        // End values cycle through 1 to 7 and durations from 0.5 to 0.999 s, so loop ends are
        // spread over many frames; tween 499 runs to 3.0 in 0.999 s.
        engine::TweenManager::To([value] { return *value; }, [value](float v) { *value = v; },
                                 1.0f + static_cast<float>(i % 7),
                                 0.5f + 0.001f * static_cast<float>(i % 500))
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    for (auto _ : state) {
        engine::TweenManager::Update(engine::Time::kHeadlessStep, engine::Time::kHeadlessStep);
    }
    benchmark::DoNotOptimize(values.data());
    // The rate flag scales the value by iterations and divides by time, and the invert flag flips
    // the result into time per tween. With 100 tweens and 1 microsecond a frame, 1e-7 / 1e-6 =
    // 0.1, which inverts to 10 ns.
    state.counters["ns_per_tween"] = benchmark::Counter(
        static_cast<double>(kTweens) * 1e-9,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    ReportFrameBudget(state);
    // Drops the tweens before the vector their getters and setters point into is destroyed.
    engine::TweenManager::Reset();
}
BENCHMARK(BM_CrowdOfFloatTweensStepOneFrame)->Arg(100)->Arg(32000);

}  // namespace
