// The draw-line solver on small hand-made puzzles: it finds routes where there are some, and
// the rules take every route drawn through its cells' centres; it proves there are none where
// pairs must cross; it routes a pair around another; and it stops at its bound.

#include "board/rules/draw_line_solver.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace linkfall::rules {
namespace {

PlayerType ColourOf(std::size_t index) {
    const PlayerType colours[] = {PlayerType::PlayerRed, PlayerType::PlayerGreen,
                                  PlayerType::PlayerBlue, PlayerType::PlayerYellow,
                                  PlayerType::PlayerPurple};
    return colours[index];
}

// A puzzle drawn as rows of letters, the top row first. Each letter other than '.' is one
// pair and appears exactly twice; a lower-case letter is a second pair of its capital's
// colour.
DrawLinePuzzle Sketch(const std::vector<std::string>& rows) {
    DrawLineSetup setup;
    setup.columns = static_cast<int>(rows.front().size());
    setup.rows = static_cast<int>(rows.size());
    const auto at = [&](int r, int c) {
        return DrawPoint{static_cast<float>(c) - 0.5f * static_cast<float>(setup.columns - 1),
                         0.5f * static_cast<float>(setup.rows - 1) - static_cast<float>(r)};
    };
    const std::string letters = "RGBYP";
    std::string seen;
    for (int r = 0; r < setup.rows; ++r) {
        for (int c = 0; c < setup.columns; ++c) {
            const char letter = rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            if (letter == '.') continue;
            const std::size_t known = seen.find(letter);
            if (known != std::string::npos) {
                setup.pairs[known].ends[1] = at(r, c);
                continue;
            }
            seen += letter;
            const auto colour = static_cast<std::size_t>(
                letters.find(static_cast<char>(std::toupper(static_cast<unsigned char>(letter)))));
            DrawPair pair;
            pair.colour = ColourOf(colour);
            pair.ends[0] = at(r, c);
            setup.pairs.push_back(pair);
            setup.goals.Set(pair.colour, setup.goals.Count(pair.colour) + 2);
        }
    }
    std::vector<std::string> problems;
    DrawLinePuzzle puzzle = DrawLinePuzzle::Build(setup, &problems);
    EXPECT_TRUE(problems.empty()) << problems.front();
    return puzzle;
}

// Draws every route as a finger would, through the centres of its cells, and answers whether
// the rules joined each pair and won the level.
bool RulesTakeRoutes(DrawLinePuzzle puzzle, const DrawSolution& solution, std::string& why) {
    for (int p = 0; p < puzzle.PairCount(); ++p) {
        const auto& route = solution.routes[static_cast<std::size_t>(p)];
        if (puzzle.Grab(p, 0).event != StrokeResult::Event::Started) {
            why = "pair " + std::to_string(p) + " was not grabbed";
            return false;
        }
        StrokeResult last;
        for (std::size_t k = 1; k < route.size(); ++k) {
            last = puzzle.Extend(CellCentre(puzzle, route[k]));
            if (last.event == StrokeResult::Event::Failed) {
                why = "pair " + std::to_string(p) + " touched " + StrokeFaultName(last.fault);
                return false;
            }
        }
        if (last.event != StrokeResult::Event::Joined) {
            why = "pair " + std::to_string(p) + " was not joined";
            return false;
        }
    }
    if (puzzle.GetOutcome() != Outcome::Won) why = "the level was not won";
    return puzzle.GetOutcome() == Outcome::Won;
}

struct SolverCase {
    const char* name;
    std::vector<std::string> rows;
    DrawVerdict verdict;
};

class DrawLineSolver : public testing::TestWithParam<SolverCase> {};

TEST_P(DrawLineSolver, DecidesThePuzzleAndTheRulesTakeItsRoutes) {
    const SolverCase& row = GetParam();
    const DrawLinePuzzle puzzle = Sketch(row.rows);
    const DrawSolution solution = SolveDrawLine(puzzle);
    ASSERT_EQ(solution.verdict, row.verdict) << DrawVerdictName(solution.verdict);
    if (row.verdict != DrawVerdict::Solved) {
        EXPECT_TRUE(solution.routes.empty());
        return;
    }
    ASSERT_EQ(static_cast<int>(solution.routes.size()), puzzle.PairCount());
    std::string why;
    EXPECT_TRUE(RulesTakeRoutes(puzzle, solution, why)) << why;
}

INSTANTIATE_TEST_SUITE_P(
    Puzzles, DrawLineSolver,
    testing::Values(
        SolverCase{"straight_rows", {"R..R", "G..G", "B..B"}, DrawVerdict::Solved},
        SolverCase{"neighbours", {"RR.", "...", "GG."}, DrawVerdict::Solved},
        SolverCase{"corners_must_cross", {"R.G", "...", "G.R"}, DrawVerdict::NoSolution},
        SolverCase{"plus_must_cross", {".G.", "R.R", ".G."}, DrawVerdict::NoSolution},
        SolverCase{"two_pairs_of_one_colour_cross", {"R.r", "...", "r.R"}, DrawVerdict::NoSolution},
        SolverCase{"walled_in", {"RG.", "G..", "..R"}, DrawVerdict::NoSolution},
        SolverCase{"around_another", {"RGR", ".G.", "..."}, DrawVerdict::Solved},
        SolverCase{"nested", {"R...R", ".G.G.", "B...B", "Y...Y", "....."}, DrawVerdict::Solved},
        SolverCase{
            "five_pairs", {"R...G", ".B..Y", ".PRG.", "B..P.", "Y...."}, DrawVerdict::Solved}),
    [](const testing::TestParamInfo<SolverCase>& row) { return std::string(row.param.name); });

TEST(DrawLineSolverRoutes, APairBlockedByAnotherGoesAroundItAndKeepsOffItsCells) {
    // Red's straight way is held by green's endpoints, so it must go down and round.
    const DrawLinePuzzle puzzle = Sketch({"RGR", ".G.", "..."});
    const DrawSolution solution = SolveDrawLine(puzzle);
    ASSERT_EQ(solution.verdict, DrawVerdict::Solved);
    const auto& red = solution.routes[0];
    const std::vector<DrawCell> around = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}};
    EXPECT_EQ(red, around);
    // No cell of one route is on another route.
    for (const DrawCell cell : red) {
        for (const DrawCell other : solution.routes[1]) EXPECT_FALSE(cell == other);
    }
}

