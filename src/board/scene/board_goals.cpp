/*
 * Keeps the level's goal counts and decides which counters a removal feeds. InitGoal loads the
 * goals, GetListTarget picks the counters still open, and ShowCount writes a count worked out
 * elsewhere. All work on colorTarget, where GetBallColor searches by kind. The pointers and
 * references handed out point into that vector, so it must not be resized while they are held.
 */
#include "board/scene/board_goals.h"

#include <algorithm>

#include "content/level_info.h"

namespace linkfall {

BoardGoals::BoardGoals() {
    colorTarget.reserve(kGoalKinds.size());
    for (PlayerType kind : kGoalKinds) colorTarget.emplace_back(kind);
}

void BoardGoals::InitGoal(int r_Ball, int g_Ball, int b_Ball, int y_Ball, int p_Ball, int Any_Ball,
                          int Boxes) {
    // This order must match kGoalKinds, since goals and counters are paired by index: goals[5] is
    // Any_Ball and colorTarget[5] is AllBall.
    const std::array<int, 7> goals = {r_Ball, g_Ball, b_Ball, y_Ball, p_Ball, Any_Ball, Boxes};
    for (std::size_t i = 0; i < colorTarget.size(); ++i) {
        ColorTarget& counter = colorTarget[i];
        counter.isShown = goals[i] > 0;
        counter.Init().AddNumberColor(goals[i], true);
    }
}

void BoardGoals::InitGoal(const LevelInfo& level) {
    InitGoal(level.r_Balls, level.g_Balls, level.b_Balls, level.y_Balls, level.p_Balls,
             level.Any_Balls, level.Boxes);
}

ColorTarget& BoardGoals::GetBallColor(PlayerType colorName) {
    for (ColorTarget& counter : colorTarget) {
        if (counter.colorType == colorName) return counter;
    }
    return colorTarget.front();
}

std::vector<ColorTarget*> BoardGoals::GetListTarget(std::span<const PlayerType> listBallSelect) {
    std::vector<ColorTarget*> targets;
    std::vector<PlayerType> seen;
    ColorTarget& any = GetBallColor(PlayerType::AllBall);
    if (!any.isComplete()) {
        targets.push_back(&any);
        seen.push_back(PlayerType::AllBall);
    }
    for (PlayerType kind : listBallSelect) {
        if (std::find(seen.begin(), seen.end(), kind) != seen.end()) continue;
        ColorTarget& counter = GetBallColor(kind);
        if (counter.isComplete()) continue;
        seen.push_back(kind);
        targets.push_back(&counter);
    }
    return targets;
}

void BoardGoals::UpdateTextAllBallTarget() {
    for (ColorTarget& counter : colorTarget) counter.UpdateNumberColor();
}

void BoardGoals::ShowCount(PlayerType kind, int count, bool isUpdateNumber) {
    ColorTarget& counter = GetBallColor(kind);
    // GetBallColor falls back to the first counter, so without this check a kind that has none
    // would overwrite the red count.
    if (counter.colorType != kind) return;
    // The counter is changed by a difference: going from 5 to a count of 3 adds -2.
    counter.AddNumberColor(count - counter.numberColor, isUpdateNumber);
}

std::vector<std::pair<PlayerType, int>> BoardGoals::VisibleGoals() const {
    std::vector<std::pair<PlayerType, int>> shown;
    for (const ColorTarget& counter : colorTarget) {
        if (counter.isShown) shown.emplace_back(counter.colorType, counter.numberColor);
    }
    return shown;
}

}  // namespace linkfall
