// The draw-line puzzle's rules on small hand-made puzzles: what a stroke touches, joining a
// pair, opening it again, the goals, the win, the counted variant's moves, and the records a
// puzzle cannot be played from.

#include "board/rules/draw_line_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/level_info.h"

namespace linkfall::rules {
namespace {

using Event = StrokeResult::Event;

// A puzzle drawn as rows of letters, the top row first, one unit per cell, centred on 0 as
// the content lays them out. R G B Y P are endpoints; a lower-case letter is a second pair
// of the same colour. Each letter appears exactly twice.
struct Sketch {
    // The rows must be of equal length, since the width is read from the first one alone.
    std::vector<std::string> rows;

    // On a sketch of 4 x 2 cells, (0, 0) lies at (-1.5, 0.5) and (1, 3) at (1.5, -0.5). Rows count
    // downwards while y grows upwards, hence the subtraction.
    DrawPoint At(int row, int column) const {
        const float columns = static_cast<float>(rows.front().size());
        const float height = static_cast<float>(rows.size());
        return {static_cast<float>(column) - (columns - 1.0f) / 2.0f,
                (height - 1.0f) / 2.0f - static_cast<float>(row)};
    }

    DrawLineSetup Setup(bool countMoves = false, int moves = 10) const {
        DrawLineSetup setup;
        setup.columns = static_cast<int>(rows.front().size());
        setup.rows = static_cast<int>(rows.size());
        setup.countMoves = countMoves;
        setup.moves = moves;
        std::string seen;
        // Cells are read from the top left, row by row, so pairs are numbered by where their
        // letter first appears, and ends[0] is the end met first. The tests rely on this when they
        // give Grab a pair and a side: in a sketch of "R..R" over "G..G", red is pair 0 and its
        // right end is side 1.
        for (int r = 0; r < setup.rows; ++r) {
            for (int c = 0; c < setup.columns; ++c) {
                const char letter = rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
                // A letter seen before is the far end of a pair that is already stored, so it must
                // not start another.
                if (letter == '.' || seen.find(letter) != std::string::npos) continue;
                seen += letter;
                DrawPair pair;
                pair.colour = Colour(letter);
                pair.ends[0] = At(r, c);
                pair.ends[1] = Second(letter, r, c);
                setup.pairs.push_back(pair);
                // Adds to what the colour already wants, as R and r share one goal: two red pairs
                // make it 4.
                setup.goals.Set(pair.colour, setup.goals.Count(pair.colour) + 2);
            }
        }
        return setup;
    }

    // Both cases of a letter give one colour, which is how a sketch gets two pairs of the same
    // colour. P has no case of its own and ends in the default, and so does any letter not listed.
    static PlayerType Colour(char letter) {
        switch (letter) {
            case 'R':
            case 'r':
                return PlayerType::PlayerRed;
            case 'G':
            case 'g':
                return PlayerType::PlayerGreen;
            case 'B':
            case 'b':
                return PlayerType::PlayerBlue;
            case 'Y':
            case 'y':
                return PlayerType::PlayerYellow;
            default:
                return PlayerType::PlayerPurple;
        }
    }

