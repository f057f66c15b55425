// The content check's solver over the draw-line lists: every shipped puzzle is solved and its
// routes, drawn through the rules as strokes, win the level; a broken copy of the content has
// each puzzle that cannot be won named with its list, entry and why.

#include "board/rules/draw_line_content_check.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "content/content_loader.h"
#include "content/level_info.h"

namespace linkfall::rules {
namespace {

const GameConfig& ShippedContent() {
    // Loaded on the first call and shared by the tests, so it is handed out as const and a test
    // that spoils the content works on a copy. If loading fails, the expectation records the error
    // and an empty config is returned, as an empty optional must not be read.
    static const GameConfig config = [] {
        std::string error;
        std::vector<ContentProblem> problems;
        std::optional<GameConfig> loaded =
            LoadGameConfig(std::string(LINKFALL_SOURCE_DIR) + "/content", &error, &problems);
        EXPECT_TRUE(loaded) << error;
        return loaded.value_or(GameConfig{});
    }();
    return config;
}

std::vector<std::string> Texts(const DrawLineContentReport& report) {
    std::vector<std::string> texts;
    for (const ContentProblem& problem : report.problems) texts.push_back(problem.Text());
    return texts;
}

// A pair of `colour` from cell to cell of a board `columns` wide and `rows` high.
DrawInfo PairOn(int columns, int rows, PlayerType colour, int r1, int c1, int r2, int c2) {
    // Turns a row and column into the content's coordinates, centred on 0 with y growing upwards
    // and row 0 at the top. On a board 4 wide and 3 high, (0, 0) becomes (-1.5, 1) and (2, 3)
    // becomes (1.5, -1).
    const auto at = [&](int r, int c) {
        ConfigVector3 p;
        p.x = static_cast<float>(c) - 0.5f * static_cast<float>(columns - 1);
        p.y = 0.5f * static_cast<float>(rows - 1) - static_cast<float>(r);
        return p;
    };
    return DrawInfo{colour, at(r1, c1), at(r2, c2)};
}

TEST(DrawLineContentCheck, EveryShippedPuzzleIsSolvedAndItsRoutesWinThroughTheRules) {
    const GameConfig& config = ShippedContent();
    const DrawLineContentReport report = CheckDrawLinePuzzles(config);
    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(report.problems.empty()) << Texts(report).front();
    // The sum shows that the check went through all three lists. The boss list is only counted
    // here; the loop below draws the routes of the other two.
    EXPECT_EQ(report.puzzles,
              static_cast<int>(config.listLevelDraw.size() + config.listLevelDrawV2.size() +
                               config.listLevelBossDraw.size()));
    struct List {
        const char* name;
        const std::vector<LevelInfo>& levels;
        // Only the V2 list is built with counted moves, so there the routes must also win within
        // the moves the level gives.
        bool countMoves;
    };
    for (const List& list : {List{"listLevelDraw", config.listLevelDraw, false},
                             List{"listLevelDrawV2", config.listLevelDrawV2, true}}) {
        for (std::size_t i = 0; i < list.levels.size(); ++i) {
            SCOPED_TRACE(std::string(list.name) + "[" + std::to_string(i) + "]");
            DrawLinePuzzle puzzle = DrawLinePuzzle::Build(
                DrawLinePuzzle::SetupOf(list.levels[i], list.countMoves), nullptr);
            const DrawSolution solution = SolveDrawLine(puzzle);
            // Stops the test on anything but Solved, since the routes are indexed right below.
            ASSERT_EQ(solution.verdict, DrawVerdict::Solved);
            for (int p = 0; p < puzzle.PairCount(); ++p) {
                const auto& route = solution.routes[static_cast<std::size_t>(p)];
                // A route begins at the pair's side 0, so that end is grabbed and the cells are
                // fed from index 1 on.
                ASSERT_EQ(puzzle.Grab(p, 0).event, StrokeResult::Event::Started);
                StrokeResult last;
                for (std::size_t k = 1; k < route.size(); ++k)
                    last = puzzle.Extend(CellCentre(puzzle, route[k]));
                // Only the result of the last cell is kept: the stroke has to join exactly when it
                // reaches the partner. Lines of earlier pairs stay on the board, so a route that
                // touched one of them would fail here.
                EXPECT_EQ(last.event, StrokeResult::Event::Joined) << "pair " << p;
            }
            EXPECT_EQ(puzzle.GetOutcome(), Outcome::Won);
        }
    }
}

TEST(DrawLineContentCheck, ABrokenCopyOfTheContentHasEachPuzzleThatCannotBeWonNamed) {
    GameConfig config = ShippedContent();
    ASSERT_GE(config.listLevelDraw.size(), 3u);
    ASSERT_GE(config.listLevelDrawV2.size(), 2u);
    // Corner to corner on a 3 x 3 board, both ways: the two lines must cross.
    LevelInfo& crossing = config.listLevelDraw[2];
    crossing.Grid_Width = 3;
    crossing.Grid_Height = 3;
    crossing.levelDraw.listBallInfo = {PairOn(3, 3, PlayerType::PlayerRed, 0, 0, 2, 2),
                                       PairOn(3, 3, PlayerType::PlayerBlue, 0, 2, 2, 0)};
    // One pair of a colour meets a goal of 2, so these goals fit the new pairs and the crossing is
    // the only thing wrong.
    crossing.r_Balls = 2;
    crossing.b_Balls = 2;
    // Counted moves, fewer than the pairs.
    LevelInfo& short_of_moves = config.listLevelDrawV2[1];
    short_of_moves.moves = 1;
    // Read from the content so that the expected text follows it. The entry needs at least two
    // pairs, as a single move would be enough for one.
    const int pairs = static_cast<int>(short_of_moves.levelDraw.listBallInfo.size());
    // An endpoint between two cells.
    LevelInfo& off_cells = config.listLevelDraw[0];
    // On four columns the cell centres lie at -1.5, -0.5, 0.5 and 1.5, so x = 1 falls between two
    // of them. The expected text also holds the shipped y of 1 and the 4 x 3 size, and has to
    // change if this entry does.
    off_cells.levelDraw.listBallInfo[0].position02.x = 1.0f;

    const DrawLineContentReport report = CheckDrawLinePuzzles(config);
    // The whole list is compared, so an untouched puzzle that was named would fail the test too.
    // Problems come in the order of the lists and their entries, not in the order in which the
    // entries were spoiled above.
    const std::vector<std::string> expected = {
        "listLevelDraw[0] (level 1): the draw-line puzzle cannot be checked: pair 1: endpoint 2 "
        "at (1, 1) is not at the centre of a cell of the 4 x 3 board; only Skip level passes it",
        "listLevelDraw[2] (level 3): the draw-line puzzle cannot be solved: no lines join all "
        "its 2 pairs without touching each other on the 3 x 3 board; only Skip level passes it",
        "listLevelDrawV2[1] (level 2): the draw-line puzzle cannot be won: its 1 moves are "
        "fewer than its " +
            std::to_string(pairs) + " pairs, one move a join; only Skip level passes it",
    };
    EXPECT_EQ(Texts(report), expected);
    for (const ContentProblem& problem : report.problems) EXPECT_FALSE(problem.fatal);
    EXPECT_EQ(report.problems[0].file, "draw_levels.json");
    EXPECT_EQ(report.problems[2].file, "draw_levels_v2.json");
}

TEST(DrawLineContentCheck, APuzzleNotDecidedWithinTheBoundIsNamedAsSuch) {
    GameConfig config;
    LevelInfo level;
    level.Grid_Width = 6;
    level.Grid_Height = 6;
    // Solvable, but not within five cells: blue alone needs nine.
    level.levelDraw.listBallInfo = {PairOn(6, 6, PlayerType::PlayerRed, 0, 0, 0, 5),
                                    PairOn(6, 6, PlayerType::PlayerBlue, 1, 0, 5, 5)};
    level.r_Balls = 2;
    level.b_Balls = 2;
    config.listLevelDraw.push_back(level);
    const DrawLineContentReport report = CheckDrawLinePuzzles(config, {.maxSteps = 5});
    EXPECT_EQ(Texts(report), std::vector<std::string>{
                                 "listLevelDraw[0] (level 1): the draw-line puzzle could not be "
                                 "solved within 5 cells tried; make it smaller; only Skip level "
                                 "passes it"});
    // The same content passes with the default bound, which shows that the puzzle was only
    // undecided within five cells and not unsolvable.
    EXPECT_TRUE(CheckDrawLinePuzzles(config).problems.empty()) << Texts(report).front();
}

}  // namespace
}  // namespace linkfall::rules
