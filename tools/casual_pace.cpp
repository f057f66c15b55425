// What a casual player (bot::Skill::Casual) collects: the measured pace and spread the
// generator sizes goals by, and the share of tries a level's goals are met in.

#include <algorithm>
#include <cmath>

#include "tools/level_generator_parts.h"

namespace linkfall::content {
namespace {

// Measured with the casual model on 6x6 boards over 20 moves with goals it cannot finish
// (400 tries each). Rows are 3, 4 and 5 colours; columns the goal colours chased at once,
// one to five. A casual player picks any ball of a chased colour, so each colour comes at
// about the same pace however many are chased.
constexpr float kColorPace[3][5] = {
    {1.64f, 1.58f, 1.44f, 1.44f, 1.44f},
    {1.13f, 1.10f, 1.07f, 0.99f, 0.99f},
    {0.80f, 0.79f, 0.79f, 0.77f, 0.71f},
};
// The spread of one colour's haul: its standard deviation over m moves is this over sqrt(m)
// of its mean. A casual player's haul swings a lot from level to level: long paths come only
// when the board offers them.
constexpr float kColorSpread[3][5] = {
    {0.74f, 0.78f, 0.95f, 0.95f, 0.95f},
    {0.99f, 1.02f, 1.05f, 1.18f, 1.18f},
    {1.20f, 1.20f, 1.19f, 1.20f, 1.30f},
};
// The same for balls of any colour (every colour chased), by colour count.
constexpr float kAnyPace[3] = {4.24f, 3.88f, 3.62f};
constexpr float kAnySpread[3] = {0.34f, 0.29f, 0.36f};

int Row(int colors) {
    return std::clamp(colors, 3, 5) - 3;
}

// Its links stay short whatever the board, so a larger board adds little, and nothing to the
// any-colour pace (every link already counts).
float SizeFactor(int cells) {
    return cells <= 36 ? 1.0f : cells <= 42 ? 1.03f : cells <= 49 ? 1.07f : 1.17f;
}

double NormalBelow(double z) {
    return 0.5 * std::erfc(-z / std::sqrt(2.0));
}

// Bisection: exact enough, and the same on every run.
double NormalQuantile(double share) {
    double low = -8.0;
    double high = 8.0;
    for (int i = 0; i < 80; ++i) {
        const double mid = 0.5 * (low + high);
        (NormalBelow(mid) < share ? low : high) = mid;
    }
    return 0.5 * (low + high);
}

}  // namespace

CasualPace CasualColorPace(int colors, int chased, int cells) {
    const int column = std::clamp(chased, 1, 5) - 1;
    return {kColorPace[Row(colors)][column] * SizeFactor(cells), kColorSpread[Row(colors)][column]};
}

CasualPace CasualAnyPace(int colors) {
    return {kAnyPace[Row(colors)], kAnySpread[Row(colors)]};
}

float CasualChance(int goal, int moves, CasualPace pace) {
    if (goal <= 0) return 1.0f;
    const double m = std::max(1, moves);
    const double mean = m * pace.perMove;
    const double spread = pace.spread / std::sqrt(m);
    return static_cast<float>(NormalBelow((1.0 - goal / mean) / spread));
}

float CasualGoal(float chance, int moves, CasualPace pace) {
    const double m = std::max(1, moves);
    const double load = 1.0 - NormalQuantile(chance) * pace.spread / std::sqrt(m);
    return static_cast<float>(std::max(0.0, load * m * pace.perMove));
}

float CasualWinChance(const LevelInfo& level) {
    const int colors = static_cast<int>(level.AvailableColors.size());
    const int cells = level.Grid_Width * level.Grid_Height;
    const int goals[] = {level.r_Balls, level.g_Balls, level.b_Balls, level.y_Balls, level.p_Balls};
    const int colorGoals = static_cast<int>(
        std::count_if(std::begin(goals), std::end(goals), [](int g) { return g > 0; }));
    // While an any-colour goal is left every colour is chased.
    const int chased = level.Any_Balls > 0 ? colors : colorGoals;
    float chance = CasualChance(level.Any_Balls, level.moves, CasualAnyPace(colors));
    for (int goal : goals)
        chance *= CasualChance(goal, level.moves, CasualColorPace(colors, chased, cells));
    return chance;
}

}  // namespace linkfall::content
