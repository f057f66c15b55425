#pragma once
// Checks that the game configuration is playable: every list long enough for its wrap
// rule, every level of sensible size with its cells, colours, moves and at least one goal
// that can be met, and the booster, skin, shop, gift and notification tables usable. Each
// problem names its list and entry, so an author can find it.

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "content/game_config.h"

namespace linkfall {

/// Grid sizes the board is laid out for (columns and rows each).
inline constexpr int kMinGridSize = 3;
inline constexpr int kMaxGridSize = 9;

/// One content problem.
struct ContentProblem {
    std::string list;             ///< list or table name ("listLevelV2"); empty for a file error
    int index = -1;               ///< 0-based entry; -1 for the list as a whole
    std::string entry = "level";  ///< what an entry is called: "level", "board" or "entry"
    std::string message;

    /// "listLevelV2[3] (level 4): message", "listLevelV2: message" or just the message.
    std::string Text() const;
};

/// Every problem of a loaded configuration, list by list, entries in order.
std::vector<ContentProblem> CheckGameConfig(const GameConfig& config);

/// Loads `contentDir`/game/ and checks it; a file that does not load is the one problem.
std::vector<ContentProblem> CheckContent(const std::filesystem::path& contentDir);

/// Checks `contentDir` and prints one line per problem to `out`, then a summary. Returns
/// 0 when the content is fine, 1 when it has problems, 3 when a file does not load.
int RunContentCheck(const std::filesystem::path& contentDir, std::ostream& out);

}  // namespace linkfall
