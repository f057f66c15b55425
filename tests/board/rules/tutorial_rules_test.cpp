// The tutorial's rules: which step is due, what a step lets the finger touch, and how the
// first-level guide's lock follows the board through refills.

#include "board/rules/tutorial_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/rules/resolution.h"
#include "engine/base/json_record.h"
#include "frame/game_data.h"
#include "frame/player_data.h"
#include "util/seeded_random.h"

namespace linkfall::rules {
namespace {

constexpr PlayerType R = PlayerType::PlayerRed;
constexpr PlayerType G = PlayerType::PlayerGreen;
constexpr PlayerType B = PlayerType::PlayerBlue;

// A board from its rows, row 0 first (the row balls fall towards).
BoardState Board(const std::vector<std::vector<PlayerType>>& rows) {
    BoardSetup setup;
    setup.rows = static_cast<int>(rows.size());
    setup.columns = rows.empty() ? 0 : static_cast<int>(rows.front().size());
    for (const auto& row : rows) setup.tiles.insert(setup.tiles.end(), row.begin(), row.end());
    setup.colours = {R, G, B};
    setup.goals.Set(PlayerType::AllBall, 999);
    setup.moves = 999;
    SeededRandom rng(1);
    return BoardState::Build(setup, rng);
}

std::string Text(const std::vector<Cell>& cells) {
    std::string text;
    for (Cell cell : cells)
        text += "(" + std::to_string(cell.row) + "," + std::to_string(cell.column) + ")";
    return text;
}

TEST(TutorialGuide, IsDueOnlyWhereItsLevelAndFlagsSayAndTheDrawLineGuideOnlyOnADrawLineLevel) {
    struct Row {
        int level;
        bool abTutorial;
        bool abGamePlayTwoDotV2;
        bool isDrawLineLevel;
        TutorialStep expected;
        const char* label;
    };
    const Row rows[] = {
        {1, true, false, false, TutorialStep::FirstLink, "level 1 with the tutorial on"},
        {1, false, false, false, TutorialStep::None, "level 1 with the tutorial off"},
        {2, true, false, false, TutorialStep::None, "level 2: the first level was won"},
        {1, true, true, false, TutorialStep::FirstLink, "level 1 under both flags"},
        {7, false, true, true, TutorialStep::DrawLine, "the first draw-line level"},
        {7, true, true, true, TutorialStep::DrawLine, "the same with the tutorial on"},
        {7, false, true, false, TutorialStep::None,
         "level 7 that is no draw-line level gets no guide (its rows would be locked)"},
        {7, false, false, true, TutorialStep::None, "draw-line level of the first schedule"},
        {16, false, true, true, TutorialStep::None, "a later draw-line level"},
        {1, true, true, true, TutorialStep::None,
         "a draw-line level 1 is no place for the ball guide"},
    };
    for (const Row& row : rows) {
        TutorialInputs in;
        in.level = row.level;
        in.abTutorial = row.abTutorial;
        in.abGamePlayTwoDotV2 = row.abGamePlayTwoDotV2;
        in.isDrawLineLevel = row.isDrawLineLevel;
        EXPECT_EQ(GuideDue(in), row.expected) << row.label;
    }
}

TEST(TutorialBoosterHint, ShowsUntilThatBoosterIsFiredAndIsRememberedInTheRecord) {
    struct Row {
        TypeSkill kind;
        bool abTutorial;
        bool usedBoom;
        bool usedRocket;
        bool due;
        const char* label;
    };
    const Row rows[] = {
        {TypeSkill::Boom, true, false, false, true, "first bomb"},
        {TypeSkill::Boom, true, true, false, false, "bomb fired before"},
        {TypeSkill::Direction4, true, true, false, true, "first rocket after a bomb"},
        {TypeSkill::Direction4, true, false, true, false, "rocket fired before"},
        {TypeSkill::Boom, false, false, false, false, "tutorial off"},
        {TypeSkill::Refresh, true, false, false, false, "the refresh has no hint"},
    };
    for (const Row& row : rows) {
        PlayerData player;
        player.isUsedSkillBoom = row.usedBoom;
        player.isUsedSkillRocket = row.usedRocket;
        GameData game;
        game.abTutorial = row.abTutorial;
        EXPECT_EQ(BoosterHintDue(ReadTutorialInputs(player, game, false), row.kind), row.due)
            << row.label;
        // Firing remembers exactly what the hint asked, and the hint is then gone for good.
        EXPECT_EQ(RememberBoosterFired(player, game, row.kind), row.due) << row.label;
        EXPECT_FALSE(BoosterHintDue(ReadTutorialInputs(player, game, false), row.kind))
            << row.label;
        EXPECT_FALSE(RememberBoosterFired(player, game, row.kind)) << row.label;
    }
    // The remembered flags are the record's own stored members.
    PlayerData player;
    GameData game;
    game.abTutorial = true;
    RememberBoosterFired(player, game, TypeSkill::Direction4);
    PlayerData back;
    ASSERT_TRUE(engine::json::FromJson(engine::json::ToJson(player), back));
    EXPECT_TRUE(back.isUsedSkillRocket);
    EXPECT_FALSE(back.isUsedSkillBoom);
}

TEST(TutorialFirstLink, GuidesTheLongestRunOfRowZeroAndLocksEveryOtherRow) {
    struct Row {
        std::vector<PlayerType> row0;
        std::string path;
        bool locked;
        const char* label;
    };
    const Row rows[] = {
        {{R, R, R, R, R, R}, "(0,0)(0,1)(0,2)(0,3)(0,4)(0,5)", true, "the authored red row"},
        {{G, R, R, R, G, G}, "(0,1)(0,2)(0,3)", true, "a run in the middle"},
        {{B, B, B, R, R, R}, "(0,0)(0,1)(0,2)", true, "two runs as long: the leftmost"},
        {{R, R, G, R, R, G}, "", false, "no three in a row: the board opens"},
        {{R, G, B, R, G, B}, "", false, "all different"},
    };
    for (const Row& row : rows) {
        const BoardState state = Board({row.row0, {G, B, G, B, G, B}, {G, B, G, B, G, B}});
        EXPECT_EQ(Text(FirstLinkPath(state)), row.path) << row.label;
        const CellLock lock = FirstLinkLock(state);
        EXPECT_EQ(!lock.LocksNothing(), row.locked) << row.label;
        for (int r = 0; r < state.Rows(); ++r) {
            for (int c = 0; c < state.Columns(); ++c) {
                EXPECT_EQ(lock.Allows({r, c}), !row.locked || r == 0)
                    << row.label << " at (" << r << "," << c << ")";
            }
        }
        EXPECT_EQ(FirstLinkGuideFault(state).empty(), row.locked) << row.label;
    }
}

TEST(TutorialFirstLink, HasLegalLinkLooksOnlyThroughOpenCells) {
    // Green makes a link only through row 1, which the lock keeps closed.
    const BoardState state = Board({{G, R, G, R, G, R}, {B, G, B, G, B, G}});
    EXPECT_TRUE(HasLegalLink(state));
    CellLock rowZero{2, 6, {1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0}};
    EXPECT_FALSE(HasLegalLink(state, rowZero));
    EXPECT_FALSE(rowZero.Allows({1, 0}));
    EXPECT_FALSE(rowZero.Allows({-1, 0}));
    EXPECT_FALSE(rowZero.Allows({0, 6}));
}

// Plays level 1 as the guide lets it be played, link after link, on many seeds: the lock is
// read again after every refill, and whenever the board holds a legal link the lock leaves
// one open, so the level never locks up.
TEST(TutorialFirstLink, TheLockAfterEveryRefillNeverLeavesTheBoardWithoutALegalMove) {
    int refillsThatOpenedTheBoard = 0;
    for (int seed = 1; seed <= 300; ++seed) {
        SeededRandom rng(static_cast<std::uint32_t>(seed));
        BoardSetup setup;
        setup.rows = 6;
        setup.columns = 6;
        setup.tiles.assign(36, PlayerType::Random);
        for (int c = 0; c < 6; ++c) setup.tiles[static_cast<std::size_t>(c)] = R;
        setup.colours = {R, G, B};
        setup.goals.Set(PlayerType::AllBall, 100000);
        setup.moves = 100000;
        BoardState state = BoardState::Build(setup, rng);
        RuleFlags flags;
        flags.refill.colours = {R, G, B};
        for (int move = 0; move < 40; ++move) {
            const CellLock lock = FirstLinkLock(state);
            if (HasLegalLink(state)) {
                ASSERT_TRUE(HasLegalLink(state, lock)) << "seed " << seed << " move " << move;
            } else {
                break;  // the board itself has nothing left; no guide made that
            }
            if (lock.LocksNothing()) ++refillsThatOpenedTheBoard;
            // The guided link where there is one, else any the lock leaves open.
            std::vector<Cell> link = FirstLinkPath(state);
            if (link.empty()) link = FindLinkOfThree(state, lock);
            for (Cell cell : link) ASSERT_TRUE(lock.Allows(cell)) << "seed " << seed;
            ASSERT_TRUE(state.IsLegalLink(link)) << "seed " << seed;
            Resolve(state, link, RemovalCause::Link, flags, rng);
        }
    }
    // Refills do leave row 0 without a run, so the opening is really exercised.
    EXPECT_GT(refillsThatOpenedTheBoard, 100);
}

}  // namespace
}  // namespace linkfall::rules
