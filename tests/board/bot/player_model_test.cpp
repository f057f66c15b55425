// The player models on hand-made boards: the careful player traces the longest goal-coloured
// path, the casual one only goal-coloured paths of three to eight balls, both fall back to
// any link when no goal colour links, and one rules stream always gives the same choice.

#include "board/bot/player_model.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "board/bot/planner_board.h"
#include "util/seeded_random.h"

namespace linkfall::bot {
namespace {

using rules::Cell;

using namespace testboard;

struct Case {
    const char* what;
    PlannerBoard board;
    PlayerType kind;                        ///< the colour every link of either model takes
    std::size_t careful;                    ///< the careful player's length: the longest such path
    std::size_t casualLongest;              ///< the longest path a casual player could take
    std::set<PlayerType> casualKinds = {};  ///< the casual player's colours, when not `kind`'s
};

// Boards where a goal colour (or, failing one, any colour) is plain to see.
std::vector<Case> Cases() {
    std::vector<Case> cases;
    cases.push_back({"a goal colour beats a longer group of another colour",
                     Board({{G, G, G, G, G, G}, {B, Y, B, Y, B, Y}, {R, R, R, Y, B, P}}, {{R, 10}}),
                     R, 3, 3});
    cases.push_back(
        {"of two goal colours the longer path",
         Board({{R, R, R, R, P, Y}, {G, G, G, G, G, G}, {B, B, B, B, B, B}, {P, Y, P, Y, P, Y}},
               {{R, 10}, {B, 10}}),
         B,
         6,
         6,
         {R, B}});
    cases.push_back({"a goal colour without a link falls back to the longest other group",
                     Board({{Y, Y, B, R, B, R}, {G, G, G, G, G, P}, {B, R, B, R, B, R}}, {{Y, 10}}),
                     G, 5, 5});
    cases.push_back(
        {"a goal already met is no longer chased",
         Board({{R, R, R, R, R, Y}, {B, B, B, P, Y, P}, {Y, P, Y, P, G, G}}, {{R, 0}, {B, 5}}), B,
         3, 3});
    cases.push_back(
        {"an any-colour goal makes every colour a goal colour",
         Board({{B, B, B, Y, P, Y}, {G, G, G, G, G, G}, {G, G, G, G, Y, P}}, {{B, 5}, {Any, 20}}),
         G,
         10,
         8,
         {B, G}});
    cases.push_back({"a box goal draws the eye to the group over the boxes",
                     Board({{G, G, G, G, G, B}, {B, P, B, Y, B, P}, {R, R, R, Y, P, Y}}, {{Box, 3}},
                           {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0}),
                     R, 3, 3});
    // Every ball of a 4x4 block in one walk: the casual player stops at eight.
    cases.push_back(
        {"a large goal group",
         Board({{R, R, R, R, G}, {R, R, R, R, B}, {R, R, R, R, G}, {R, R, R, R, B}}, {{R, 30}}), R,
         16, 8});
    return cases;
}

TEST(PlayerModelTest, TheCarefulPlayerTracesTheLongestGoalColouredPath) {
    for (const Case& row : Cases()) {
        SeededRandom rng(7);
        const auto link = PlayerModel::ChooseLink(Skill::Careful, row.board, rng);
        ASSERT_TRUE(link) << row.what;
        EXPECT_TRUE(LinkPlanner::IsLegalLink(row.board, *link)) << row.what << ": " << Text(*link);
        EXPECT_EQ(row.board.state.Kind(link->front()), row.kind) << row.what;
        EXPECT_EQ(link->size(), row.careful) << row.what << ": " << Text(*link);
    }
}

TEST(PlayerModelTest, TheCasualPlayerTakesOnlyGoalColouredPathsOfThreeToEight) {
    for (const Case& row : Cases()) {
        std::set<std::size_t> lengths;
        for (std::uint32_t seed = 0; seed < 200; ++seed) {
            SeededRandom rng(seed);
            const auto link = PlayerModel::ChooseLink(Skill::Casual, row.board, rng);
            ASSERT_TRUE(link) << row.what;
            ASSERT_TRUE(LinkPlanner::IsLegalLink(row.board, *link))
                << row.what << ": " << Text(*link);
            const std::set<PlayerType> kinds =
                row.casualKinds.empty() ? std::set<PlayerType>{row.kind} : row.casualKinds;
            EXPECT_TRUE(kinds.count(row.board.state.Kind(link->front())))
                << row.what << ": " << Text(*link);
            lengths.insert(link->size());
        }
        EXPECT_EQ(*lengths.begin(), 3u) << row.what;
        EXPECT_EQ(*lengths.rbegin(), row.casualLongest) << row.what;
    }
}

TEST(PlayerModelTest, TheCasualPlayersLengthsVaryAndSometimesStopShort) {
    // On a group that takes any length, every length from three to eight comes up.
    const PlannerBoard board =
        Board({{R, R, R, R, G}, {R, R, R, R, B}, {R, R, R, R, G}, {R, R, R, R, B}}, {{R, 30}});
    std::vector<int> counts(kCasualLongest + 1, 0);
    for (std::uint32_t seed = 0; seed < 600; ++seed) {
        SeededRandom rng(seed);
        ++counts[PlayerModel::ChooseLink(Skill::Casual, board, rng)->size()];
    }
    for (int length = kCasualShortest; length <= kCasualLongest; ++length)
        EXPECT_GT(counts[static_cast<std::size_t>(length)], 20) << "length " << length;
    // Letting go early makes short links commoner than long ones.
    EXPECT_GT(counts[3], counts[8]);
}

TEST(PlayerModelTest, CoveredBallsAndBoardsWithoutALinkGiveNoChoiceOfThem) {
    PlannerBoard covered = Board({{B, B, B, G, Y}, {G, P, Y, P, G}, {R, R, R, R, Y}}, {{R, 10}});
    covered.blocked = {false, false, false, false, false, false, false, false,
                       false, false, true,  true,  true,  true,  false};
    const PlannerBoard none = Board({{R, G, R}, {B, Y, B}, {R, G, R}}, {{R, 10}});
    for (Skill skill : kSkills) {
        SeededRandom rng(3);
        const auto link = PlayerModel::ChooseLink(skill, covered, rng);
        ASSERT_TRUE(link) << SkillName(skill);
        EXPECT_TRUE(LinkPlanner::IsLegalLink(covered, *link)) << SkillName(skill);
        EXPECT_EQ(covered.state.Kind(link->front()), B) << SkillName(skill);
        EXPECT_FALSE(PlayerModel::ChooseLink(skill, none, rng)) << SkillName(skill);
    }
}

TEST(PlayerModelTest, OneRulesStreamAlwaysGivesTheSameChoice) {
    const PlannerBoard board = Board({{R, R, R, R, G, G},
                                      {R, R, B, R, G, G},
                                      {B, R, R, R, G, B},
                                      {B, B, B, Y, Y, Y},
                                      {P, P, P, B, B, B}},
                                     {{Any, 40}});
    SeededRandom rules(12345);
    const SeededRandom before = rules;
    for (Skill skill : kSkills) {
        const auto link = PlayerModel::ChooseLink(skill, board, rules);
        ASSERT_TRUE(link) << SkillName(skill);
        EXPECT_EQ(PlayerModel::ChooseLink(skill, board, rules), link) << SkillName(skill);
    }
    // Choosing drew nothing from the rules stream: the refills stay as they were.
    SeededRandom untouched = before;
    EXPECT_EQ(rules.Range(0, 1 << 30), untouched.Range(0, 1 << 30));
    // Other positions of the rules stream give the casual player other choices.
    std::set<std::string> seen;
    for (std::uint32_t seed = 0; seed < 40; ++seed)
        seen.insert(Text(*PlayerModel::ChooseLink(Skill::Casual, board, SeededRandom(seed))));
    EXPECT_GT(seen.size(), 10u);
    // The strong model is the planner itself.
    SeededRandom rng(1);
    EXPECT_EQ(PlayerModel::ChooseLink(Skill::Strong, board, rng), LinkPlanner::ChooseLink(board));
}

TEST(PlayerModelTest, SkillNamesReadBackAndOtherWordsAreNoSkill) {
    for (Skill skill : kSkills) EXPECT_EQ(ParseSkill(SkillName(skill)), skill);
    for (const char* word : {"", "Casual", "strong ", "expert"}) EXPECT_FALSE(ParseSkill(word));
}

}  // namespace
}  // namespace linkfall::bot
