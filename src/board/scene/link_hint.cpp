#include "board/scene/link_hint.h"

#include <algorithm>

namespace linkfall {
namespace {

constexpr int kShortestRemoval = 3;

bool Reached(int before, int now, int at) {
    return before < at && at <= now;
}

}  // namespace

const char* LinkRewardName(LinkReward reward) {
    switch (reward) {
        case LinkReward::Star:
            return "star";
        case LinkReward::Rocket:
            return "rocket";
        case LinkReward::None:
            break;
    }
    return nullptr;
}

int StarLength(const LinkRewardLengths& at) {
    return std::max(kShortestRemoval, at.numberBallStar);
}

int RocketLength(const LinkRewardLengths& at) {
    return std::max(kShortestRemoval, at.numberBall4Direction);
}

LinkHintView ShowLinkHint(const LinkHintView& before, int length, const LinkRewardLengths& at) {
    LinkHintView view;
    if (length < 2) return view;
    view.visible = true;
    view.length = length;
    const int starAt = StarLength(at);
    const int rocketAt = RocketLength(at);
    // Every ball from the numberBallStar-th on earns one (all of them for a threshold of 1
    // or less), once the link is long enough to be removed at all.
    if (length >= starAt) view.stars = length - std::max(1, at.numberBallStar) + 1;
    view.rocket = length >= rocketAt;

    // The nearer reward still ahead; a tie shows the rocket, the bigger of the two.
    const bool starAhead = view.stars == 0 && starAt <= at.longest;
    const bool rocketAhead = !view.rocket && rocketAt <= at.longest;
    if (rocketAhead && (!starAhead || rocketAt <= starAt)) {
        view.goal = LinkReward::Rocket;
        view.goalAt = rocketAt;
    } else if (starAhead) {
        view.goal = LinkReward::Star;
        view.goalAt = starAt;
    }

    const int previous = before.visible ? before.length : 0;
    if (Reached(previous, length, rocketAt)) {
        view.hint = LinkReward::Rocket;
        view.pop = true;
    } else if (Reached(previous, length, starAt)) {
        view.hint = LinkReward::Star;
        view.pop = true;
    } else if ((before.hint == LinkReward::Rocket && view.rocket) ||
               (before.hint == LinkReward::Star && view.stars > 0)) {
        view.hint = before.hint;
    }
    return view;
}

}  // namespace linkfall
