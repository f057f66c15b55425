// The bomb booster on the largest main-list board: armed, fired at the middle ball, then every
// frame of its flight, removal, goal counting, gravity and refill until the board takes the
// next link. Reported as the logic time of all those frames together and of the worst single
// frame, each as a share of the 16.7 ms frame budget, with the heap allocations on the way.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "app/autoplay_bot.h"
#include "board/scene/ball_color.h"
#include "frame/game_data.h"
#include "running_game.h"
#include "support/allocation_counter.h"

namespace {

using namespace linkfall;

void BM_BombOnTheLargestBoard(benchmark::State& state) {
    bench::RunningGame game(1);
    GamePlayGroup& board = PoolData::Get<GamePlayGroup>();
    const int level = bench::LargestLevel();

    double worst = 0.0;
    long frames = 0;
    long allocations = 0;
    for (auto _ : state) {
        PoolData::Get<PlayerData>().level = level;
        PoolData::Get<PlayerData>().isFree3Move = false;
        board.InitLevel();
        for (int i = 0; i < 600 && !BoardTakesLink(&board); ++i) game.runtime->RunFrame();
        const rules::BoardState& rules = board.State();
        BallColor* target = board.BallAt(rules.Rows() / 2, rules.Columns() / 2);
        if (target == nullptr || !board.ShowChooseBall(TypeSkill::Boom, [] {})) {
            state.SkipWithError("the bomb could not be armed");
            return;
        }

        if (testing::AllocationCounter::Available()) testing::AllocationCounter::Start();
        const auto start = std::chrono::steady_clock::now();
        board.chooseBall(*target);
        double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        for (int i = 0; i < 1200 && (board.IsBoosterBusy() || !BoardTakesLink(&board)) &&
                        PoolData::Get<GameData>().gameState == GameState::Playing;
             ++i) {
            const auto frameStart = std::chrono::steady_clock::now();
            game.runtime->RunFrame();
            const double frame =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart)
                    .count();
            worst = std::max(worst, frame);
            seconds += frame;
            ++frames;
        }
        state.SetIterationTime(seconds);
        if (testing::AllocationCounter::Available())
            allocations += testing::AllocationCounter::Stop();
    }
    if (testing::AllocationCounter::Available()) {
        state.counters["allocations_per_bomb"] =
            static_cast<double>(allocations) / static_cast<double>(state.iterations());
    }
    state.counters["worst_frame_budget"] = worst / (1.0 / 60.0);
    state.counters["frames_per_bomb"] =
        static_cast<double>(frames) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BombOnTheLargestBoard)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