    // Searches onwards from the cell after the first end: the first row starts at column + 1 so as
    // not to find the letter itself, later rows start at 0. A letter without a partner fails the
    // test, but a default point is still returned and the pair is stored.
    DrawPoint Second(char letter, int row, int column) const {
        for (int r = row; r < static_cast<int>(rows.size()); ++r) {
            for (int c = r == row ? column + 1 : 0;
                 c < static_cast<int>(rows[static_cast<std::size_t>(r)].size()); ++c) {
                if (rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == letter)
                    return At(r, c);
            }
        }
        ADD_FAILURE() << "letter " << letter << " has no partner";
        return {};
    }
};

// One move of a finger: press an endpoint, move to a cell, or lift.
struct Touch {
    enum Kind { Press, MoveTo, Lift } kind;
    int row = 0;
    int column = 0;
};
Touch Press(int row, int column) {
    return {Touch::Press, row, column};
}
Touch MoveTo(int row, int column) {
    return {Touch::MoveTo, row, column};
}
// Leaves row and column at 0; Play does not read them for a lift.
Touch Lift() {
    return {Touch::Lift};
}

// Plays the touches; returns the result of each.
std::vector<StrokeResult> Play(DrawLinePuzzle& puzzle, const Sketch& sketch,
                               const std::vector<Touch>& touches) {
    std::vector<StrokeResult> results;
    for (const Touch& touch : touches) {
        switch (touch.kind) {
            case Touch::Press: {
                int pair = -1;
                int side = 0;
                // The puzzle's own lookup turns the pressed cell into a pair and a side, so the
                // tables can speak of cells alone. A press where no endpoint lies is a mistake in
                // the table and is reported with its cell.
                EXPECT_TRUE(puzzle.EndpointAt(sketch.At(touch.row, touch.column), pair, side))
                    << "no endpoint at " << touch.row << "," << touch.column;
                results.push_back(puzzle.Grab(pair, side));
                break;
            }
            case Touch::MoveTo:
                // Only the centre of the named cell is passed on. A move that skips cells is
                // therefore one long step, as when a finger jumps from (1, 0) to (1, 2) without
                // reporting (1, 1).
                results.push_back(puzzle.Extend(sketch.At(touch.row, touch.column)));
                break;
            case Touch::Lift:
                results.push_back(puzzle.Release());
                break;
        }
    }
    return results;
}

const char* EventName(Event event) {
    // Has no default case, so that a compiler can warn about an event without a name. The return
    // below covers a value outside the enum.
    switch (event) {
        case Event::None:
            return "None";
        case Event::Refused:
            return "Refused";
        case Event::Started:
            return "Started";
        case Event::Moved:
            return "Moved";
        case Event::Failed:
            return "Failed";
        case Event::Joined:
            return "Joined";
        case Event::Released:
            return "Released";
    }
    return "?";
}

// Gives one word per touch, parted by single spaces, so a table's text must hold as many words as
// its row has touches.
std::string Events(const std::vector<StrokeResult>& results) {
    std::string text;
    for (const StrokeResult& r : results)
        text += std::string(text.empty() ? "" : " ") + EventName(r.event);
    return text;
}

TEST(DrawLineStroke, JoinsOnlyAStrokeThatTouchesNothingButItsPartner) {
    struct Row {
        const char* label;
        Sketch sketch;
        std::vector<Touch> first;  ///< played first, results not checked (a line drawn)
        std::vector<Touch> touches;
        std::string events;
        // The fault of the stroke's Failed event, or None if it never failed.
        StrokeFault fault;
        // One entry per pair, in the order of the sketch's numbering. It covers lines drawn by the
        // first touches as well, so green counts as joined in the crossing rows.
        std::vector<bool> joined;
    };
    const Sketch rows2{{"R..R", "G..G"}};
    const Sketch cross{{".G.", "R.R", ".G."}};
    // Two red pairs laid crosswise: R is pair 0, from (0, 0) to (1, 2), and r is pair 1, from (0,
    // 2) to (1, 0).
    const Sketch twins{{"R.r", "r.R"}};
    const std::vector<Touch> drawGreen = {Press(0, 1), MoveTo(1, 1), MoveTo(2, 1)};
    // A stroke that fails is not ended. It reports Failed once, then Moved for the steps after it,
    // and even on its partner it no longer joins, so the lift gives Released. The whole step is
    // tested and not just where it ends: the jump from (1, 0) to (1, 2) fails on the green line in
    // between.
    const Row table[] = {
        {"straight to the partner",
         rows2,
         {},
         {Press(0, 0), MoveTo(0, 1), MoveTo(0, 2), MoveTo(0, 3)},
         "Started Moved Moved Joined",
         StrokeFault::None,
         {true, false}},
        {"from either end",
         rows2,
         {},
         {Press(1, 3), MoveTo(1, 2), MoveTo(1, 1), MoveTo(1, 0)},
         "Started Moved Moved Joined",
         StrokeFault::None,
         {false, true}},
        {"over a ball of another colour, then on to the partner",
         Sketch{{"RG.R", "...G"}},
         {},
         {Press(0, 0), MoveTo(0, 1), MoveTo(0, 2), MoveTo(0, 3), Lift()},
         "Started Failed Moved Moved Released",
         StrokeFault::OtherColour,
         {false, false}},
        {"across a drawn line",
         cross,
         drawGreen,
         {Press(1, 0), MoveTo(1, 1), MoveTo(1, 2), Lift()},
         "Started Failed Moved Released",
         StrokeFault::DrawnLine,
         {true, false}},
        {"across a drawn line in one jump of the finger",
         cross,
         drawGreen,
         {Press(1, 0), MoveTo(1, 2), Lift()},
         "Started Failed Released",
         StrokeFault::DrawnLine,
         {true, false}},
        {"lifted before the partner",
         rows2,
         {},
         {Press(0, 0), MoveTo(0, 1), MoveTo(0, 2), Lift()},
         "Started Moved Moved Released",
         StrokeFault::None,
         {false, false}},
        {"lifted on a same-coloured endpoint of another pair",
         twins,
         {},
         {Press(0, 0), MoveTo(0, 1), MoveTo(0, 2), Lift()},
         "Started Moved Failed Released",
         StrokeFault::OtherPair,
         {false, false}},
        {"through a same-coloured endpoint of another pair to the partner",
         twins,
         {},
         {Press(0, 0), MoveTo(0, 2), MoveTo(1, 2), Lift()},
         "Started Failed Moved Released",
         StrokeFault::OtherPair,
         {false, false}},
        {"the other way round the twin",
         twins,
         {},
         {Press(0, 0), MoveTo(1, 1), MoveTo(1, 2)},
         "Started Moved Joined",
         StrokeFault::None,
         {true, false}},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.label);
        DrawLinePuzzle puzzle = DrawLinePuzzle::Build(row.sketch.Setup(), nullptr);
        Play(puzzle, row.sketch, row.first);
        const std::vector<StrokeResult> results = Play(puzzle, row.sketch, row.touches);
        EXPECT_EQ(Events(results), row.events);
        // Keeps the fault of the last Failed result. The names are compared below so that a
        // mismatch prints words.
        StrokeFault fault = StrokeFault::None;
        for (const StrokeResult& r : results) {
            if (r.event == Event::Failed) fault = r.fault;
        }
        EXPECT_EQ(StrokeFaultName(fault), std::string(StrokeFaultName(row.fault)));
        for (int i = 0; i < puzzle.PairCount(); ++i) {
            EXPECT_EQ(puzzle.IsJoined(i), row.joined[static_cast<std::size_t>(i)]) << "pair " << i;
            // Only a joined pair keeps a line; a stroke that did not join leaves no trace.
            EXPECT_EQ(puzzle.Line(i).empty(), !puzzle.IsJoined(i)) << "pair " << i;
        }
        // Every row ends in a join or a lift, and either one ends the stroke.
        EXPECT_FALSE(puzzle.IsDrawing());
    }
}

TEST(DrawLineStroke, AJoinedLineRunsFromTheGrabbedEndToThePartnersCentre) {
    const Sketch sketch{{"R..R", "G..G"}};
    DrawLinePuzzle puzzle = DrawLinePuzzle::Build(sketch.Setup(), nullptr);
    // The finger stops short of the partner's centre, inside its radius.
    ASSERT_EQ(puzzle.Grab(0, 1).event, Event::Started);
    EXPECT_EQ(puzzle.Extend({0.0f, 0.55f}).event, Event::Moved);
    // The finger is 0.3 left to go in x and 0.05 off in y, about 0.3 from the partner's centre at
    // (-1.5, 0.5). That is near enough to join, and the line is then expected to end on the exact
    // centre and not where the finger stopped.
    EXPECT_EQ(puzzle.Extend({-1.2f, 0.45f}).event, Event::Joined);
    const auto line = puzzle.Line(0);
    ASSERT_GE(line.size(), 3u);
    EXPECT_EQ(line.front(), sketch.At(0, 3));
    EXPECT_EQ(line.back(), sketch.At(0, 0));
    // A lift after the join does nothing more.
    EXPECT_EQ(puzzle.Release().event, Event::None);
    EXPECT_TRUE(puzzle.IsJoined(0));
}

TEST(DrawLineStroke, AFingerOffTheBoardDrawsAlongItsEdge) {
    const Sketch sketch{{"R..R", "G..G"}};
    // The sketch has two rows, but the puzzle plays on a board 3 high, so the top edge lies at 1.5
    // and not at 1.
    DrawLinePuzzle puzzle = DrawLinePuzzle::Build(sketch.Setup(), nullptr);
    ASSERT_EQ(puzzle.Grab(0, 0).event, Event::Started);
    // A point outside is pulled back to the board, which reaches 2 to each side and 1.5 up and
    // down. (-1.5, 9) becomes (-1.5, 1.5), and (40, 9) becomes the corner (2, 1.5). Neither makes
    // the stroke fail.
    EXPECT_EQ(puzzle.Extend({-1.5f, 9.0f}).event, Event::Moved);
    EXPECT_EQ(puzzle.Stroke().back(), (DrawPoint{-1.5f, 1.5f})) << "the 4 x 3 board's top edge";
    EXPECT_EQ(puzzle.Extend({40.0f, 9.0f}).event, Event::Moved);
    EXPECT_EQ(puzzle.Stroke().back(), (DrawPoint{2.0f, 1.5f}));
}

TEST(DrawLineGoals, TwoPerJoinedPairOfItsColourAndBackOnlyWhenTheGrabbedPairWasJoined) {
    // Two red pairs and a green one: red wants 4, green 2.
    const Sketch sketch{{"R..R", "r..r", "G..G"}};
    DrawLinePuzzle puzzle = DrawLinePuzzle::Build(sketch.Setup(), nullptr);
    // Reads the puzzle anew at each call, so it follows the joins and grabs below.
    const auto red = [&] { return puzzle.Goals().Count(PlayerType::PlayerRed); };
    EXPECT_EQ(red(), 4);
    Play(puzzle, sketch, {Press(0, 0), MoveTo(0, 3)});
    EXPECT_EQ(red(), 2);
    // Grabbing the open red pair gives nothing back, even at a count of 0 elsewhere.
    StrokeResult grab = puzzle.Grab(1, 0);
    EXPECT_FALSE(grab.reopened);
    EXPECT_EQ(grab.goal, 2);
    puzzle.Release();
    Play(puzzle, sketch, {Press(1, 0), MoveTo(1, 3)});
    EXPECT_EQ(red(), 0);
    // Reopening one joined red pair wants exactly its 2 back, not more and not less.
    grab = puzzle.Grab(0, 1);
    EXPECT_TRUE(grab.reopened);
    EXPECT_EQ(grab.goal, 2);
    // The old line goes as soon as the pair is grabbed, and Line then shows the running stroke,
    // which has just its first point.
    EXPECT_TRUE(puzzle.Line(0).size() == 1u) << "only the stroke's start is left";
    puzzle.Release();
    // A lift without a join does not bring the old line back, so the 2 stay wanted.
    EXPECT_EQ(red(), 2);
    EXPECT_TRUE(puzzle.Line(0).empty());
    EXPECT_TRUE(puzzle.IsJoined(1));
}

TEST(DrawLineGoals, TheLastPairJoinedWinsAndNothingIsTakenAfterwards) {
    const Sketch sketch{{"R..R", "G..G"}};
    DrawLinePuzzle puzzle = DrawLinePuzzle::Build(sketch.Setup(), nullptr);
    Play(puzzle, sketch, {Press(0, 0), MoveTo(0, 3)});
    EXPECT_EQ(puzzle.GetOutcome(), Outcome::Playing);
    const auto results = Play(puzzle, sketch, {Press(1, 0), MoveTo(1, 3)});
    // The result of the joining move itself carries the win, so a caller need not ask the puzzle
    // again.
    EXPECT_EQ(results.back().outcome, Outcome::Won);
    EXPECT_TRUE(puzzle.Goals().AllMet());
    // After the win no grab opens a pair again, so the level cannot be won a second time.
    const StrokeResult again = puzzle.Grab(0, 0);
    EXPECT_EQ(again.event, Event::Refused);
    EXPECT_EQ(again.refusal, GrabRefusal::LevelOver);
    EXPECT_TRUE(puzzle.IsJoined(0));
    // The refused grab has started no stroke, so moving and lifting find nothing to act on and the
    // win stands.
    EXPECT_EQ(puzzle.Extend(sketch.At(0, 1)).event, Event::None);
    EXPECT_EQ(puzzle.Release().event, Event::None);
    EXPECT_EQ(puzzle.GetOutcome(), Outcome::Won);
}

TEST(DrawLineGrab, OneStrokeAtATimeAndOnlyFromAnEndpoint) {
    const Sketch sketch{{"R..R", "G..G"}};
    DrawLinePuzzle puzzle = DrawLinePuzzle::Build(sketch.Setup(), nullptr);
    int pair = -1;
    int side = 0;
    EXPECT_FALSE(puzzle.EndpointAt(sketch.At(0, 1), pair, side)) << "an empty cell";
    // Two pairs are numbered 0 and 1, and so are the sides of each, so pair 5 and side 2 are both
    // out of range. Neither refusal may leave a stroke behind, as the next grab has to start.
    EXPECT_EQ(puzzle.Grab(5, 0).refusal, GrabRefusal::NoSuchEndpoint);
    EXPECT_EQ(puzzle.Grab(0, 2).refusal, GrabRefusal::NoSuchEndpoint);
    ASSERT_EQ(puzzle.Grab(0, 0).event, Event::Started);
    EXPECT_EQ(puzzle.Grab(1, 0).refusal, GrabRefusal::StrokeActive);
    // The refused second grab must not take over the stroke that is already running on pair 0.
    EXPECT_EQ(puzzle.StrokePair(), 0);
}

TEST(DrawLineMoves, TheCountedVariantChargesJoinsAndRegrabsAndLosesOnTheLastMove) {
    const Sketch sketch{{"R..R", "G..G"}};
    struct Row {
        const char* label;
        bool counted;
        int moves;
        std::vector<Touch> touches;
        int movesLeft;
        Outcome outcome;
    };
    // With counted moves, a join and a grab of a joined pair cost one each: 5 becomes 4, then 3. A
    // win goes before a loss at 0 moves, so the join that meets the last goal wins with its last
    // move, while any other last move loses. The uncounted row starts at 1, which a single charge
    // would have used up.
    const Row table[] = {
        {"a join costs one", true, 5, {Press(0, 0), MoveTo(0, 3)}, 4, Outcome::Playing},
        {"a grab of an open pair costs nothing",
         true,
         5,
         {Press(0, 0), MoveTo(0, 1), Lift(), Press(0, 3), Lift()},
         5,
         Outcome::Playing},
        {"a regrab of a joined pair costs one",
         true,
         5,
         {Press(0, 0), MoveTo(0, 3), Press(0, 3), Lift()},
         3,
         Outcome::Playing},
        {"the last move spent on a regrab loses at once",
         true,
         2,
         {Press(0, 0), MoveTo(0, 3), Press(0, 0)},
         0,
         Outcome::OutOfMoves},
        {"the last move spent on a join that is not the last loses",
         true,
         1,
         {Press(0, 0), MoveTo(0, 3)},
         0,
         Outcome::OutOfMoves},
        {"the last move spent on the winning join wins",
         true,
         2,
         {Press(0, 0), MoveTo(0, 3), Press(1, 0), MoveTo(1, 3)},
         0,
         Outcome::Won},
        {"without the variant nothing is charged",
         false,
         1,
         {Press(0, 0), MoveTo(0, 3), Press(0, 3), MoveTo(0, 0), Press(0, 0), Lift()},
         1,
         Outcome::Playing},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.label);
        DrawLinePuzzle puzzle =
            DrawLinePuzzle::Build(sketch.Setup(row.counted, row.moves), nullptr);
        const auto results = Play(puzzle, sketch, row.touches);
        EXPECT_EQ(puzzle.MovesLeft(), row.movesLeft);
        // The last result must tell the same moves and outcome as the puzzle, since a caller may
        // read either.
        EXPECT_EQ(results.back().movesLeft, row.movesLeft);
        EXPECT_EQ(puzzle.GetOutcome(), row.outcome);
        EXPECT_EQ(results.back().outcome, row.outcome);
        if (row.outcome != Outcome::Playing) {
            // One row loses on a press with no lift after it, so the loss itself has to end the
            // stroke that the press began.
            EXPECT_FALSE(puzzle.IsDrawing()) << "no stroke outlives the level";
            EXPECT_EQ(puzzle.Grab(1, 0).refusal, GrabRefusal::LevelOver);
        }
    }
}