TEST(DrawLineSolverRoutes, ALineIsOnItsRouteOnlyWhenItRunsAlongItsCells) {
    DrawLinePuzzle puzzle = Sketch({".R.R.", "G...G", "....."});
    const std::vector<DrawCell> straight = {{0, 1}, {0, 2}, {0, 3}};
    const std::vector<DrawCell> down = {{0, 1}, {1, 1}, {1, 2}, {1, 3}, {0, 3}};
    EXPECT_FALSE(LineFollowsRoute(puzzle, 0, straight)) << "an open pair has no line";
    // Drawn down through the middle row, from the far end.
    ASSERT_EQ(puzzle.Grab(0, 1).event, StrokeResult::Event::Started);
    for (auto it = down.rbegin() + 1; it != down.rend(); ++it)
        puzzle.Extend(CellCentre(puzzle, *it));
    ASSERT_TRUE(puzzle.IsJoined(0));
    EXPECT_TRUE(LineFollowsRoute(puzzle, 0, down));
    EXPECT_FALSE(LineFollowsRoute(puzzle, 0, straight));
}

TEST(DrawLineSolverRoutes, ASearchPastItsBoundIsUndecidedNotUnsolvable) {
    // Solvable, but only after more cells than the bound allows.
    const DrawLinePuzzle puzzle =
        Sketch({"R.....", "......", "......", "......", "......", "G....R", "G....."});
    const DrawSolution bounded = SolveDrawLine(puzzle, {.maxSteps = 3});
    EXPECT_EQ(bounded.verdict, DrawVerdict::Undecided);
    EXPECT_TRUE(bounded.routes.empty());
    EXPECT_LE(bounded.steps, 4);
    EXPECT_EQ(SolveDrawLine(puzzle).verdict, DrawVerdict::Solved);
}

TEST(DrawLineSolverRoutes, AnEndpointOffTheCellCentresIsNamed) {
    DrawLineSetup setup;
    setup.columns = 4;
    setup.rows = 3;
    setup.pairs.push_back({PlayerType::PlayerRed, {{-1.5f, 1.0f}, {1.2f, 0.3f}}});
    setup.goals.Set(PlayerType::PlayerRed, 2);
    const DrawLinePuzzle puzzle = DrawLinePuzzle::Build(setup, nullptr);
    const DrawSolution solution = SolveDrawLine(puzzle);
    EXPECT_EQ(solution.verdict, DrawVerdict::OffCells);
    EXPECT_EQ(solution.problem,
              "pair 1: endpoint 2 at (1.2, 0.3) is not at the centre of a cell of the 4 x 3 "
              "board");
}

TEST(DrawLineSolverRoutes, CellsAndTheirCentresMeetBothWays) {
    const DrawLinePuzzle puzzle = Sketch({"R..R", "G..G", "B..B"});
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column) {
            DrawCell back;
            ASSERT_TRUE(CellAtCentre(puzzle, CellCentre(puzzle, {row, column}), back));
            EXPECT_EQ(back, (DrawCell{row, column}));
        }
    }
    EXPECT_EQ(CellCentre(puzzle, {0, 0}), (DrawPoint{-1.5f, 1.0f}));
    DrawCell none;
    EXPECT_FALSE(CellAtCentre(puzzle, {0.0f, 0.0f}, none));  // between two cells
    EXPECT_FALSE(CellAtCentre(puzzle, {2.5f, 0.0f}, none));  // off the board
}

}  // namespace
}  // namespace linkfall::rules
