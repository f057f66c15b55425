#pragma once
// What the board tells a player about the link under their finger: its length, what it earns
// if released now (stars, the rocket), the next reward ahead and the short hint that pops as
// a reward is reached. A plain rule over the link's length, so the badge that shows it
// (link_badge.h) only plays the result.

#include <cstdint>

namespace linkfall {

/// A reward a long link earns.
enum class LinkReward : std::uint8_t { None, Star, Rocket };

/// "star", "rocket", or null for None.
const char* LinkRewardName(LinkReward reward);

/// The configuration numbers the rewards follow (GameData's numberBallStar and
/// numberBall4Direction, as the level's rules took them) and the most balls a link can hold.
struct LinkRewardLengths {
    int numberBallStar = 5;        ///< the link's ball from which on each earns a star
    int numberBall4Direction = 9;  ///< a released link this long fires the rocket
    int longest = 1 << 30;         ///< cells on the board: no reward beyond it is promised
};

/// What the badge shows for one link length. Always: `stars` and `rocket` are what the rules
/// give the link when it is released now; `goal` is never a reward already earned.
struct LinkHintView {
    bool visible = false;                ///< the badge is up (two balls or more)
    int length = 0;                      ///< balls in the link
    int stars = 0;                       ///< stars the link earns
    bool rocket = false;                 ///< the link fires the rocket
    LinkReward goal = LinkReward::None;  ///< the next reward ahead, shown faintly
    int goalAt = 0;                      ///< the length that earns `goal` (0 with no goal)
    LinkReward hint = LinkReward::None;  ///< the hint on show; taken back below its length
    bool pop = false;                    ///< `hint` was reached at this step and pops now
};

/// The shorter of two lengths at which each reward starts: a link of fewer than three balls
/// removes nothing, so it earns nothing whatever the configuration says.
int StarLength(const LinkRewardLengths& at);
int RocketLength(const LinkRewardLengths& at);

/// The view for a link of `length` balls, one step on from `before` (the view of the
/// previous length; a default view before the link starts). A reward reached at this step
/// pops its hint (the rocket's when both are reached at once); stepping back below the
/// length of the hint on show takes it back; a link that ends (length 0 or 1) shows nothing.
LinkHintView ShowLinkHint(const LinkHintView& before, int length, const LinkRewardLengths& at);

}  // namespace linkfall
