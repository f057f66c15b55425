// One start-up read of the shipped game configuration (every file of content/game/, the
// content rules included), as a share of a frame: the game reads it before its first frame.

#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "content/content_loader.h"
#include "engine/base/log.h"
#include "frame_budget.h"

namespace {

void BM_LoadGameConfigOfTheShippedContent(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    for (auto _ : state) {
        std::string error;
        std::optional<linkfall::GameConfig> config =
            linkfall::LoadGameConfig(LINKFALL_SOURCE_DIR "/content", &error);
        if (!config) {
            state.SkipWithError(error.c_str());
            break;
        }
        benchmark::DoNotOptimize(config);
    }
    engine::Log::SetStderrEnabled(true);
    ReportFrameBudget(state);
}
BENCHMARK(BM_LoadGameConfigOfTheShippedContent)->Unit(benchmark::kMillisecond);

}  // namespace
