#pragma once
// The level's goal counters, one per goal kind, owned by the board: set up at the level
// start, fed by every removal, and asked for the win test. The in-game screen shows them.

#include <array>
#include <span>
#include <utility>
#include <vector>

#include "board/scene/color_target.h"
#include "frame/game_types.h"

namespace linkfall {

class LevelInfo;

/// The seven goal counters.
class BoardGoals {
public:
    /// The goal kinds, in the order of the counters.
    static constexpr std::array<PlayerType, 7> kGoalKinds = {
        PlayerType::PlayerRed,    PlayerType::PlayerGreen,  PlayerType::PlayerBlue,
        PlayerType::PlayerYellow, PlayerType::PlayerPurple, PlayerType::AllBall,
        PlayerType::Box};

    /// One counter per goal kind, in kGoalKinds order; always seven.
    std::vector<ColorTarget> colorTarget;

    BoardGoals();

    /// Every counter reset and given its goal; a counter is shown exactly when its goal is
    /// above 0 (the others count as met).
    void InitGoal(int r_Ball, int g_Ball, int b_Ball, int y_Ball, int p_Ball, int Any_Ball,
                  int Boxes);
    /// InitGoal with the goals of a level record.
    void InitGoal(const LevelInfo& level);
    /// The counter of that kind; the first counter for a kind without one.
    ColorTarget& GetBallColor(PlayerType colorName);
    /// The counters a removal of these kinds feeds: the any-colour counter first when it is
    /// not met, then each kind's counter once, in order, when it is not met.
    std::vector<ColorTarget*> GetListTarget(std::span<const PlayerType> listBallSelect);
    /// Every counter's label shows its count.
    void UpdateTextAllBallTarget();
    /// The counter of a kind shows a new count (the rules counted the removal); its label
    /// follows at once when `isUpdateNumber`, otherwise when the flying icons arrive.
    void ShowCount(PlayerType kind, int count, bool isUpdateNumber);
    /// Kind and remaining count of every shown counter, in counter order.
    std::vector<std::pair<PlayerType, int>> VisibleGoals() const;
};

}  // namespace linkfall
