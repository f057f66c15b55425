// The rules of a removal, on small hand-made boards: every step a resolution reports, and the
// state it leaves. Boards are written top row first, as they look on the screen.

#include "board/rules/resolution.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "util/seeded_random.h"

namespace linkfall::rules {
namespace {

PlayerType KindOf(char letter) {
    switch (letter) {
        case 'R':
            return PlayerType::PlayerRed;
        case 'G':
            return PlayerType::PlayerGreen;
        case 'B':
            return PlayerType::PlayerBlue;
        case 'Y':
            return PlayerType::PlayerYellow;
        case 'P':
            return PlayerType::PlayerPurple;
        case 'W':
            return PlayerType::PlayerBlue;  // the pinwheel's tile; replaced below
        default:
            return PlayerType::Unknown;
    }
}

struct Goal {
    PlayerType kind;
    int count;
};

// A board from its rows (top row first); 'W' marks the pinwheel, 'x' a box under a cell when
// given in `boxes` (same shape). Refills are always yellow, so every test reads them plainly.
BoardState MakeBoard(const std::vector<std::string>& rowsTopFirst, std::vector<Goal> goals,
                     int moves, const std::vector<std::string>& boxesTopFirst = {}) {
    BoardSetup setup;
    setup.rows = static_cast<int>(rowsTopFirst.size());
    setup.columns = static_cast<int>(rowsTopFirst.front().size());
    for (int r = 0; r < setup.rows; ++r) {
        const std::string& row = rowsTopFirst[static_cast<std::size_t>(setup.rows - 1 - r)];
        for (int c = 0; c < setup.columns; ++c) {
            setup.tiles.push_back(KindOf(row[static_cast<std::size_t>(c)]));
            if (row[static_cast<std::size_t>(c)] == 'W')
                setup.pinwheelTiles.push_back(r * setup.columns + c);
            if (!boxesTopFirst.empty()) {
                const std::string& boxRow =
                    boxesTopFirst[static_cast<std::size_t>(setup.rows - 1 - r)];
                setup.boxes.push_back(boxRow[static_cast<std::size_t>(c)] == 'x' ? 1 : 0);
            }
        }
    }
    setup.colours = {PlayerType::PlayerYellow};
    for (const Goal& goal : goals) setup.goals.Set(goal.kind, goal.count);
    setup.moves = moves;
    SeededRandom rng(1);
    return BoardState::Build(setup, rng);
}

// The board's rows, top row first, in the letters of MakeBoard ('W' for the pinwheel).
std::vector<std::string> Rows(const BoardState& board) {
    std::vector<std::string> rows;
    for (int r = board.Rows() - 1; r >= 0; --r) {
        std::string row;
        for (int c = 0; c < board.Columns(); ++c) {
            switch (board.Kind({r, c})) {
                case PlayerType::PlayerRed:
                    row += 'R';
                    break;
                case PlayerType::PlayerGreen:
                    row += 'G';
                    break;
                case PlayerType::PlayerBlue:
                    row += 'B';
                    break;
                case PlayerType::PlayerYellow:
                    row += 'Y';
                    break;
                case PlayerType::PlayerPurple:
                    row += 'P';
                    break;
                case PlayerType::Pinwheel:
                    row += 'W';
                    break;
                default:
                    row += '.';
                    break;
            }
        }
        rows.push_back(row);
    }
    return rows;
}

template <typename T>
std::vector<T> StepsOf(const Resolution& resolution) {
    std::vector<T> found;
    for (const Step& step : resolution.steps) {
        if (const T* s = std::get_if<T>(&step)) found.push_back(*s);
    }
    return found;
}

// A short name per step, so a whole resolution reads as one line in a failure.
std::string Outline(const Resolution& resolution) {
    std::string out;
    for (const Step& step : resolution.steps) {
        const char* names[] = {"removed", "goal",   "box",  "star", "count", "fell",
                               "refill",  "rocket", "turn", "move", "won",   "out"};
        const std::string name = names[step.index()];
        if (!out.empty() && out.size() >= name.size() &&
            out.compare(out.size() - name.size(), name.size(), name) == 0 &&
            (name == "fell" || name == "refill" || name == "goal" || name == "star"))
            continue;  // runs of the same step read once
        if (!out.empty()) out += ' ';
        out += name;
    }
    return out;
}

Resolution Link(BoardState& board, std::vector<Cell> cells, RuleFlags flags = {}) {
    flags.refill.colours = {PlayerType::PlayerYellow};
    SeededRandom rng(7);
    return Resolve(board, cells, RemovalCause::Link, flags, rng);
}

TEST(Resolve, PlainLinkRemovesCountsFallsRefillsAndChargesAMove) {
    BoardState board = MakeBoard({"GBB",  //
                                  "RRR"},
                                 {{PlayerType::PlayerRed, 10}, {PlayerType::AllBall, 20}}, 5);
    const Resolution r = Link(board, {{0, 0}, {0, 1}, {0, 2}});
    EXPECT_EQ(Outline(r), "removed goal fell refill move");
    EXPECT_EQ(Rows(board), (std::vector<std::string>{"YYY", "GBB"}));
    EXPECT_EQ(board.Goals().Count(PlayerType::PlayerRed), 7);
    EXPECT_EQ(board.Goals().Count(PlayerType::AllBall), 17);
    EXPECT_EQ(board.MovesLeft(), 4);
    EXPECT_EQ(board.Stars(), 0);
    EXPECT_EQ(board.GetOutcome(), Outcome::Playing);
    // The columns fell once each: the ball above took the emptied cell.
    EXPECT_EQ(StepsOf<Fell>(r).size(), 3u);
}

TEST(Resolve, TwoBallsOrAnIllegalTargetRemoveNothing) {
    BoardState board = MakeBoard({"RRB"}, {{PlayerType::AllBall, 5}}, 5);
    EXPECT_TRUE(Link(board, {{0, 0}, {0, 1}}).Empty());
    // The same cell twice and a cell off the board leave two real balls: still nothing.
    EXPECT_TRUE(Link(board, {{0, 0}, {0, 1}, {0, 1}, {4, 4}}).Empty());
    EXPECT_EQ(board.MovesLeft(), 5);
    EXPECT_EQ(Rows(board), (std::vector<std::string>{"RRB"}));
}

TEST(Resolve, EveryBallFromTheFifthEarnsAStar) {
    BoardState board = MakeBoard({"RRRRRRR"}, {{PlayerType::AllBall, 50}}, 5);
    std::vector<Cell> link;
    for (int c = 0; c < 7; ++c) link.push_back({0, c});
    const Resolution r = Link(board, link);
    const std::vector<StarEarned> stars = StepsOf<StarEarned>(r);
    ASSERT_EQ(stars.size(), 3u);
    EXPECT_EQ(stars.front().cell, (Cell{0, 4}));
    EXPECT_EQ(stars.back().stars, 3);
    EXPECT_EQ(board.Stars(), 3);
}

TEST(Resolve, NineBallsFireTheRocketOverTheRefilledBoardAndABoosterDoesNot) {
    // Nine reds along the bottom row of a 3 x 9 board; the rocket fires at the last cell.
    const std::vector<std::string> rows = {"GGBGGBGGB", "BBGBBGBBG", "RRRRRRRRR"};
    std::vector<Cell> link;
    for (int c = 0; c < 9; ++c) link.push_back({0, c});

    BoardState board = MakeBoard(rows, {{PlayerType::AllBall, 99}}, 5);
    const Resolution r = Link(board, link);
    EXPECT_EQ(Outline(r), "removed goal star fell refill rocket removed goal fell refill move");
    const std::vector<RocketFired> rocket = StepsOf<RocketFired>(r);
    ASSERT_EQ(rocket.size(), 1u);
    EXPECT_EQ(rocket[0].cell, (Cell{0, 8}));
    const std::vector<Removed> removals = StepsOf<Removed>(r);
    ASSERT_EQ(removals.size(), 2u);
    EXPECT_EQ(removals[1].cause, RemovalCause::Rocket);
    // The refilled board's column 8 (three balls), then the rest of row 0 (eight).
    EXPECT_EQ(removals[1].cells.size(), 11u);
    EXPECT_EQ(board.Stars(), 5);
    EXPECT_EQ(board.Goals().Count(PlayerType::AllBall), 99 - 9 - 11);

    BoardState boosted = MakeBoard(rows, {{PlayerType::AllBall, 99}}, 5);
    RuleFlags flags;
    flags.refill.colours = {PlayerType::PlayerYellow};
    SeededRandom rng(7);
    const Resolution b = Resolve(boosted, link, RemovalCause::Booster, flags, rng);
    EXPECT_TRUE(StepsOf<RocketFired>(b).empty());
    EXPECT_EQ(boosted.Stars(), 0);
}

TEST(Resolve, ABoxUnderARemovedBallBreaksAndCountsForBoxesAndAnyColour) {
    BoardState board = MakeBoard({"GBG", "RRR"}, {{PlayerType::Box, 2}, {PlayerType::AllBall, 10}},
                                 5, {"...", "x.x"});
    const Resolution r = Link(board, {{0, 0}, {0, 1}, {0, 2}});
    const std::vector<BoxHit> hits = StepsOf<BoxHit>(r);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_TRUE(hits[0].broken);
    EXPECT_EQ(board.Goals().Count(PlayerType::Box), 0);
    EXPECT_EQ(board.Goals().Count(PlayerType::AllBall), 10 - 3 - 2);
    // The boxes stay with their cells, not with the balls that fall in.
    EXPECT_EQ(board.BoxHits({0, 0}), 0);
    EXPECT_EQ(board.BoxHits({1, 0}), 0);
    // Both box goals met and any-colour still wanted: the level goes on.
    EXPECT_EQ(board.GetOutcome(), Outcome::Playing);
}

TEST(Resolve, APinwheelCountsDownOnRemovalsAwayFromItThenTurnsItsRing) {
    // The pinwheel sits in the middle of a 3 x 3 ring on a 3 x 5 board; links along column 4
    // do not touch it.
    BoardState board = MakeBoard({"GBRRR",  //
                                  "YWRRR", "BPRRR"},
                                 {{PlayerType::AllBall, 99}}, 9);
    const Cell pinwheel{1, 1};
    EXPECT_EQ(board.PinwheelCount(pinwheel), 2);

    Resolution first = Link(board, {{0, 4}, {1, 4}, {2, 4}});
    EXPECT_EQ(StepsOf<PinwheelCounted>(first).size(), 1u);
    EXPECT_EQ(board.PinwheelCount(pinwheel), 1);
    EXPECT_TRUE(StepsOf<PinwheelTurned>(first).empty());

    // A removal next to it leaves its counter alone.
    Resolution touching = Link(board, {{0, 2}, {1, 2}, {2, 2}});
    EXPECT_TRUE(StepsOf<PinwheelCounted>(touching).empty());
    EXPECT_EQ(board.PinwheelCount(pinwheel), 1);

    Resolution second = Link(board, {{0, 4}, {1, 4}, {2, 4}});
    ASSERT_EQ(StepsOf<PinwheelTurned>(second).size(), 1u);
    EXPECT_EQ(board.PinwheelCount(pinwheel), 2);
    EXPECT_EQ(board.Kind(pinwheel), PlayerType::Pinwheel);
    // Each ball of the ring moved one place on: left → top left → top → … → left.
    EXPECT_EQ(Rows(board), (std::vector<std::string>{"YGBRY", "BWYRY", "PYYRY"}));
}

TEST(Resolve, ACounterAtZeroStaysThereThroughTheRocketAndTheRingTurnsOnce) {
    BoardState board = MakeBoard({"GBGBGBGBG",  //
                                  "BGWGBGBGB", "GBGBGBGBG", "BGBGBGBGB", "RRRRRRRRR"},
                                 {{PlayerType::AllBall, 999}}, 9);
    const Cell pinwheel{3, 2};
    RuleFlags flags;
    flags.refill.colours = {PlayerType::PlayerYellow};
    SeededRandom rng(5);
    // A far removal first: the counter goes from 2 to 1.
    Resolve(board, std::vector<Cell>{{1, 6}, {1, 7}, {1, 8}}, RemovalCause::Booster, flags, rng);
    ASSERT_EQ(board.PinwheelCount(pinwheel), 1);

    std::vector<Cell> reds;
    for (int c = 0; c < 9; ++c) reds.push_back({0, c});
    const Resolution r = Link(board, reds);
    // The link counts it to 0, the rocket (far from it too) leaves it at 0, then it turns once.
    const std::vector<PinwheelCounted> counts = StepsOf<PinwheelCounted>(r);
    ASSERT_EQ(counts.size(), 3u);
    EXPECT_EQ(counts[0].count, 0);
    EXPECT_EQ(counts[1].count, 0);
    EXPECT_EQ(counts[2].count, BoardState::kPinwheelStart);
    EXPECT_EQ(StepsOf<PinwheelTurned>(r).size(), 1u);
    EXPECT_EQ(board.PinwheelCount(pinwheel), BoardState::kPinwheelStart);
}

TEST(Resolve, BallsFallPastAPinwheelWhichKeepsItsCell) {
    BoardState board = MakeBoard({"BGBG", "GWBG", "RRRG"}, {{PlayerType::AllBall, 99}}, 9);
    Link(board, {{0, 0}, {0, 1}, {0, 2}});
    EXPECT_EQ(Rows(board), (std::vector<std::string>{"YYYG", "BWBG", "GGBG"}));
}

TEST(Resolve, TheWinningRemovalChargesNoMoveAndTheLastMoveRunsOut) {
    BoardState win = MakeBoard({"GBG", "RRR"}, {{PlayerType::PlayerRed, 3}}, 1);
    const Resolution won = Link(win, {{0, 0}, {0, 1}, {0, 2}});
    EXPECT_EQ(Outline(won), "removed goal fell refill won");
    EXPECT_EQ(win.MovesLeft(), 1);
    EXPECT_EQ(win.GetOutcome(), Outcome::Won);
    EXPECT_FALSE(win.CanStartLink({0, 0}));
    EXPECT_TRUE(Link(win, {{1, 0}, {1, 1}, {1, 2}}).Empty());

    BoardState lost = MakeBoard({"GBG", "RRR"}, {{PlayerType::PlayerRed, 4}}, 1);
    const Resolution out = Link(lost, {{0, 0}, {0, 1}, {0, 2}});
    EXPECT_EQ(Outline(out), "removed goal fell refill move out");
    EXPECT_EQ(lost.MovesLeft(), 0);
    EXPECT_EQ(lost.GetOutcome(), Outcome::OutOfMoves);
    // A continue opens the board again.
    lost.ContinueWithMoves(5);
    EXPECT_EQ(lost.GetOutcome(), Outcome::Playing);
    EXPECT_EQ(lost.MovesLeft(), 5);
}

TEST(Resolve, ABoosterUseMakesTheNextResolutionFree) {
    BoardState board = MakeBoard({"GBG", "RRR"}, {{PlayerType::AllBall, 99}}, 3);
    board.MarkBoosterUsed();
    EXPECT_TRUE(StepsOf<MoveCharged>(Link(board, {{0, 0}, {0, 1}, {0, 2}})).empty());
    EXPECT_EQ(board.MovesLeft(), 3);
    EXPECT_EQ(StepsOf<MoveCharged>(Link(board, {{0, 0}, {0, 1}, {0, 2}})).size(), 1u);
    EXPECT_EQ(board.MovesLeft(), 2);
}

TEST(Resolve, TheRefillDrawsInCellOrderFromItsStream) {
    // Two boards from the same seed get the same refills; weights steer the colours.
    RuleFlags flags;
    flags.refill.colours = {PlayerType::PlayerRed, PlayerType::PlayerBlue};
    flags.refill.weights = {0.0f, 1.0f};
    BoardState board = MakeBoard({"GBG", "RRR"}, {{PlayerType::AllBall, 99}}, 3);
    SeededRandom rng(3);
    const Resolution r =
        Resolve(board, std::vector<Cell>{{0, 0}, {0, 1}, {0, 2}}, RemovalCause::Link, flags, rng);
    const std::vector<Refilled> refills = StepsOf<Refilled>(r);
    ASSERT_EQ(refills.size(), 3u);
    for (std::size_t i = 0; i < refills.size(); ++i) {
        EXPECT_EQ(refills[i].cell, (Cell{1, static_cast<int>(i)}));
        EXPECT_EQ(refills[i].kind, PlayerType::PlayerBlue);
    }
}

TEST(Linking, LegalLinksFollowOneColourThroughNeighboursOnce) {
    const BoardState board = MakeBoard({"RGR", "GRG", "RRB"}, {}, 3);
    struct Row {
        const char* what;
        std::vector<Cell> link;
        bool legal;
    } rows[] = {
        {"diagonal steps", {{0, 0}, {1, 1}, {2, 2}}, true},
        {"sideways then diagonal", {{0, 0}, {0, 1}, {1, 1}, {2, 0}}, true},
        {"too short", {{0, 0}, {0, 1}}, false},
        {"a colour change", {{0, 0}, {0, 1}, {0, 2}}, false},
        {"a jump", {{0, 0}, {2, 0}, {1, 1}}, false},
        {"a cell twice", {{0, 0}, {0, 1}, {0, 0}}, false},
        {"off the board", {{0, 0}, {0, 1}, {0, 3}}, false},
    };
    for (const Row& row : rows) EXPECT_EQ(board.IsLegalLink(row.link), row.legal) << row.what;
}

TEST(Linking, TheGroupOfABallReachesItsSideNeighboursOnAOneRowBoard) {
    const BoardState board = MakeBoard({"RRRGR"}, {}, 3);
    EXPECT_EQ(LinkGroup(board, {0, 1}).size(), 3u);
    EXPECT_EQ(LinkGroup(board, {0, 4}).size(), 1u);
    const std::vector<bool> blocked = {false, false, true, false, false};
    EXPECT_EQ(LinkGroup(board, {0, 0}, blocked).size(), 2u);
}

TEST(Build, RandomTilesDrawInTileOrderAndTheSameSeedGivesTheSameBoard) {
    BoardSetup setup;
    setup.rows = 3;
    setup.columns = 3;
    setup.tiles.assign(12, PlayerType::Random);  // three tiles past the grid still draw
    setup.colours = {PlayerType::PlayerRed, PlayerType::PlayerGreen, PlayerType::PlayerBlue};
    setup.pinwheelTiles = {4};
    SeededRandom a(11);
    SeededRandom b(11);
    const BoardState first = BoardState::Build(setup, a);
    const BoardState second = BoardState::Build(setup, b);
    EXPECT_EQ(Rows(first), Rows(second));
    EXPECT_EQ(first.Kind({1, 1}), PlayerType::Pinwheel);
    EXPECT_EQ(first.PinwheelCount({1, 1}), BoardState::kPinwheelStart);
    // One draw per tile that is no colour, the dropped ones and the seeded pinwheel's included.
    SeededRandom counted(11);
    for (int i = 0; i < 12; ++i) counted.Range(0, 3);
    EXPECT_EQ(counted.Range(0, 1000), a.Range(0, 1000));

    // An authored pinwheel tile is placed as it is, without a draw.
    setup.pinwheelTiles.clear();
    setup.tiles[4] = PlayerType::Pinwheel;
    SeededRandom authored(11);
    const BoardState placed = BoardState::Build(setup, authored);
    EXPECT_EQ(placed.Kind({1, 1}), PlayerType::Pinwheel);
    SeededRandom elevenDraws(11);
    for (int i = 0; i < 11; ++i) elevenDraws.Range(0, 3);
    EXPECT_EQ(elevenDraws.Range(0, 1000), authored.Range(0, 1000));
}

}  // namespace
}  // namespace linkfall::rules
