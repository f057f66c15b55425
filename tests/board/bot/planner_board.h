#pragma once
// Hand-made boards for the bot's tests: rows of kinds (row 0 first, as the board stores
// them), goals and box overlays, built into the board the bot reads.

#include <string>
#include <utility>
#include <vector>

#include "board/bot/link_planner.h"
#include "board/rules/resolution.h"
#include "util/seeded_random.h"

namespace linkfall::bot::testboard {

inline constexpr PlayerType B = PlayerType::PlayerBlue;
inline constexpr PlayerType G = PlayerType::PlayerGreen;
inline constexpr PlayerType P = PlayerType::PlayerPurple;
inline constexpr PlayerType R = PlayerType::PlayerRed;
inline constexpr PlayerType Y = PlayerType::PlayerYellow;
inline constexpr PlayerType W = PlayerType::Pinwheel;
inline constexpr PlayerType Any = PlayerType::AllBall;
inline constexpr PlayerType Box = PlayerType::Box;

struct Goal {
    PlayerType kind;
    int count;
};

/// The board of `rows`, with `goals`, box overlays on the tiles `boxes`, 10 moves and red
/// refills; a pinwheel kind stands as an authored pinwheel.
inline PlannerBoard Board(std::vector<std::vector<PlayerType>> rows, std::vector<Goal> goals = {},
                          std::vector<int> boxes = {}) {
    rules::BoardSetup setup;
    setup.rows = static_cast<int>(rows.size());
    setup.columns = static_cast<int>(rows.front().size());
    for (const auto& row : rows) {
        for (PlayerType kind : row) {
            if (kind == W) setup.pinwheelTiles.push_back(static_cast<int>(setup.tiles.size()));
            setup.tiles.push_back(kind);
        }
    }
    setup.colours = {R};
    for (const Goal& goal : goals) setup.goals.Set(goal.kind, goal.count);
    setup.boxes = std::move(boxes);
    setup.moves = 10;
    SeededRandom rng(1);
    return PlannerBoard{rules::BoardState::Build(setup, rng), {}, 9};
}

/// The cells of a link as "r,c r,c …", for messages.
inline std::string Text(const std::vector<rules::Cell>& link) {
    std::string text;
    for (const rules::Cell cell : link)
        text += std::to_string(cell.row) + "," + std::to_string(cell.column) + " ";
    return text;
}

}  // namespace linkfall::bot::testboard
