// The rule of what the link badge shows, step by step along a link, and its agreement with
// what the rules pay for the same link.

#include "board/scene/link_hint.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "board/rules/resolution.h"
#include "util/seeded_random.h"

namespace linkfall {
namespace {

// Short names that keep the rows of the table below readable.
constexpr LinkReward None = LinkReward::None;
constexpr LinkReward Star = LinkReward::Star;
constexpr LinkReward Rocket = LinkReward::Rocket;

// What the badge must show after a step to `length` balls.
struct Want {
    int length;
    int stars;
    bool rocket;
    LinkReward goal;
    int goalAt;
    LinkReward hint;
    bool pop;
};

// One link followed from step to step. The lengths in `at` are the star's, the rocket's and the
// number of balls on the board; a reward longer than that last number is never offered as a goal.
struct Walk {
    const char* name;
    LinkRewardLengths at;
    std::vector<Want> steps;
};

// Text for failure messages. Rewards are printed as their enum numbers, so goal and hint have to
// be read against LinkReward.
std::string Describe(const LinkHintView& v) {
    return "visible " + std::to_string(v.visible) + " length " + std::to_string(v.length) +
           " stars " + std::to_string(v.stars) + " rocket " + std::to_string(v.rocket) + " goal " +
           std::to_string(static_cast<int>(v.goal)) + "@" + std::to_string(v.goalAt) + " hint " +
           std::to_string(static_cast<int>(v.hint)) + " pop " + std::to_string(v.pop);
}

TEST(LinkHint, EachStepShowsTheLengthTheRewardsTheNextGoalAndPopsAHintOnce) {
    // Stars are the length minus the star length plus one: nine balls at 5 give 5. A star length
    // under one counts as one, yet nothing is earned before three balls, so with length 0 two
    // balls give no star and four give 4. Losing the rocket's hint does not bring the star's back:
    // from nine to eight balls the hint becomes None although four stars remain.
    const Walk walks[] = {
        {"growing to ten with the default lengths",
         {5, 9, 36},
         {{1, 0, false, None, 0, None, false},
          {2, 0, false, Star, 5, None, false},
          {4, 0, false, Star, 5, None, false},
          {5, 1, false, Rocket, 9, Star, true},
          {6, 2, false, Rocket, 9, Star, false},
          {8, 4, false, Rocket, 9, Star, false},
          {9, 5, true, None, 0, Rocket, true},
          {10, 6, true, None, 0, Rocket, false}}},
        {"stepping back below a length takes its hint back; reaching it again pops it again",
         {5, 9, 36},
         {{4, 0, false, Star, 5, None, false},
          {5, 1, false, Rocket, 9, Star, true},
          {4, 0, false, Star, 5, None, false},
          {5, 1, false, Rocket, 9, Star, true},
          {9, 5, true, None, 0, Rocket, true},
          {8, 4, false, Rocket, 9, None, false},
          {9, 5, true, None, 0, Rocket, true}}},
        {"a star length above the rocket's: the rocket first, then the star",
         {12, 9, 36},
         {{2, 0, false, Rocket, 9, None, false},
          {9, 0, true, Star, 12, Rocket, true},
          {11, 0, true, Star, 12, Rocket, false},
          {12, 1, true, None, 0, Star, true},
          {11, 0, true, Star, 12, None, false},
          {10, 0, true, Star, 12, None, false}}},
        {"both at the same length: one rocket hint, and the rocket is the goal",
         {6, 6, 36},
         {{3, 0, false, Rocket, 6, None, false},
          {6, 1, true, None, 0, Rocket, true},
          {5, 0, false, Rocket, 6, None, false}}},
        {"lengths under three: nothing before the link can be removed at all",
         {1, 2, 36},
         {{2, 0, false, Rocket, 3, None, false}, {3, 3, true, None, 0, Rocket, true}}},
        {"zero and negative lengths count as one",
         {0, -4, 36},
         {{2, 0, false, Rocket, 3, None, false}, {4, 4, true, None, 0, Rocket, true}}},
        {"a reward longer than the board is never promised",
         {5, 99, 36},
         {{3, 0, false, Star, 5, None, false}, {7, 3, false, None, 0, Star, true}}},
        {"a step over a length still pops its hint",
         {5, 9, 36},
         {{4, 0, false, Star, 5, None, false}, {6, 2, false, Rocket, 9, Star, true}}},
        {"a new link after one that ended starts quiet",
         {5, 9, 36},
         {{7, 3, false, Rocket, 9, Star, true},
          {0, 0, false, None, 0, None, false},
          {2, 0, false, Star, 5, None, false}}},
    };
    for (const Walk& walk : walks) {
        SCOPED_TRACE(walk.name);
        // Declared per walk, so each starts from an empty view and no hint carries over from the
        // walk before.
        LinkHintView view;
        for (const Want& want : walk.steps) {
            // The previous view goes back in, because whether a hint pops, stays or is taken back
            // depends on what was shown before as well as on the new length.
            view = ShowLinkHint(view, want.length, walk.at);
            SCOPED_TRACE("length " + std::to_string(want.length) + ": " + Describe(view));
            EXPECT_EQ(view.visible, want.length >= 2);
            // A single ball is not shown as a link, so its length is reported as 0 and not 1.
            EXPECT_EQ(view.length, want.length >= 2 ? want.length : 0);
            EXPECT_EQ(view.stars, want.stars);
            EXPECT_EQ(view.rocket, want.rocket);
            EXPECT_EQ(view.goal, want.goal);
            EXPECT_EQ(view.goalAt, want.goalAt);
            EXPECT_EQ(view.hint, want.hint);
            EXPECT_EQ(view.pop, want.pop);
        }
    }
}

// The rules' own payout for a released link of `length` balls on a board of red balls.
struct Payout {
    int stars = 0;
    bool rocket = false;
};

// Builds a new board for each call, so no earlier link affects the result. All 14 tiles are red
// and the refill is yellow, which lets a link of up to 14 balls be laid.
Payout RulesPayout(int length, int numberBallStar, int numberBall4Direction) {
    rules::BoardSetup setup;
    setup.rows = 2;
    setup.columns = 7;
    setup.tiles.assign(14, PlayerType::PlayerRed);
    setup.colours = {PlayerType::PlayerYellow};
    // Far more than one link can remove, so the goal is not met during the payout being measured.
    setup.goals.Set(PlayerType::AllBall, 999);
    setup.moves = 20;
    SeededRandom rng(3);
    rules::BoardState state = rules::BoardState::Build(setup, rng);
    // Along the bottom row, then back along the top one.
    std::vector<rules::Cell> link;
    // Ball 6 is (0,6) and ball 7 is (1,6), directly above it; ball 13 ends at (1,0). The path
    // stays connected up to its full length of 14.
    for (int i = 0; i < length; ++i)
        link.push_back(i < 7 ? rules::Cell{0, i} : rules::Cell{1, 13 - i});
    rules::RuleFlags flags;
    flags.numberBallStar = numberBallStar;
    flags.numberBall4Direction = numberBall4Direction;
    flags.refill.colours = {PlayerType::PlayerYellow};
    Payout payout;
    for (const rules::Step& step :
         rules::Resolve(state, link, rules::RemovalCause::Link, flags, rng).steps) {
        // The rules report their work as a list of steps of different types. Each StarEarned
        // counts as one star, while a single RocketFired is enough for the rocket.
        payout.stars += std::holds_alternative<rules::StarEarned>(step) ? 1 : 0;
        payout.rocket = payout.rocket || std::holds_alternative<rules::RocketFired>(step);
    }
    return payout;
}

// Ties the badge to the rules for 7 star lengths, 4 rocket lengths and 13 link lengths, 364 links
// in all. A change to how either side counts must be made on both, or this fails.
TEST(LinkHint, WhatTheBadgePromisesIsWhatTheRulesPay) {
    for (int star : {-1, 0, 1, 3, 5, 8, 14}) {
        for (int rocket : {2, 4, 9, 14}) {
            LinkHintView view;
            // Starts at two balls, where the badge is already visible but both sides must agree on
            // no reward, and ends with the whole board linked, the one length at which a star or
            // rocket length of 14 is reached.
            for (int length = 2; length <= 14; ++length) {
                view = ShowLinkHint(view, length, {star, rocket, 14});
                const Payout paid = RulesPayout(length, star, rocket);
                EXPECT_EQ(view.stars, paid.stars)
                    << "star " << star << " rocket " << rocket << " length " << length;
                EXPECT_EQ(view.rocket, paid.rocket)
                    << "star " << star << " rocket " << rocket << " length " << length;
            }
        }
    }
}

}  // namespace
}  // namespace linkfall
