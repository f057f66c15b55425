#pragma once
// Helpers for talking to a running game: the next JSON line it prints, a dump, a three-ball
// drag read off the dump's grid, and whether a screenshot is a PNG. Header-only, like
// json_lines.h, so test programs that do not link the engine's JSON need not link it.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/json_util.h"
#include "support/interactive_binary.h"

namespace linkfall::testing {

/// The environment of a run that is not about ads: the ad network finds none, so one level
/// follows another without an interstitial between them.
inline const std::vector<std::string> kNoAdsEnv = {"LINKFALL_AD_NETWORK_FILL_RATE=0"};

/// The next line the game prints that is a JSON object (at most 50 lines on); null JSON when
/// its output ends first.
inline engine::json::Json ReadJson(InteractiveBinary& game) {
    for (int i = 0; i < 50; ++i) {
        const std::string line = game.ReadLine();
        if (line.empty()) break;
        if (line.front() == '{')
            return engine::json::Parse(line, nullptr).value_or(engine::json::Json());
    }
    return {};
}

/// Asks for a dump and reads it.
inline engine::json::Json Dump(InteractiveBinary& game) {
    game.Send("dump");
    return ReadJson(game);
}

/// Three neighbours of one ball colour other than `avoid` (or of `only`, when it is set) on
/// the dump's `grid`, as a `drag` line; none when the grid holds no such three.
inline std::optional<std::string> TripleAvoiding(const engine::json::Json& grid, int avoid,
                                                 int only = -1) {
    const int rows = static_cast<int>(grid.size());
    const int steps[4][2] = {{0, 1}, {1, 0}, {1, 1}, {1, -1}};
    for (int r = 0; r < rows; ++r) {
        const int columns = static_cast<int>(grid[r].size());
        for (int c = 0; c < columns; ++c) {
            const int kind = grid[r][c];
            if (kind < 0 || kind > 4 || (avoid >= 0 && kind == avoid)) continue;
            if (only >= 0 && kind != only) continue;
            for (auto& d : steps) {
                const int r2 = r + 2 * d[0], c2 = c + 2 * d[1];
                if (r2 >= rows || c2 < 0 || c2 >= columns) continue;
                if (grid[r + d[0]][c + d[1]] == kind && grid[r2][c2] == kind) {
                    auto cell = [](int a, int b) {
                        return std::to_string(a) + "," + std::to_string(b);
                    };
                    return "drag " + cell(r, c) + " " + cell(r + d[0], c + d[1]) + " " +
                           cell(r2, c2);
                }
            }
        }
    }
    return std::nullopt;
}

/// Whether `file` starts as a PNG does.
inline bool IsPng(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    char head[4] = {};
    in.read(head, 4);
    return in && head[1] == 'P' && head[2] == 'N' && head[3] == 'G';
}

/// A copy of the shipped content under `dir` with level 1 cut to two moves for nine red
/// balls: two links of three run out of moves before the goal, and a continue's three can
/// win it.
inline std::filesystem::path ContentWithShortFirstLevel(const std::filesystem::path& dir) {
    const std::filesystem::path content = dir / "content";
    std::filesystem::copy(std::filesystem::path(LINKFALL_SOURCE_DIR) / "content", content,
                          std::filesystem::copy_options::recursive);
    const std::filesystem::path levels = content / "game" / "levels_main.json";
    std::ifstream in(levels);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    engine::json::Json list = engine::json::Parse(text, nullptr).value_or(engine::json::Json());
    list.at(0)["moves"] = 2;
    list.at(0)["r_Balls"] = 9;
    std::ofstream(levels, std::ios::trunc) << list.dump();
    return content;
}

}  // namespace linkfall::testing
