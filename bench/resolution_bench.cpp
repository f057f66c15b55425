// One full link on the largest main-list board, through the real touch path: the frames of
// linking, removal, goal counting, gravity, refill and pinwheel turns until the board takes
// the next link. Reported as the logic time of all those frames together and of the worst
// single frame, each as a share of the 16.7 ms frame budget.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <sstream>

#include "app/autoplay_bot.h"
#include "app/board_script_hooks.h"
#include "app/script_command.h"
#include "app/script_runner.h"
#include "board/bot/link_planner.h"
#include "frame/game_data.h"
#include "running_game.h"
#include "support/allocation_counter.h"

namespace {

using namespace linkfall;

void BM_OneLinkResolvedOnTheLargestBoard(benchmark::State& state) {
    bench::RunningGame game(1);
    std::ostringstream sink;
    ScriptRunner runner(*game.runtime, sink);
    ConnectBoardHooks(runner.Board());
    GamePlayGroup& board = PoolData::Get<GamePlayGroup>();
    const int level = bench::LargestLevel();

    double worst = 0.0;
    long frames = 0;
    long allocations = 0;
    auto timedFrame = [&] {
        const auto start = std::chrono::steady_clock::now();
        game.runtime->RunFrame();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        worst = std::max(worst, seconds);
        ++frames;
        return seconds;
    };
    for (auto _ : state) {
        // A fresh board each time, so every link is a long one on a full grid.
        PoolData::Get<PlayerData>().level = level;
        PoolData::Get<PlayerData>().isFree3Move = false;
        board.InitLevel();
        for (int i = 0; i < 600 && !BoardTakesLink(&board); ++i) game.runtime->RunFrame();
        // The link the bot would play.
        std::optional<std::vector<rules::Cell>> link =
            bot::LinkPlanner::ChooseLink(BoardSnapshotOf(board));
        if (!link) {
            state.SkipWithError("no link on the board");
            return;
        }
        ScriptCommand drag;
        drag.op = ScriptOp::Drag;
        for (const rules::Cell& cell : *link) drag.cells.push_back({cell.row, cell.column});

        if (testing::AllocationCounter::Available()) testing::AllocationCounter::Start();
        const auto start = std::chrono::steady_clock::now();
        runner.Run(drag);
        double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        for (int i = 0; i < 1200 && !BoardTakesLink(&board) &&
                        PoolData::Get<GameData>().gameState == GameState::Playing;
             ++i) {
            seconds += timedFrame();
        }
        state.SetIterationTime(seconds);
        if (testing::AllocationCounter::Available())
            allocations += testing::AllocationCounter::Stop();
    }
    if (testing::AllocationCounter::Available()) {
        state.counters["allocations_per_link"] =
            static_cast<double>(allocations) / static_cast<double>(state.iterations());
    }
    state.counters["worst_frame_budget"] = worst / (1.0 / 60.0);
    state.counters["frames_per_link"] =
        static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["frame_budget"] = benchmark::Counter(
        1.0 / 60.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_OneLinkResolvedOnTheLargestBoard)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
