// A steady frame of level 1 with the first-level guide on (its hand sliding, its lock read
// against the board every frame) beside the same level without it.

#include <benchmark/benchmark.h>

#include "board/scene/game_play_group.h"
#include "frame/game_data.h"
#include "frame/pool_data.h"
#include "frame_budget.h"
#include "running_game.h"

namespace {

using namespace linkfall;
using bench::RunningGame;

// Arg 0: the tutorial off; 1: on, with the guide shown.
void BM_SteadyFrameOfTheFirstLevel(benchmark::State& state) {
    RunningGame game(1);
    PoolData::Get<GameData>().abTutorial = state.range(0) != 0;
    auto* board = PoolData::TryGet<GamePlayGroup>();
    if (board == nullptr) {
        state.SkipWithError("no board");
        return;
    }
    board->InitLevel();
    for (int i = 0; i < 240; ++i) game.runtime->RunFrame();
    const bool guided = board->GuideStep() == rules::TutorialStep::FirstLink;
    if (board->PlayState() != StatePlayGame::IsPlay || guided != (state.range(0) != 0)) {
        state.SkipWithError("the level did not start as asked");
        return;
    }
    for (auto _ : state) game.runtime->RunFrame();
    ReportFrameBudget(state);
}
BENCHMARK(BM_SteadyFrameOfTheFirstLevel)->Arg(0)->Arg(1);

}  // namespace