TEST(DrawLineMoves, AContinueAfterTheMovesRanOutOpensThePuzzleAgain) {
    const Sketch sketch{{"R..R", "G..G"}};
    DrawLinePuzzle puzzle = DrawLinePuzzle::Build(sketch.Setup(true, 1), nullptr);
    Play(puzzle, sketch, {Press(0, 0), MoveTo(0, 3)});
    ASSERT_EQ(puzzle.GetOutcome(), Outcome::OutOfMoves);
    puzzle.ContinueWithMoves(3);
    EXPECT_EQ(puzzle.GetOutcome(), Outcome::Playing);
    // The red line drawn before the loss is still there, so joining green alone wins. It costs one
    // of the three new moves and leaves 2.
    const auto results = Play(puzzle, sketch, {Press(1, 0), MoveTo(1, 3)});
    EXPECT_EQ(results.back().outcome, Outcome::Won);
    EXPECT_EQ(puzzle.MovesLeft(), 2);
}

TEST(DrawLineBuild, APuzzleThatCannotBePlayedAsAuthoredIsMendedAndSaysWhy) {
    const Sketch sketch{{"R..R", "G..G"}};
    struct Row {
        const char* label;
        // A plain function pointer, which a lambda without captures converts to. It changes a good
        // setup in one place, so each row shows the mend for a single fault.
        void (*spoil)(DrawLineSetup&);
        int pairs;      ///< pairs played
        int redGoal;    ///< what red wants after the mend
        int greenGoal;  ///< what green wants after the mend
        // A part of the text to look for; the puzzle may report other problems besides, such as a
        // goal lowered because its pair was dropped.
        const char* message;
    };
    // A pair left out takes its goal with it: without green's only pair no line can count for
    // green, and its 2 becomes 0. A goal too high is cut to 2 for each pair of the colour, so
    // red's 6 with one pair becomes 2.
    const Row table[] = {
        {"no pairs at all", [](DrawLineSetup& s) { s.pairs.clear(); }, 3, 2, 2,
         "no pair that can be played; a stand-in puzzle of three pairs"},
        {"an endpoint off the board",
         [](DrawLineSetup& s) {
             // The right edge of four columns lies at x = 2, so 7 is well outside, while y = -0.5
             // would still be on the board.
             s.pairs[1].ends[1] = {7.0f, -0.5f};
         },
         1, 2, 0,
         "levelDraw.listBallInfo[1].position02 (7, -0.5) lies off the 4 x 3 board; the pair "
         "is left out"},
        {"an endpoint that is not a number",
         [](DrawLineSetup& s) { s.pairs[0].ends[0].x = std::nanf(""); }, 1, 0, 2,
         "levelDraw.listBallInfo[0].position01 is not a number"},
        {"a pair that is not a colour",
         [](DrawLineSetup& s) { s.pairs[0].colour = PlayerType::Box; }, 1, 0, 2,
         "levelDraw.listBallInfo[0].typeBall is kind"},
        {"a pair whose ends lie on top of each other",
         [](DrawLineSetup& s) { s.pairs[0].ends[1] = s.pairs[0].ends[0]; }, 1, 0, 2,
         "its two endpoints lie on top of each other"},
        {"a pair on an endpoint of another",
         [](DrawLineSetup& s) { s.pairs[1].ends[0] = s.pairs[0].ends[1]; }, 1, 2, 0,
         "lies on an endpoint of an earlier pair"},
        {"a goal above what the pairs can meet",
         [](DrawLineSetup& s) { s.goals.Set(PlayerType::PlayerRed, 6); }, 2, 2, 2,
         "PlayerRed goal 6 is more than the pairs of that colour can meet; 2 is used"},
        {"a goal no line can meet", [](DrawLineSetup& s) { s.goals.Set(PlayerType::Box, 3); }, 2, 2,
         2, "Box goal 3 can never be met by drawing lines; 0 is used"},
        {"no goal at all", [](DrawLineSetup& s) { s.goals = GoalCounts(); }, 2, 2, 2,
         "no goal is above 0; each pair counts 2 towards its colour"},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.label);
        DrawLineSetup setup = sketch.Setup();
        setup.rows = 3;  // the 4 x 2 sketch on a board the grid rules accept
        row.spoil(setup);
        std::vector<std::string> problems;
        DrawLinePuzzle puzzle = DrawLinePuzzle::Build(setup, &problems);
        EXPECT_EQ(puzzle.PairCount(), row.pairs);
        EXPECT_EQ(puzzle.Goals().Count(PlayerType::PlayerRed), row.redGoal);
        EXPECT_EQ(puzzle.Goals().Count(PlayerType::PlayerGreen), row.greenGoal);
        // If all goals were met from the start there would be nothing left to play, so every mend
        // has to keep at least one above 0.
        EXPECT_FALSE(puzzle.Goals().AllMet()) << "the level can still be played";
        bool said = false;
        for (const std::string& text : problems)
            said = said || text.find(row.message) != std::string::npos;
        EXPECT_TRUE(said) << "problems: " << ::testing::PrintToString(problems);
    }
}

