#pragma once
// The content rules: every list long enough for its wrap rule, every level of sensible size
// with its cells, colours, moves and at least one goal that can be met, and the booster,
// skin, shop, gift and notification tables usable. Each problem names its file, list and
// entry, so an author can find it.
//
// The game and the content check apply the same rules. A problem that would leave the game
// unplayable (a list the game reads without entries, no skins, …) is fatal: the load fails
// on it. Every other problem is mended the way the game plays it (tiles beyond the grid
// dropped, moves below 1 raised, negative goals to 0, unknown kinds to random balls, …), and
// its message says how.

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "content/game_config.h"

namespace linkfall {

/// Grid sizes the board is laid out for (columns and rows each).
inline constexpr int kMinGridSize = 3;
inline constexpr int kMaxGridSize = 9;
/// What a level's moves become when they are not above 0.
inline constexpr int kMendedMoves = 20;

/// One content problem.
struct ContentProblem {
    std::string list;             ///< list or table name ("listLevelV2"); empty for a file error
    int index = -1;               ///< 0-based entry; -1 for the list as a whole
    std::string entry = "level";  ///< what an entry is called: "level", "board" or "entry"
    std::string message;          ///< the problem, then what the game does about it
    std::string file;             ///< the file of the game folder that holds it ("levels_v2.json")
    bool fatal = false;           ///< the game does not start with it; else it is mended at load

    /// "listLevelV2[3] (level 4): message", "listLevelV2: message" or just the message.
    std::string Text() const;
};

/// The grid size the game uses for an authored one: the size itself from kMinGridSize to
/// kMaxGridSize, 6 for a missing (0 or negative) one, else the nearest limit.
int MendedGridSize(int value);

/// Applies the content rules to `config`: every problem, list by list, entries in order;
/// the tolerable ones are mended in `config` as their messages say.
std::vector<ContentProblem> MendGameConfig(GameConfig& config);

/// The problems MendGameConfig would find, leaving `config` as it is.
std::vector<ContentProblem> CheckGameConfig(const GameConfig& config);

/// Loads `contentDir`/game/ as the game does and answers what the rules found there; a file
/// that does not load is the one problem.
std::vector<ContentProblem> CheckContent(const std::filesystem::path& contentDir);

/// Checks `contentDir` and prints one line per problem to `out`, then a summary. Returns
/// 0 when the content is fine, 1 when the game mends its problems, 3 when the game would not
/// start with it (a file that does not load, or a fatal problem).
int RunContentCheck(const std::filesystem::path& contentDir, std::ostream& out);

}  // namespace linkfall
