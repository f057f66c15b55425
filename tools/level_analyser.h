#pragma once
// The level analyser: which levels to play (every entry of the chosen lists, each through
// the level number and flags that make the game pick it), the script that plays them with
// the autoplay bot, the same tries played on the board's rules alone (the model), what the
// bot's lines say, and the report (CSV and one HTML page).

#include <array>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/bot/player_model.h"
#include "content/game_config.h"

namespace linkfall {
class GameData;
class PlayerData;
}  // namespace linkfall

namespace linkfall::analyser {

/// One list entry to play, and how the game is brought to it.
struct PlannedLevel {
    std::string list;  ///< "listLevel", "listBossV1", …
    int entry = 0;     ///< 1-based
    int level = 0;     ///< the player level that plays it
    std::string kind;  ///< "normal", "boss", "7x7", "tutorial"
    int moves = 0;     ///< authored moves
    /// Script lines of the flags the analyser was asked to turn on (`--flag`), applied after
    /// the list's own; empty without any.
    std::string flags;
};

/// A list the analyser knows, with what the bot can do with it.
struct ListPlan {
    std::string name;
    bool playable = true;  ///< false for a list the bot cannot play (none at present)
    std::string flags;     ///< script lines that make the game choose this list
};

/// Every list of the configuration in report order.
const std::vector<ListPlan>& KnownLists();

/// The entries of a known list, or null for a name that is none.
const std::vector<LevelInfo>* LevelList(const GameConfig& config, const std::string& name);

/// The ball lists that must all be won (the main lists).
const std::vector<std::string>& MainLists();

/// The entries of `lists` within entries [from, to] (1-based, clipped to each list), in
/// list then entry order. Lists that are not playable are left out.
std::vector<PlannedLevel> PlanLevels(const GameConfig& config,
                                     const std::vector<std::string>& lists, int from, int to);

/// The seed of one try of one entry: the same for every run and every grouping of jobs.
std::uint32_t TrySeed(const PlannedLevel& level, int attempt);

/// Script lines that put the player on a planned level: the level number, and on a 7x7
/// level the 7x7 anchor.
std::string PlayerLines(const PlannedLevel& level);

/// Script lines that give the player the booster stocks and coins of a new player, so every
/// try with boosters starts with the same (one of each booster, no coins).
std::string BoosterStockLines();

/// Script that plays `levels` (all of one list) once each, try `attempt`: one bot line per
/// level, in order. With `boosters` each level starts from BoosterStockLines (the child runs
/// the bot with --boosters).
std::string PlayScript(const std::vector<PlannedLevel>& levels, int attempt, bool boosters = false);

/// Applies script lines of the form `set game.FIELD VALUE` and `set player.FIELD VALUE` to
/// the records (other lines are skipped); false with `error` naming the first bad line.
bool ApplySetLines(const std::string& lines, GameData& game, PlayerData& player,
                   std::string* error);

/// The records a try of `level` starts from, as the game holds them after PlayScript's lines
/// on a fresh data folder: the defaults, the list's flags and the player's lines (and with
/// `boosters` the stock lines).
bool RecordsFor(const PlannedLevel& level, GameData& game, PlayerData& player, std::string* error,
                bool boosters = false);

/// The list and entry whose moves and goals a try of `level` plays, as the bot's line names
/// them: the planned entry, or the boss board its flags put on it.
std::pair<std::string, int> PlayedEntry(const GameConfig& config, const PlannedLevel& level);

/// What one bot line says about a level.
struct PlayResult {
    std::string list;
    int entry = 0;
    bool won = false;
    int movesLeft = 0;
    int movesUsed = 0;
    int stars = 0;
    bool unfinished = false;  ///< the bot gave the level up (a reason was given)
    int boostersUsed = 0;     ///< boosters fired, of every kind
};

/// Reads the bot's output: one result per level line, in order (summary lines skipped).
std::vector<PlayResult> ReadResults(const std::string& output);

/// Plays `levels` once each, try `attempt`, on the board's rules in this process, as the
/// bot would in PlayScript's child (with `boosters`, the child of PlayScript with boosters;
/// with `skill`, the child run with that --skill): one result per level, in order, naming
/// the list and entry the records reached. Empty with `error` when the records cannot be
/// made.
std::vector<PlayResult> PlayOnModel(const GameConfig& config,
                                    const std::vector<PlannedLevel>& levels, int attempt,
                                    std::string* error, bool boosters = false,
                                    bot::Skill skill = bot::Skill::Strong);

/// Tries and wins of one player model on one entry.
struct SkillTally {
    int tries = 0;
    int wins = 0;
    double WinRate() const { return tries > 0 ? static_cast<double>(wins) / tries : 0.0; }
};

/// Totals of one entry over its tries.
struct LevelStats {
    PlannedLevel level;
    int tries = 0;
    int wins = 0;
    int unfinished = 0;
    long long movesLeftOnWins = 0;
    long long movesUsed = 0;
    long long stars = 0;
    int missing = 0;  ///< tries whose line never came (the child failed), of either kind
    /// The same tries played with a new player's boosters.
    int boosterTries = 0;
    int boosterWins = 0;
    long long boostersUsed = 0;
    /// The same tries played by each player model asked for (--skills), by bot::Skill; a
    /// model not asked for has no tries.
    std::array<SkillTally, std::size(bot::kSkills)> skills{};
    /// The share of tries the designer wants a casual player to win (the generator's curve);
    /// none for a list the generator draws no curve for.
    std::optional<double> target;

    SkillTally& Tally(bot::Skill skill) { return skills[static_cast<std::size_t>(skill)]; }
    const SkillTally& Tally(bot::Skill skill) const {
        return skills[static_cast<std::size_t>(skill)];
    }
    double WinRate() const { return tries > 0 ? static_cast<double>(wins) / tries : 0.0; }
    double BoosterWinRate() const {
        return boosterTries > 0 ? static_cast<double>(boosterWins) / boosterTries : 0.0;
    }
    std::optional<double> MeanMovesLeft() const {
        if (wins == 0) return std::nullopt;
        return static_cast<double>(movesLeftOnWins) / wins;
    }
};

/// Key of an entry: list name and entry.
using LevelKey = std::pair<std::string, int>;

/// CSV: one header line, then one row per entry in plan order. The columns of the player
/// models (tries, wins and win rate of each, casual first) and the target come after the
/// older ones, so those keep their places.
void WriteCsv(std::ostream& out, const std::vector<LevelStats>& stats);

/// One self-contained HTML page: a summary table and, per list, a win-rate chart (inline
/// SVG) with the boss and special levels marked, each player model's rate as a dot and the
/// designer's target as a line. `notes` are shown above the charts.
void WriteHtml(std::ostream& out, const std::vector<LevelStats>& stats, int tries,
               const std::vector<std::string>& notes);

}  // namespace linkfall::analyser
