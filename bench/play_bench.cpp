// The whole game's logic in one steady frame of play: the assembled scene on the headless
// runtime (host calls, tweens, board update, the null renderer's gathering), and the heap
// allocations such a frame makes (goal: none).

#include <benchmark/benchmark.h>

#include <filesystem>

#include "board/scene/game_play_group.h"
#include "engine/render/render_system.h"
#include "engine/sdl/font.h"
#include "engine/sdl/sdl_renderer.h"
#include "frame/pool_data.h"
#include "frame_budget.h"
#include "running_game.h"
#include "support/allocation_counter.h"

namespace {

using namespace linkfall;
using bench::RunningGame;
using bench::SoftwareDrawing;

// Level 2 is a plain main-list board; level 10 a larger, busier one.
void BM_SteadyFrameOfPlay(benchmark::State& state) {
    RunningGame game(static_cast<int>(state.range(0)));
    auto* board = PoolData::TryGet<GamePlayGroup>();
    if (board == nullptr || board->PlayState() != StatePlayGame::IsPlay) {
        state.SkipWithError("the level did not start");
        return;
    }
    for (auto _ : state) game.runtime->RunFrame();
    ReportFrameBudget(state);
    if (testing::AllocationCounter::Available()) {
        testing::AllocationCounter::Start();
        for (int i = 0; i < 600; ++i) game.runtime->RunFrame();
        state.counters["allocations_per_frame"] =
            static_cast<double>(testing::AllocationCounter::Stop()) / 600.0;
    }
}
BENCHMARK(BM_SteadyFrameOfPlay)->Arg(2)->Arg(10);

// The in-game screen with a level on it, drawn by the software renderer at the game's
// 1080x1920 (what a headless screenshot costs; a window draws on the GPU).
void BM_InGameScreenDrawnBySoftware1080x1920(benchmark::State& state) {
    RunningGame game(10, 1080, 1920);
    SoftwareDrawing drawing(game.runtime->GetScene(), 1080, 1920);
    for (auto _ : state) drawing.render.RunStage();
    ReportFrameBudget(state);
}
BENCHMARK(BM_InGameScreenDrawnBySoftware1080x1920)->Unit(benchmark::kMillisecond);

}  // namespace