TEST(DrawLineBuild, TheCountedVariantNeverStartsWithoutMoves) {
    const Sketch sketch{{"R..R", "G..G"}};
    std::vector<std::string> problems;
    DrawLinePuzzle puzzle = DrawLinePuzzle::Build(sketch.Setup(true, 0), &problems);
    // A start at 0 moves would leave nothing to pay for the first join, so 5 takes its place and
    // the message names both numbers.
    EXPECT_EQ(puzzle.MovesLeft(), 5);
    // The sketch's two rows bring no message of their own, so the moves are the only problem. The
    // assertion also guards the call of front() below.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems.front(), "moves 0 is not above 0; 5 is used");
}

TEST(DrawLineBuild, TakesTheLevelRecordsPairsGoalsAndMoves) {
    LevelInfo level;
    level.Grid_Width = 4;
    level.Grid_Height = 3;
    level.moves = 6;
    level.r_Balls = 2;
    DrawInfo pair;
    pair.typeBall = PlayerType::PlayerRed;
    // The ends sit at the centres of the top left and bottom right cells of a 4 x 3 board, and the
    // red goal of 2 fits one pair, so the record needs no mending and the list of problems stays
    // empty.
    pair.position01.x = -1.5f;
    pair.position01.y = 1.0f;
    pair.position02.x = 1.5f;
    pair.position02.y = -1.0f;
    level.levelDraw.listBallInfo = {pair};
    std::vector<std::string> problems;
    const DrawLinePuzzle puzzle =
        DrawLinePuzzle::Build(DrawLinePuzzle::SetupOf(level, true), &problems);
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
    ASSERT_EQ(puzzle.PairCount(), 1);
    EXPECT_EQ(puzzle.Pair(0).ends[1], (DrawPoint{1.5f, -1.0f}));
    EXPECT_EQ(puzzle.Goals().Count(PlayerType::PlayerRed), 2);
    EXPECT_EQ(puzzle.MovesLeft(), 6);
    EXPECT_TRUE(puzzle.CountsMoves());
}

}  // namespace
}  // namespace linkfall::rules
