#include "content/level_kind.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace linkfall {
namespace {

// Start and spacing of the draw-line schedule in use.
struct TwoDotSchedule {
    std::int64_t start;
    std::int64_t range;
    bool second;
};

TwoDotSchedule Schedule(const GameData& game) {
    if (game.abDataTwoDotV2) return {game.levelStartTwoDotV2, game.rangeLevelTwoDotV2, true};
    return {game.levelStartTwoDotV1, game.rangeLevelTwoDotV1, false};
}

// Anchored kinds (7x7, pinwheel): the anchor level itself, and every level five or more
// past it. 64-bit, since a tampered anchor can be any int.
bool AnchoredKind(const GameData& game, int level, int anchor) {
    if (isLevelBoss(game, level) || isGamePlayTwoDot(game, level)) return false;
    const std::int64_t L = SelectableLevel(level);
    return L == anchor || L - anchor > 4;
}

}  // namespace

bool isLevelBoss(const GameData& game, int level) {
    if (!game.abLevelBoss) return false;
    const int L = SelectableLevel(level);
    if (game.abSpaceLevelBossV2) return L == 5 || (L >= 6 && (L - 5) % 3 == 0);
    return L % 5 == 0;
}

bool isLevelBoss(const GameData& game, const PlayerData& player) {
    return isLevelBoss(game, player.level);
}

bool isLevelTwoDot(const GameData& game, int level) {
    const std::int64_t L = SelectableLevel(level);
    const TwoDotSchedule s = Schedule(game);
    if (L == s.start) return true;
    if (s.range < 1) return false;
    // The first schedule counts its spacing from the fixed base 7, not from its start.
    if (s.second) return L > s.start && (L - s.start) % s.range == 0;
    return L >= 8 && (L - 7) % s.range == 0;
}

bool isLevelTwoDot(const GameData& game, const PlayerData& player) {
    return isLevelTwoDot(game, player.level);
}

bool isGamePlayTwoDot(const GameData& game, int level) {
    return game.abGamePlayTwoDot && isLevelTwoDot(game, level);
}

bool isGamePlayTwoDot(const GameData& game, const PlayerData& player) {
    return isGamePlayTwoDot(game, player.level);
}

bool isLevel7x7(const GameData& game, const PlayerData& player, int level) {
    return AnchoredKind(game, level, player.levelHave7x7);
}

bool isLevel7x7(const GameData& game, const PlayerData& player) {
    return isLevel7x7(game, player, player.level);
}

bool isLevelPinwheel(const GameData& game, const PlayerData& player, int level) {
    return AnchoredKind(game, level, player.levelhaveItemPinwheel);
}

bool isLevelPinwheel(const GameData& game, const PlayerData& player) {
    return isLevelPinwheel(game, player, player.level);
}

int ratioMove(const GameData& game, int level) {
    if (game.abChangeMoveV2) return 15;
    return SelectableLevel(level) <= 80 ? 25 : 18;
}

int ratioMove(const GameData& game, const PlayerData& player) {
    return ratioMove(game, player.level);
}

int boardLevel(const GameData& game, int level) {
    const int L = SelectableLevel(level);
    if (L < 6) return 1;
    return game.abSpaceLevelBossV2 ? (L - 5) / 3 + 1 : L / 5;
}

int boardLevel(const GameData& game, const PlayerData& player) {
    return boardLevel(game, player.level);
}

int TwoDotNumber(const GameData& game, int level) {
    const TwoDotSchedule s = Schedule(game);
    if (s.range < 1) return 1;
    // With the first schedule's base 7, a start above 7 + R puts earlier levels into the
    // schedule too; their number would come out below 1, so they count as the first.
    const std::int64_t number = (SelectableLevel(level) - s.start) / s.range + 1;
    return static_cast<int>(std::clamp<std::int64_t>(number, 1, std::numeric_limits<int>::max()));
}

}  // namespace linkfall
