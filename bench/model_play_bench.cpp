// Whole levels played by the bot on the rules alone, as the level analyser's model mode plays
// its tries: a spread of main-list levels (every tenth entry of each of the four lists, the
// larger boards among them) with fixed seeds, reported as levels per CPU second; and the same
// tries with a new player's boosters, as the analyser's second round plays them, and as the
// casual player model plays them (the analyser's --skills).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/bot/model_level_player.h"
#include "content/content_loader.h"
#include "content/game_config.h"
#include "frame/game_data.h"
#include "frame/player_data.h"

namespace {

using namespace linkfall;

struct Try {
    GameData game;
    PlayerData player;
    std::uint32_t seed = 0;
};

std::vector<Try> MainListMix() {
    std::vector<Try> tries;
    for (int list = 0; list < 4; ++list) {
        for (int entry = 1; entry <= 120; entry += 10) {
            Try t;
            t.game.abDataV2 = list == 1;
            t.game.abDataV3 = list == 2;
            t.game.abDataV5 = list == 3;
            t.player.level = entry;
            t.seed = static_cast<std::uint32_t>(1000 * list + entry);
            tries.push_back(t);
        }
    }
    return tries;
}

void PlayTheMix(benchmark::State& state, bool boosters, bot::Skill skill = bot::Skill::Strong) {
    std::string error;
    const std::optional<GameConfig> config =
        LoadGameConfig(std::string(LINKFALL_SOURCE_DIR) + "/content", &error);
    if (!config) {
        state.SkipWithError(error.c_str());
        return;
    }
    const std::vector<Try> mix = MainListMix();
    long long levels = 0;
    long long links = 0;
    for (auto _ : state) {
        for (const Try& t : mix) {
            const bot::ModelLevelResult result =
                bot::PlayModelLevel(*config, t.game, t.player, t.seed, boosters, skill);
            links += result.moves;
            benchmark::DoNotOptimize(result.won);
        }
        levels += static_cast<long long>(mix.size());
    }
    state.counters["levels_per_second"] =
        benchmark::Counter(static_cast<double>(levels), benchmark::Counter::kIsRate);
    state.counters["links_per_level"] = benchmark::Counter(
        static_cast<double>(links) / static_cast<double>(levels > 0 ? levels : 1));
}

void BM_ModelLevelsOfTheMainLists(benchmark::State& state) {
    PlayTheMix(state, false);
}
BENCHMARK(BM_ModelLevelsOfTheMainLists)->Unit(benchmark::kMillisecond);

void BM_ModelLevelsOfTheMainListsWithBoosters(benchmark::State& state) {
    PlayTheMix(state, true);
}
BENCHMARK(BM_ModelLevelsOfTheMainListsWithBoosters)->Unit(benchmark::kMillisecond);

void BM_ModelLevelsOfTheMainListsAsACasualPlayer(benchmark::State& state) {
    PlayTheMix(state, false, bot::Skill::Casual);
}
BENCHMARK(BM_ModelLevelsOfTheMainListsAsACasualPlayer)->Unit(benchmark::kMillisecond);

}  // namespace
