// The draw-line solver as the content check runs it: every shipped draw-line puzzle of both
// lists solved from its record, reported as puzzles per CPU second; and the hardest of them
// (the one that takes the most cells) on its own.

#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

#include "board/rules/draw_line_content_check.h"
#include "board/rules/draw_line_solver.h"
#include "content/content_loader.h"
#include "content/game_config.h"

namespace {

using namespace linkfall;

// The config is read once, on the first call, and kept for the whole process. Both benchmarks call
// this before their timed loops, so neither measures file reading. A failed load gives a default
// GameConfig instead of an error.
const GameConfig& Shipped() {
    static const GameConfig config = [] {
        std::string error;
        std::vector<ContentProblem> problems;
        std::optional<GameConfig> loaded =
            LoadGameConfig(std::string(LINKFALL_SOURCE_DIR) + "/content", &error, &problems);
        return loaded.value_or(GameConfig{});
    }();
    return config;
}

void BM_SolveEveryShippedDrawLinePuzzle(benchmark::State& state) {
    const GameConfig& config = Shipped();
    int puzzles = 0;
    for (auto _ : state) {
        const rules::DrawLineContentReport report = rules::CheckDrawLinePuzzles(config);
        benchmark::DoNotOptimize(report.steps);
        if (!report.problems.empty()) state.SkipWithError(report.problems.front().Text().c_str());
        // Summed over all iterations because the rate counter divides the total by the CPU time of
        // the whole run: 3 iterations of 100 puzzles in 2 CPU seconds report 150.
        puzzles += report.puzzles;
    }
    state.counters["puzzles/s"] = benchmark::Counter(puzzles, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SolveEveryShippedDrawLinePuzzle)->Unit(benchmark::kMillisecond);

void BM_SolveTheHardestShippedDrawLinePuzzle(benchmark::State& state) {
    const GameConfig& config = Shipped();
    std::optional<rules::DrawLinePuzzle> hardest;
    // Starts below any possible count, so a puzzle solved in 0 steps can still be picked and
    // `hardest` stays empty only when both lists hold no puzzle.
    long most = -1;
    for (const auto* list : {&config.listLevelDraw, &config.listLevelDrawV2}) {
        for (const LevelInfo& level : *list) {
            rules::DrawLinePuzzle puzzle =
                rules::DrawLinePuzzle::Build(rules::DrawLinePuzzle::SetupOf(level, false), nullptr);
            // Every puzzle is solved once here, ahead of the timed loop, so the search for the
            // hardest adds nothing to the measured time.
            const long steps = rules::SolveDrawLine(puzzle).steps;
            // A strict comparison keeps the earlier puzzle on a tie: counts of 40, 90 and 90 pick
            // the second. The move below is fine because `puzzle` is not used again in this pass.
            if (steps > most) {
                most = steps;
                hardest = std::move(puzzle);
            }
        }
    }
    if (!hardest) {
        state.SkipWithError("no draw-line puzzle in the shipped content");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(rules::SolveDrawLine(*hardest).steps);
    // A plain value, not a rate: the step count found while choosing, which explains the time
    // beside it.
    state.counters["cells"] = static_cast<double>(most);
}
BENCHMARK(BM_SolveTheHardestShippedDrawLinePuzzle)->Unit(benchmark::kMicrosecond);

}  // namespace
