#include "tools/level_generator.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tools/level_generator_parts.h"
#include "util/random_pro.h"

namespace linkfall::content {
namespace {

// ---------------------------------------------------------------------------------------
// Tunable constants of the ball levels.

// Length of the main lists. A multiple of 15: past the end the wrap goes on at entry 31, and
// with 15 dividing both the length and 30, a boss level number always lands on an entry whose
// own number is a boss number (the schedules repeat every 5 and every 3 levels).
constexpr int kMainLevelCount = 120;

// The curve is the share of tries a casual player (the analyser's `--skill casual`: each move
// a random path of goal-coloured balls, no lookahead) should win, and the goals are sized to
// that player's measured pace to meet it. A step of difficulty d (0 easiest, 1 hardest) asks
// for a win rate from kCasualWinEasiest down to kCasualWinHardest. Raise both to make the
// whole game gentler; the analyser's report draws this curve beside what it measures.
constexpr float kCasualWinEasiest = 0.98f;
constexpr float kCasualWinHardest = 0.30f;

// Saw-tooth: the list is cut into stretches of kMinStretch to kMaxStretch levels; each climbs
// by kStretchClimb, ends on a peak kPeakBonus harder, and the next level is a breather
// kBreatherDip easier.
constexpr int kMinStretch = 5;
constexpr int kMaxStretch = 10;
constexpr float kStretchClimb = 0.12f;
constexpr float kPeakBonus = 0.22f;
constexpr float kBreatherDip = 0.25f;

// Under the saw-tooth the difficulty rises from kBaseStart (level 1) to kBaseEnd (last level)
// as progress^kBaseCurve; an exponent below 1 makes the early levels climb faster.
constexpr float kBaseStart = 0.0f;
constexpr float kBaseEnd = 0.6f;
constexpr float kBaseCurve = 0.8f;

// The first kWelcomeLevels levels are where people learn the game and decide to stay: their
// saw-tooth is kWelcomeScale of its full height, and over the next kWelcomeLevels it grows to
// its full height (a list's own load scale grows in with it).
constexpr int kWelcomeLevels = 20;
constexpr float kWelcomeScale = 0.3f;

// Moves from the easiest level (kMovesEasy) to the hardest (kMovesHard), +- kMovesJitter.
constexpr int kMovesEasy = 21;
constexpr int kMovesHard = 16;
constexpr int kMovesJitter = 2;
constexpr int kMinMoves = 10;
constexpr int kMaxMoves = 35;

// Colour count of the main list: 3 before kFourColorsFrom, 4 before kFiveColorsFrom, then 5;
// breathers after that go back to 4.
constexpr int kFourColorsFrom = 13;
constexpr int kFiveColorsFrom = 41;

// Boards other than 6x6 (5x7, 7x6, 7x7, 8x8) from level kBigBoardsFrom with chance
// kBigBoardChance, on entries that are never boss levels; 8x8 only from kEightByEightFrom.
constexpr int kBigBoardsFrom = 12;
constexpr float kBigBoardChance = 0.3f;
constexpr int kEightByEightFrom = 40;

// A few fixed-colour cells from level kFixedTilesFrom with chance kFixedTilesChance.
constexpr int kFixedTilesFrom = 6;
constexpr float kFixedTilesChance = 0.35f;

// How one ball list differs from the main list.
struct ListStyle {
    std::int32_t seedOffset;  // each list draws from its own sequence
    float loadScale;          // goals relative to the main list's
    float movesScale;
    int movesBonus;
    int fourColorsFrom;
    int fiveColorsFrom;
    float bigBoardChance;
    bool sevenBySeven;  // every board 7x7
};

constexpr ListStyle kMainStyle{
    101, 1.0f, 1.0f, 0, kFourColorsFrom, kFiveColorsFrom, kBigBoardChance, false};
// listLevelV2: gentler goals, two more moves, colours arrive later.
constexpr ListStyle kGentleStyle{202, 0.85f, 1.0f, 2, 16, 51, 0.25f, false};
// listLevelV3: larger goals and colours arrive sooner.
constexpr ListStyle kHardStyle{303, 1.12f, 1.0f, 0, 9, 31, 0.35f, false};
// listLevelV5: 15% fewer moves, goals held to the same load.
constexpr ListStyle kFewMovesStyle{
    505, 1.05f, 0.85f, 0, kFourColorsFrom, kFiveColorsFrom, kBigBoardChance, false};
// listLevelV4_7x7: the main curve on 7x7 boards.
constexpr ListStyle kSevenStyle{404, 1.25f, 1.0f, 0, kFourColorsFrom, kFiveColorsFrom, 0.0f, true};

constexpr std::int32_t kTutorialSeedOffset = 606;
constexpr std::int32_t kBossSeedOffset = 707;
constexpr std::int32_t kDrawSeedOffset = 808;
constexpr std::int32_t kDrawV2SeedOffset = 909;
constexpr int kDrawLevelCount = 40;
constexpr int kDrawV2LevelCount = 30;

// ---------------------------------------------------------------------------------------

struct Step {
    float difficulty = 0.0f;  // 0 easiest .. 1 hardest
    float grown = 1.0f;       // 0 in the welcome levels .. 1 once the saw-tooth is full height
    bool peak = false;
    bool breather = false;
};

std::vector<Step> DifficultyCurve(int count, RandomPro& rng) {
    std::vector<Step> steps(static_cast<std::size_t>(count));
    int index = 0;
    while (index < count) {
        const int length = rng.RangeFromTo(kMinStretch, kMaxStretch);
        for (int j = 0; j < length && index < count; ++j, ++index) {
            const float progress = static_cast<float>(index) / static_cast<float>(count - 1);
            Step& step = steps[static_cast<std::size_t>(index)];
            step.grown = std::clamp(
                static_cast<float>(index + 1 - kWelcomeLevels) / static_cast<float>(kWelcomeLevels),
                0.0f, 1.0f);
            const float height = kWelcomeScale + (1.0f - kWelcomeScale) * step.grown;
            float value = kBaseStart + (kBaseEnd - kBaseStart) * std::pow(progress, kBaseCurve);
            float tooth = kStretchClimb * static_cast<float>(j) / static_cast<float>(length - 1);
            step.peak = j == length - 1;
            step.breather = j == 0 && index > 0;
            if (step.peak) tooth += kPeakBonus;
            if (step.breather) tooth -= kBreatherDip;
            value += height * tooth;
            step.difficulty = std::clamp(value, 0.0f, 1.0f);
        }
    }
    return steps;
}

float Lerp(float from, float to, float t) {
    return from + (to - from) * t;
}

bool Chance(RandomPro& rng, float probability) {
    return rng.NextDouble() < static_cast<double>(probability);
}

// Goal sizes read better in fives once they are large.
int RoundGoal(int balls) {
    return balls >= 15 ? balls - balls % 5 : std::max(balls, 3);
}

std::vector<PlayerType> Colors(int count) {
    return {std::begin(kColorOrder), std::begin(kColorOrder) + count};
}

int& ColorGoal(LevelInfo& level, PlayerType color) {
    switch (color) {
        case PlayerType::PlayerRed:
            return level.r_Balls;
        case PlayerType::PlayerGreen:
            return level.g_Balls;
        case PlayerType::PlayerBlue:
            return level.b_Balls;
        case PlayerType::PlayerYellow:
            return level.y_Balls;
        default:
            return level.p_Balls;
    }
}

LevelInfo RandomBoard(int width, int height, int colors) {
    LevelInfo level;
    level.Grid_Width = width;
    level.Grid_Height = height;
    level.IsRandom = true;
    level.Tiles.assign(static_cast<std::size_t>(width * height),
                       TileData{TileType::RandomColor, PlayerType::Random});
    level.AvailableColors = Colors(colors);
    return level;
}

void SetTile(LevelInfo& level, int row, int column, PlayerType kind) {
    level.Tiles[static_cast<std::size_t>(row * level.Grid_Width + column)] =
        TileData{TileType::Color, kind};
}

// Cells of a symmetric fixed-colour pattern.
std::vector<std::pair<int, int>> PatternCells(int pattern, int width, int height) {
    std::vector<std::pair<int, int>> cells;
    const int midRow = height / 2;
    const int midColumn = width / 2;
    switch (pattern) {
        case 0:  // centre block
            for (int r = midRow - 1; r <= midRow; ++r) {
                for (int c = midColumn - 1; c <= midColumn; ++c) cells.emplace_back(r, c);
            }
            break;
        case 1:  // corners
            cells = {{0, 0}, {0, width - 1}, {height - 1, 0}, {height - 1, width - 1}};
            break;
        case 2:  // both side columns, top and bottom rows left out
            for (int r = 1; r < height - 1; ++r) {
                cells.emplace_back(r, 0);
                cells.emplace_back(r, width - 1);
            }
            break;
        case 3:  // a cross of two diagonals
            for (int r = 1; r < std::min(width, height) - 1; ++r) {
                cells.emplace_back(r, r);
                if (width - 1 - r != r) cells.emplace_back(r, width - 1 - r);
            }
            break;
        default:  // the middle row
            for (int c = 0; c < width; ++c) cells.emplace_back(midRow, c);
            break;
    }
    return cells;
}

constexpr int kPatternCount = 5;

void PlaceFixedTiles(LevelInfo& level, PlayerType color, RandomPro& rng) {
    const int pattern = rng.Range(0, kPatternCount);
    for (const auto& [row, column] : PatternCells(pattern, level.Grid_Width, level.Grid_Height)) {
        SetTile(level, row, column, color);
    }
}

std::pair<int, int> PickSize(const ListStyle& style, int number, RandomPro& rng) {
    if (style.sevenBySeven) return {7, 7};
    if (number < kBigBoardsFrom || IsBossLevelNumber(number) ||
        !Chance(rng, style.bigBoardChance)) {
        return {6, 6};
    }
    constexpr std::pair<int, int> kSizes[] = {{5, 7}, {7, 6}, {7, 7}, {8, 8}};
    const int choices = number >= kEightByEightFrom ? 4 : 3;
    return kSizes[rng.Range(0, choices)];
}

int ColorCount(const ListStyle& style, int number, const Step& step) {
    if (number < style.fourColorsFrom) return 3;
    if (number < style.fiveColorsFrom || step.breather) return 4;
    return 5;
}

// Goals a casual player meets in `wanted` of their tries (each goal `scale` times that size)
// and never more than the winnability rule lets the strong bot be asked
// (level_generator_parts.h). Each of a level's goals is met on its own a little more often,
// so that all of them are met in `wanted` of the tries.
void SetGoals(LevelInfo& level, float wanted, float scale, int number, RandomPro& rng) {
    std::vector<PlayerType> colors = level.AvailableColors;
    rng.Shuffle(colors);
    enum Shape { OneColor, TwoColors, ThreeColors, AnyOnly, ColorAndAny };
    Shape shape = OneColor;
    if (number > 3) {
        const bool three = colors.size() >= 4 && number >= 20;
        const int weights[] = {25, 30, three ? 15 : 0, 15, 15};
        int pick = rng.Range(0, 25 + 30 + (three ? 15 : 0) + 15 + 15);
        int s = 0;
        while (pick >= weights[s]) pick -= weights[s++];
        shape = static_cast<Shape>(s);
    }
    const int count = static_cast<int>(level.AvailableColors.size());
    const int cells = level.Grid_Width * level.Grid_Height;
    const int goalCount = shape == TwoColors || shape == ColorAndAny ? 2
                          : shape == ThreeColors                     ? 3
                                                                     : 1;
    const float each = std::pow(wanted, 1.0f / static_cast<float>(goalCount));
    // The strong bot's cap on the colour goals together and on the any-colour goal.
    const auto cap = [&](GoalShape goal) {
        return static_cast<float>(level.moves) * BotBallsPerMove(count, goal, cells) * kMaxLoad;
    };
    const auto goal = [&](CasualPace pace) { return CasualGoal(each, level.moves, pace) * scale; };
    switch (shape) {
        case OneColor:
        case TwoColors:
        case ThreeColors: {
            const int chased = goalCount;
            const float size = goal(CasualColorPace(count, chased, cells));
            const GoalShape capShape = chased == 1   ? GoalShape::OneColor
                                       : chased == 2 ? GoalShape::TwoColors
                                                     : GoalShape::ThreeColors;
            const float capped = std::min(size, cap(capShape) / static_cast<float>(chased));
            for (int i = 0; i < chased; ++i)
                ColorGoal(level, colors[static_cast<std::size_t>(i)]) =
                    RoundGoal(static_cast<int>(capped));
            break;
        }
        case AnyOnly:
            level.Any_Balls = RoundGoal(
                static_cast<int>(std::min(goal(CasualAnyPace(count)), cap(GoalShape::AnyColor))));
            break;
        case ColorAndAny:
            // Chasing every colour for the any-colour goal, the goal colour comes more slowly.
            ColorGoal(level, colors[0]) = RoundGoal(static_cast<int>(
                std::min(goal(CasualColorPace(count, count, cells)), cap(GoalShape::OneColor))));
            level.Any_Balls = RoundGoal(
                static_cast<int>(std::min(goal(CasualAnyPace(count)), cap(GoalShape::AnyColor))));
            break;
    }
}

// The winnability rule, checked on everything the generator writes. Rounding a small goal up
// to three balls may pass the load by a little.
void RequireWinnable(const LevelInfo& level, const std::string& where) {
    constexpr float kRoundingSlack = 0.05f;
    if (LevelLoad(level) > kMaxLoad + kRoundingSlack) {
        throw std::logic_error(where + " asks for " + std::to_string(BallsAsked(level)) +
                               " balls in " + std::to_string(level.moves) + " moves (load " +
                               std::to_string(LevelLoad(level)) + ")");
    }
}

// Level 1 of every main list: the first row is all red and red is the only goal, so the
// first-level guide (which leaves only row 0 touchable) is won with its one link.
LevelInfo FirstLevel() {
    LevelInfo level = RandomBoard(6, 6, 3);
    for (int c = 0; c < 6; ++c) SetTile(level, 0, c, PlayerType::PlayerRed);
    level.moves = 10;
    level.r_Balls = 6;
    return level;
}

// A ball level of the curve's `step`; `target` gets the share of tries a casual player is
// meant to win it, as its goals came out (rounded, scaled for the list, capped for the bot).
LevelInfo MakeBallLevel(const ListStyle& style, int number, const Step& step, RandomPro& rng,
                        float& target) {
    const auto [width, height] = PickSize(style, number, rng);
    const int colors = ColorCount(style, number, step);
    LevelInfo level = RandomBoard(width, height, colors);

    const float moves =
        Lerp(static_cast<float>(kMovesEasy), static_cast<float>(kMovesHard), step.difficulty) +
        static_cast<float>(rng.RangeFromTo(-kMovesJitter, kMovesJitter));
    level.moves =
        std::clamp(static_cast<int>(std::lround(moves * style.movesScale)) + style.movesBonus,
                   kMinMoves, kMaxMoves);

    const float wanted = Lerp(kCasualWinEasiest, kCasualWinHardest, step.difficulty);
    SetGoals(level, wanted, Lerp(1.0f, style.loadScale, step.grown), number, rng);
    if (number >= kFixedTilesFrom && Chance(rng, kFixedTilesChance)) {
        // Fixed cells take a goal colour when there is one: a head start towards it.
        PlayerType color = rng.Sample(level.AvailableColors);
        for (PlayerType c : level.AvailableColors) {
            if (level.GetGoal(c) > 0) {
                color = c;
                break;
            }
        }
        PlaceFixedTiles(level, color, rng);
    }
    target = CasualWinChance(level);
    return level;
}

// A ball list; `targets` (may be null) gets the casual win rate each level is meant for.
std::vector<LevelInfo> MakeBallList(const char* name, const ListStyle& style, int count,
                                    std::int32_t seed, std::vector<float>* targets = nullptr) {
    RandomPro rng(seed + style.seedOffset);
    const std::vector<Step> curve = DifficultyCurve(count, rng);
    std::vector<LevelInfo> list;
    for (int number = 1; number <= count; ++number) {
        const Step& step = curve[static_cast<std::size_t>(number - 1)];
        // The guided first level is won with its first link.
        float target = 1.0f;
        LevelInfo level = number == 1 && !style.sevenBySeven
                              ? FirstLevel()
                              : MakeBallLevel(style, number, step, rng, target);
        if (targets != nullptr) targets->push_back(target);
        RequireWinnable(level, std::string(name) + " level " + std::to_string(number));
        list.push_back(std::move(level));
    }
    return list;
}

// Four gentle levels played first under the tutorial flag: the guided first row, then one
// new idea at a time (two colours, the any-colour goal, both together).
std::vector<LevelInfo> MakeTutorial(std::int32_t seed) {
    RandomPro rng(seed + kTutorialSeedOffset);
    std::vector<LevelInfo> list;
    list.push_back(FirstLevel());

    LevelInfo two = RandomBoard(6, 6, 3);
    PlaceFixedTiles(two, PlayerType::PlayerGreen, rng);
    two.moves = 15;
    two.r_Balls = 10;
    two.g_Balls = 10;
    list.push_back(two);

    LevelInfo any = RandomBoard(6, 6, 3);
    any.moves = 15;
    any.Any_Balls = 25;
    list.push_back(any);

    LevelInfo both = RandomBoard(6, 6, 3);
    PlaceFixedTiles(both, PlayerType::PlayerBlue, rng);
    both.moves = 15;
    both.b_Balls = 12;
    both.Any_Balls = 20;
    list.push_back(both);

    for (std::size_t i = 0; i < list.size(); ++i) {
        RequireWinnable(list[i], "listTutorial level " + std::to_string(i + 1));
    }
    return list;
}

// The most colours a main level under each boss board has: board b sits on level 5 b in the
// first boss schedule (the second puts it on an earlier level, with no more colours).
std::vector<int> BossColors(std::initializer_list<const std::vector<LevelInfo>*> lists) {
    constexpr int kBossSpacing = 5;
    std::vector<int> colors;
    for (int board = 1; board * kBossSpacing <= kMainLevelCount; ++board) {
        int most = 0;
        for (const std::vector<LevelInfo>* list : lists) {
            const LevelInfo& level = (*list)[static_cast<std::size_t>(board * kBossSpacing - 1)];
            most = std::max(most, static_cast<int>(level.AvailableColors.size()));
        }
        colors.push_back(most);
    }
    return colors;
}

}  // namespace

// Against 6x6: a 5x7 board is slower (narrow, and on a 9:16 screen its top row sits under
// the in-game screen's top bar), larger boards are faster.
float BoardSizeFactor(int cells) {
    return cells < 36 ? 0.85f : cells == 36 ? 1.0f : cells <= 42 ? 1.1f : 1.35f;
}

float BotBallsPerMove(int colors, GoalShape shape, int cells) {
    // Measured on 6x6 boards over 20 moves: rows are 3, 4 and 5 colours; columns one goal
    // colour, two, three, any colour. Long links earn rockets, hence the large any-colour pace.
    static constexpr float kPace[3][4] = {
        {6.5f, 14.1f, 22.2f, 22.6f},
        {3.6f, 6.9f, 9.5f, 14.0f},
        {1.77f, 3.0f, 4.4f, 8.8f},
    };
    const int row = std::clamp(colors, 3, 5) - 3;
    return kPace[row][static_cast<int>(shape)] * BoardSizeFactor(cells);
}

float LevelLoad(const LevelInfo& level) {
    const int colors = static_cast<int>(level.AvailableColors.size());
    const int cells = level.Grid_Width * level.Grid_Height;
    const float moves = static_cast<float>(std::max(1, level.moves));
    const int goals[] = {level.r_Balls, level.g_Balls, level.b_Balls, level.y_Balls, level.p_Balls};
    int colorGoals = 0;
    int colorBalls = 0;
    for (int goal : goals) {
        if (goal <= 0) continue;
        ++colorGoals;
        colorBalls += goal;
    }
    float load = 0.0f;
    if (colorGoals > 0) {
        const GoalShape shape = colorGoals == 1   ? GoalShape::OneColor
                                : colorGoals == 2 ? GoalShape::TwoColors
                                                  : GoalShape::ThreeColors;
        load = static_cast<float>(colorBalls) / (moves * BotBallsPerMove(colors, shape, cells));
    }
    if (level.Any_Balls > 0) {
        load = std::max(load, static_cast<float>(level.Any_Balls) /
                                  (moves * BotBallsPerMove(colors, GoalShape::AnyColor, cells)));
    }
    return load;
}

int BallsAsked(const LevelInfo& level) {
    const int colorBalls =
        level.r_Balls + level.g_Balls + level.b_Balls + level.y_Balls + level.p_Balls + level.Boxes;
    return std::max(colorBalls, level.Any_Balls);
}

bool IsBossLevelNumber(int level) {
    return level % 5 == 0 || (level >= 5 && (level - 5) % 3 == 0);
}

std::vector<float> TargetCasualWinRates(const std::string& list, std::int32_t seed) {
    std::vector<float> targets;
    if (list == "listLevel") MakeBallList("listLevel", kMainStyle, kMainLevelCount, seed, &targets);
    if (list == "listLevelV2")
        MakeBallList("listLevelV2", kGentleStyle, kMainLevelCount, seed, &targets);
    if (list == "listLevelV3")
        MakeBallList("listLevelV3", kHardStyle, kMainLevelCount, seed, &targets);
    if (list == "listLevelV5")
        MakeBallList("listLevelV5", kFewMovesStyle, kMainLevelCount, seed, &targets);
    if (list == "listBossV1") return BossCasualWinRates();
    if (list == "listLevelV4_7x7")
        MakeBallList("listLevelV4_7x7", kSevenStyle, kMainLevelCount, seed, &targets);
    return targets;
}

GameConfig GenerateGameConfig(std::int32_t seed) {
    GameConfig config;
    config.listLevel = MakeBallList("listLevel", kMainStyle, kMainLevelCount, seed);
    config.listLevelV2 = MakeBallList("listLevelV2", kGentleStyle, kMainLevelCount, seed);
    config.listLevelV3 = MakeBallList("listLevelV3", kHardStyle, kMainLevelCount, seed);
    config.listLevelV5 = MakeBallList("listLevelV5", kFewMovesStyle, kMainLevelCount, seed);
    config.listLevelV4_7x7 = MakeBallList("listLevelV4_7x7", kSevenStyle, kMainLevelCount, seed);
    config.listTutorial = MakeTutorial(seed);
    config.listBossV1 = MakeBossBoards(seed + kBossSeedOffset,
                                       BossColors({&config.listLevel, &config.listLevelV2,
                                                   &config.listLevelV3, &config.listLevelV5}));
    config.listLevelDraw = MakeDrawLevels(kDrawLevelCount, seed + kDrawSeedOffset);
    config.listLevelDrawV2 = MakeDrawLevels(kDrawV2LevelCount, seed + kDrawV2SeedOffset);
    FillTables(config);
    return config;
}

}  // namespace linkfall::content
