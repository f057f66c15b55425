/*
 * Works out which colours new balls may take and draws one of them. The level's list is first
 * reduced to distinct ball colours, then made into a table that is either weighted or plain, and
 * each draw reads that table with the caller's generator. The two halves agree on one rule:
 * weights run parallel to colours, or are empty.
 */
#include "board/rules/refill.h"

#include <algorithm>
#include <array>

#include "content/level_info.h"
#include "engine/base/log.h"
#include "frame/game_data.h"
#include "util/random_utils.h"
#include "util/seeded_random.h"

namespace linkfall::rules {
namespace {

constexpr std::array<PlayerType, 5> kAllColours = {PlayerType::PlayerBlue, PlayerType::PlayerGreen,
                                                   PlayerType::PlayerPurple, PlayerType::PlayerRed,
                                                   PlayerType::PlayerYellow};
// The order the weighted refill lists its colours in.
constexpr std::array<PlayerType, 5> kWeightOrder = {
    PlayerType::PlayerRed, PlayerType::PlayerGreen, PlayerType::PlayerBlue,
    PlayerType::PlayerYellow, PlayerType::PlayerPurple};

}  // namespace

std::vector<PlayerType> AvailableBallColors(const LevelInfo& level, bool logEmpty) {
    std::vector<PlayerType> colours;
    for (PlayerType kind : level.AvailableColors) {
        // Repeats are dropped so that a colour listed twice does not get a double chance in an
        // equal draw.
        if (IsBallColor(kind) && std::find(colours.begin(), colours.end(), kind) == colours.end()) {
            colours.push_back(kind);
        }
    }
    if (colours.empty()) {
        if (logEmpty)
            engine::Log::Error("AvailableColors names no ball colour; all five colours are used");
        colours.assign(kAllColours.begin(), kAllColours.end());
    }
    return colours;
}

RefillTable RefillColors(const LevelInfo& level, const GameData& game) {
    RefillTable table;
    // The level start has reported an empty list already; refills stay quiet about it.
    const std::vector<PlayerType> available = AvailableBallColors(level, false);
    if (!game.abRatioBallTarget) {
        table.colours = available;
        return table;
    }
    // Only available colours are weighted, so a refill never brings a colour the level
    // does not use.
    for (PlayerType colour : kWeightOrder) {
        if (std::find(available.begin(), available.end(), colour) == available.end()) continue;
        table.colours.push_back(colour);
        // The weights are shares, not final percentages: with a ratio of 70, a goal colour and two
        // others weigh 70, 30 and 30, so the goal colour holds 70 of 130.
        table.weights.push_back(level.GetGoal(colour) > 0 ? game.ratioBallTarget
                                                          : 100.0f - game.ratioBallTarget);
    }
    return table;
}

PlayerType DrawRefillColor(const RefillTable& table, SeededRandom& rng) {
    if (table.colours.empty()) return PlayerType::PlayerRed;
    // Equal sizes mean a weighted table; empty weights fall through to the equal draw below.
    if (table.weights.size() == table.colours.size()) {
        float total = 0.0f;
        for (float weight : table.weights) total += weight;
        const int index = RandomUtils::WeightIndexForDraw(table.weights, rng.Range(0.0f, total));
        return table.colours[static_cast<std::size_t>(index)];
    }
    const auto count = static_cast<int>(table.colours.size());
    // The result is used as an index, so the upper bound must be exclusive.
    return table.colours[static_cast<std::size_t>(rng.Range(0, count))];
}

}  // namespace linkfall::rules
