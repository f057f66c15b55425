#include "content/content_check.h"

#include <algorithm>
#include <cstddef>
#include <ostream>

#include "content/content_loader.h"

namespace linkfall {
namespace {

// Which rules a list's levels follow: ball grids (main, 7x7, tutorial), boss boards (only
// overlays, moves and goals are read) or draw-line levels (only pairs, moves and goals).
enum class ListKind { Play, Boss, Draw };

struct ListRule {
    const char* name;
    const std::vector<LevelInfo>* list;
    ListKind kind;
    std::size_t minEntries;  // the wrap rules need two entries, the boss wrap four
    bool sevenBySeven;
};

struct ColorGoal {
    int LevelInfo::*goal;
    const char* field;
    PlayerType color;
};

constexpr ColorGoal kColorGoals[] = {
    {&LevelInfo::r_Balls, "r_Balls", PlayerType::PlayerRed},
    {&LevelInfo::g_Balls, "g_Balls", PlayerType::PlayerGreen},
    {&LevelInfo::b_Balls, "b_Balls", PlayerType::PlayerBlue},
    {&LevelInfo::y_Balls, "y_Balls", PlayerType::PlayerYellow},
    {&LevelInfo::p_Balls, "p_Balls", PlayerType::PlayerPurple},
};

bool SensibleSize(int size) {
    return size >= kMinGridSize && size <= kMaxGridSize;
}

using Messages = std::vector<std::string>;

// "1 entry", "3 entries".
std::string Count(long long n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Grid size and tile count; answers the number of cells when the grid is usable, else 0.
std::size_t CheckGrid(const LevelInfo& level, bool sevenBySeven, Messages& out) {
    const std::string range = std::to_string(kMinGridSize) + " to " + std::to_string(kMaxGridSize);
    if (!SensibleSize(level.Grid_Width)) {
        out.push_back("Grid_Width " + std::to_string(level.Grid_Width) + " is not " + range);
    }
    if (!SensibleSize(level.Grid_Height)) {
        out.push_back("Grid_Height " + std::to_string(level.Grid_Height) + " is not " + range);
    }
    if (!SensibleSize(level.Grid_Width) || !SensibleSize(level.Grid_Height)) return 0;
    if (sevenBySeven && (level.Grid_Width != 7 || level.Grid_Height != 7)) {
        out.push_back("a 7x7 level has a " + std::to_string(level.Grid_Width) + "x" +
                      std::to_string(level.Grid_Height) + " grid");
    }
    const std::size_t cells = static_cast<std::size_t>(level.Grid_Width * level.Grid_Height);
    if (level.Tiles.size() < cells) {
        out.push_back("Tiles holds " + std::to_string(level.Tiles.size()) +
                      " entries, fewer than Grid_Width x Grid_Height = " + std::to_string(cells));
        return 0;
    }
    return cells;
}

// Reports the first offending tile and how many more there are, not one line per cell.
template <class Bad>
void CheckTiles(const LevelInfo& level, std::size_t cells, const char* expected, Bad bad,
                Messages& out) {
    std::size_t first = cells;
    std::size_t count = 0;
    for (std::size_t k = 0; k < cells; ++k) {
        if (!bad(k)) continue;
        if (count++ == 0) first = k;
    }
    if (count == 0) return;
    const std::size_t width = static_cast<std::size_t>(level.Grid_Width);
    std::string text = "Tiles[" + std::to_string(first) + "] (row " +
                       std::to_string(first / width) + ", column " + std::to_string(first % width) +
                       ") holds kind " + PlayerTypeText(level.Tiles[first].ColorTileType) + ", " +
                       expected;
    if (count > 1) {
        text +=
            "; " + Count(static_cast<long long>(count - 1), "more such tile", "more such tiles");
    }
    out.push_back(text);
}

void CheckMovesAndGoals(const LevelInfo& level, Messages& out) {
    if (level.moves <= 0) out.push_back("moves " + std::to_string(level.moves) + " is not above 0");
    int total = 0;
    bool negative = false;
    const auto add = [&](int value, const char* field) {
        if (value < 0) {
            out.push_back(std::string(field) + " " + std::to_string(value) + " is below 0");
            negative = true;
        } else {
            total += std::min(value, 1);
        }
    };
    for (const ColorGoal& goal : kColorGoals) add(level.*goal.goal, goal.field);
    add(level.Any_Balls, "Any_Balls");
    add(level.Boxes, "Boxes");
    if (total == 0 && !negative) out.push_back("no goal is above 0");
}

bool Holds(const std::vector<PlayerType>& kinds, PlayerType kind) {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

void CheckPlayLevel(const LevelInfo& level, bool sevenBySeven, Messages& out) {
    const std::size_t cells = CheckGrid(level, sevenBySeven, out);
    const auto width = static_cast<std::size_t>(level.Grid_Width);
    const auto height = static_cast<std::size_t>(level.Grid_Height);
    CheckTiles(
        level, cells, "neither a colour nor a random kind",
        [&](std::size_t k) {
            const PlayerType kind = level.Tiles[k].ColorTileType;
            return !IsBallColor(kind) && !IsRandomTileKind(kind) && kind != PlayerType::Pinwheel;
        },
        out);
    // A pinwheel turns the eight balls around it, so it needs a neighbour on every side.
    CheckTiles(
        level, cells, "a pinwheel on the edge of the board",
        [&](std::size_t k) {
            const std::size_t row = k / width;
            const std::size_t column = k % width;
            return level.Tiles[k].ColorTileType == PlayerType::Pinwheel &&
                   (row == 0 || column == 0 || row + 1 == height || column + 1 == width);
        },
        out);
    if (level.AvailableColors.empty()) out.push_back("AvailableColors is empty");
    for (std::size_t i = 0; i < level.AvailableColors.size(); ++i) {
        if (!IsBallColor(level.AvailableColors[i])) {
            out.push_back("AvailableColors[" + std::to_string(i) + "] is kind " +
                          PlayerTypeText(level.AvailableColors[i]) + ", not a colour");
        }
    }
    CheckMovesAndGoals(level, out);
    // Box overlays exist only on boss levels, whose goals come from the boss board.
    if (level.Boxes > 0) out.push_back("Boxes goal can never be met outside a boss board");
    for (const ColorGoal& goal : kColorGoals) {
        if (level.*goal.goal <= 0 || Holds(level.AvailableColors, goal.color)) continue;
        const bool onBoard =
            std::any_of(level.Tiles.begin(), level.Tiles.begin() + cells,
                        [&](const TileData& t) { return t.ColorTileType == goal.color; });
        if (!onBoard) {
            out.push_back(std::string(goal.field) + " goal, but " + PlayerTypeName(goal.color) +
                          " is neither on the board nor in AvailableColors");
        }
    }
}

void CheckBossBoard(const LevelInfo& board, Messages& out) {
    const std::size_t cells = CheckGrid(board, false, out);
    CheckTiles(
        board, cells, "not a known kind",
        [&](std::size_t k) { return PlayerTypeName(board.Tiles[k].ColorTileType) == nullptr; },
        out);
    CheckMovesAndGoals(board, out);
    if (cells == 0) return;
    const auto overlays =
        std::count_if(board.Tiles.begin(), board.Tiles.begin() + cells,
                      [](const TileData& t) { return t.ColorTileType != PlayerType::Unknown; });
    if (board.Boxes > overlays) {
        out.push_back("Boxes goal " + std::to_string(board.Boxes) + " is more than the " +
                      std::to_string(overlays) + " boxes on the board");
    }
}

void CheckDrawLevel(const LevelInfo& level, Messages& out) {
    const auto& pairs = level.levelDraw.listBallInfo;
    if (pairs.empty()) out.push_back("levelDraw.listBallInfo is empty");
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        if (!IsBallColor(pairs[i].typeBall)) {
            out.push_back("levelDraw.listBallInfo[" + std::to_string(i) + "].typeBall is kind " +
                          PlayerTypeText(pairs[i].typeBall) + ", not a colour");
        }
    }
    CheckMovesAndGoals(level, out);
    if (level.Any_Balls > 0) out.push_back("Any_Balls goal can never be met in draw-line mode");
    if (level.Boxes > 0) out.push_back("Boxes goal can never be met in draw-line mode");
    // Each connected pair takes 2 from its colour's goal.
    for (const ColorGoal& goal : kColorGoals) {
        const auto count = std::count_if(pairs.begin(), pairs.end(), [&](const DrawInfo& p) {
            return p.typeBall == goal.color;
        });
        if (level.*goal.goal > 2 * count) {
            out.push_back(std::string(goal.field) + " goal " + std::to_string(level.*goal.goal) +
                          " is more than 2 per " + PlayerTypeName(goal.color) + " pair (" +
                          Count(count, "pair", "pairs") + ")");
        }
    }
}

class Checker {
public:
    std::vector<ContentProblem> problems;

    void Add(const std::string& list, int index, const char* entry, std::string message) {
        problems.push_back({list, index, entry, std::move(message)});
    }
    void AddAll(const std::string& list, int index, const char* entry, Messages& messages) {
        for (std::string& message : messages) Add(list, index, entry, std::move(message));
        messages.clear();
    }

    void CheckList(const ListRule& rule) {
        const char* entry = rule.kind == ListKind::Boss ? "board" : "level";
        const std::size_t n = rule.list->size();
        if (n < rule.minEntries) {
            Add(rule.name, -1, entry,
                "holds " + Count(static_cast<long long>(n), "entry", "entries") + ", fewer than " +
                    std::to_string(rule.minEntries));
        }
        Messages messages;
        for (std::size_t i = 0; i < n; ++i) {
            const LevelInfo& level = (*rule.list)[i];
            switch (rule.kind) {
                case ListKind::Play:
                    CheckPlayLevel(level, rule.sevenBySeven, messages);
                    break;
                case ListKind::Boss:
                    CheckBossBoard(level, messages);
                    break;
                case ListKind::Draw:
                    CheckDrawLevel(level, messages);
                    break;
            }
            AddAll(rule.name, static_cast<int>(i), entry, messages);
        }
    }

    void CheckBallData(const std::vector<BallData>& ballData) {
        if (ballData.empty()) Add("ballData", -1, "entry", "is empty");
    }

    void CheckSkins(const SkinConfig& skins) {
        constexpr PlayerType kDrawn[] = {PlayerType::PlayerBlue,   PlayerType::PlayerGreen,
                                         PlayerType::PlayerPurple, PlayerType::PlayerRed,
                                         PlayerType::PlayerYellow, PlayerType::Pinwheel};
        // Without its own skin a ball would be drawn with a random other kind's skin.
        for (PlayerType kind : kDrawn) {
            const bool found = std::any_of(skins.listSkin.begin(), skins.listSkin.end(),
                                           [&](const SkinInfo& s) { return s.typeBall == kind; });
            if (!found) {
                Add("skinConfig.listSkin", -1, "entry",
                    std::string("has no skin for ") + PlayerTypeName(kind));
            }
        }
        for (std::size_t i = 0; i < skins.listSkin.size(); ++i) {
            const SkinInfo& skin = skins.listSkin[i];
            if (skin.listSpBalls.empty()) {
                Add("skinConfig.listSkin", static_cast<int>(i), "entry", "listSpBalls is empty");
            }
            if (skin.listColorLine.empty()) {
                Add("skinConfig.listSkin", static_cast<int>(i), "entry", "listColorLine is empty");
            }
        }
        if (skins.listBackground.empty()) Add("skinConfig.listBackground", -1, "entry", "is empty");
    }

    void CheckSkills(const char* name, const SkillData& table) {
        constexpr std::pair<TypeSkill, const char*> kBoosters[] = {
            {TypeSkill::Boom, "Boom"},
            {TypeSkill::Direction4, "Direction4"},
            {TypeSkill::Refresh, "Refresh"}};
        for (const auto& [kind, kindName] : kBoosters) {
            if (!table.GetSkill(kind)) {
                Add(name, -1, "entry", std::string("has no row for ") + kindName);
            }
        }
        for (std::size_t i = 0; i < table.listDataSkill.size(); ++i) {
            if (table.listDataSkill[i].numberSkillReward <= 0) {
                Add(name, static_cast<int>(i), "entry", "numberSkillReward is not above 0");
            }
        }
    }

    void CheckShop(const char* name, const ShopConfig& shop) {
        if (shop.listItemShop.empty()) Add(name, -1, "entry", "listItemShop is empty");
        for (std::size_t i = 0; i < shop.listItemShop.size(); ++i) {
            if (shop.listItemShop[i].price < 0) {
                Add(name, static_cast<int>(i), "entry", "price is below 0");
            }
        }
    }

    void CheckGifts(const char* name, const ProgressRewardConfig& gifts) {
        const auto& rows = gifts.listMilestones;
        if (rows.empty()) Add(name, -1, "entry", "listMilestones is empty");
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const int index = static_cast<int>(i);
            if (rows[i].requiredStar <= 0) Add(name, index, "entry", "requiredStar is not above 0");
            if (rows[i].numberItemMin > rows[i].numberItemMax) {
                Add(name, index, "entry", "numberItemMin is above numberItemMax");
            }
            if (i > 0 && rows[i].levelGift <= rows[i - 1].levelGift) {
                Add(name, index, "entry", "levelGift is not above the previous row's");
            }
        }
    }

    void CheckNotifications(const NotificationConfig& config) {
        for (std::size_t i = 0; i < config.listInfo.size(); ++i) {
            const NotificationInfo& info = config.listInfo[i];
            const int index = static_cast<int>(i);
            if (info.message.empty() && config.listMgs.empty()) {
                Add("notificationConfig.listInfo", index, "entry",
                    "message is empty and listMgs has none to pick");
            }
            if (info.time < 0.0f) {
                Add("notificationConfig.listInfo", index, "entry", "time is below 0");
            }
        }
    }
};

}  // namespace

std::string ContentProblem::Text() const {
    if (list.empty()) return message;
    if (index < 0) return list + ": " + message;
    return list + "[" + std::to_string(index) + "] (" + entry + " " + std::to_string(index + 1) +
           "): " + message;
}

std::vector<ContentProblem> CheckGameConfig(const GameConfig& c) {
    const ListRule rules[] = {
        {"listLevel", &c.listLevel, ListKind::Play, 2, false},
        {"listLevelV2", &c.listLevelV2, ListKind::Play, 2, false},
        {"listLevelV3", &c.listLevelV3, ListKind::Play, 2, false},
        {"listLevelV5", &c.listLevelV5, ListKind::Play, 2, false},
        {"listLevelV4_7x7", &c.listLevelV4_7x7, ListKind::Play, 2, true},
        // The tutorial is never wrapped; an empty one means no tutorial levels.
        {"listTutorial", &c.listTutorial, ListKind::Play, 0, false},
        {"listBossV1", &c.listBossV1, ListKind::Boss, 4, false},
        {"listLevelDraw", &c.listLevelDraw, ListKind::Draw, 2, false},
        {"listLevelDrawV2", &c.listLevelDrawV2, ListKind::Draw, 2, false},
    };
    Checker checker;
    for (const ListRule& rule : rules) checker.CheckList(rule);
    checker.CheckBallData(c.ballData);
    checker.CheckSkins(c.skinConfig);
    checker.CheckSkills("dataSkill", c.dataSkill);
    checker.CheckSkills("dataSkillV2", c.dataSkillV2);
    checker.CheckSkills("dataSkillV3", c.dataSkillV3);
    checker.CheckShop("shopConfigV1", c.shopConfigV1);
    checker.CheckShop("shopConfigV2", c.shopConfigV2);
    checker.CheckGifts("GiftBoxConfigV1", c.GiftBoxConfigV1);
    checker.CheckGifts("GiftBoxConfigV2", c.GiftBoxConfigV2);
    checker.CheckNotifications(c.notificationConfig);
    if (c.goldBuySkill < 0) checker.Add("goldBuySkill", -1, "entry", "is below 0");
    return std::move(checker.problems);
}

std::vector<ContentProblem> CheckContent(const std::filesystem::path& contentDir) {
    std::string error;
    const std::optional<GameConfig> config = LoadGameConfig(contentDir, &error);
    if (!config) return {ContentProblem{"", -1, "entry", error}};
    return CheckGameConfig(*config);
}

int RunContentCheck(const std::filesystem::path& contentDir, std::ostream& out) {
    std::string error;
    const std::optional<GameConfig> config = LoadGameConfig(contentDir, &error);
    if (!config) {
        out << error << '\n';
        return 3;
    }
    const std::vector<ContentProblem> problems = CheckGameConfig(*config);
    for (const ContentProblem& problem : problems) out << problem.Text() << '\n';
    out << problems.size() << (problems.size() == 1 ? " problem" : " problems") << " in "
        << (contentDir / kGameContentFolder).string() << '\n';
    return problems.empty() ? 0 : 1;
}

}  // namespace linkfall
