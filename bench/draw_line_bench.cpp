// A draw-line stroke step on the rules: the finger's way checked against every endpoint and
// every drawn line of a full 6 x 6 puzzle, with four long lines joined.

#include <benchmark/benchmark.h>

#include <vector>

#include "board/rules/draw_line_rules.h"

namespace linkfall::rules {
namespace {

// Five rows of snakes: four pairs joined along rows 0 to 3, and pair 4's stroke wandering
// along the bottom row.
DrawLinePuzzle FullBoard() {
    DrawLineSetup setup;
    setup.columns = 6;
    setup.rows = 6;
    const PlayerType colours[] = {PlayerType::PlayerRed, PlayerType::PlayerGreen,
                                  PlayerType::PlayerBlue, PlayerType::PlayerYellow,
                                  PlayerType::PlayerPurple};
    for (int row = 0; row < 5; ++row) {
        const float y = 2.5f - static_cast<float>(row);
        setup.pairs.push_back({colours[row], {{-2.5f, y}, {2.5f, y}}});
        setup.goals.Set(colours[row], 2);
    }
    DrawLinePuzzle puzzle = DrawLinePuzzle::Build(setup, nullptr);
    for (int pair = 0; pair < 4; ++pair) {
        const float y = 2.5f - static_cast<float>(pair);
        puzzle.Grab(pair, 0);
        for (float x = -2.5f; x <= 2.6f; x += 0.05f) puzzle.Extend({x, y});
    }
    return puzzle;
}

void BM_DrawLineStrokeStep(benchmark::State& state) {
    DrawLinePuzzle puzzle = FullBoard();
    puzzle.Grab(4, 0);
    float x = -2.0f;
    float step = 0.07f;
    for (auto _ : state) {
        // Back and forth along the bottom row's middle, never reaching the partner.
        x += step;
        if (x > 1.5f || x < -2.0f) step = -step;
        benchmark::DoNotOptimize(puzzle.Extend({x, -1.5f - 0.1f * (step > 0.0f ? 1.0f : -1.0f)}));
        if (puzzle.Stroke().size() > 200) {
            puzzle.Release();
            puzzle.Grab(4, 0);
        }
    }
}
BENCHMARK(BM_DrawLineStrokeStep);

}  // namespace
}  // namespace linkfall::rules
