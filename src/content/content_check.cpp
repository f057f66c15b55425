/*
 * Checks a game configuration against the rules play depends on, repairs in place what has a
 * replacement, and lists each finding. MendGameConfig drives one Checker through the level lists,
 * then the other tables; the checker holds the current file, list and entry, so that place must be
 * set before a finding is added. Data behind a fatal finding is left unrepaired. Within a level
 * the order matters: sizes, tile count, tile kinds, then goals, as later steps rely on earlier
 * repairs. CheckGameConfig runs the same rules on a copy, and RunContentCheck turns findings into
 * printed lines and an exit code.
 */
#include "content/content_check.h"

#include <algorithm>
#include <cstddef>
#include <ostream>
#include <utility>

#include "content/art_names.h"
#include "content/content_loader.h"

namespace linkfall {
namespace {

// Which rules a list's levels follow: ball grids (main, 7x7, tutorial), boss boards (only
// overlays, moves and goals are read) or draw-line levels (only pairs, moves and goals).
enum class ListKind { Play, Boss, Draw };

// One row per level list in MendGameConfig. The list pointer is not owned and points into the
// configuration being mended, so a row is valid only while that configuration lives.
struct ListRule {
    const char* name;
    const char* file;
    std::vector<LevelInfo>* list;
    ListKind kind;
    std::size_t minEntries;  // the wrap rules need two entries, the boss wrap four
    bool sevenBySeven;
    bool read;  // the game plays from it, so it must hold at least one entry
};

// Ties a goal counter to the ball colour it counts, through a pointer to member. In
// `level.*goal.goal` the inner dot binds first, so the expression reads the level field this row
// selects.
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

// HasGoal and CheckNegativeGoals go through this table, so a goal field left out of it would
// neither count as a goal nor have a negative value raised to 0.
constexpr std::pair<int LevelInfo::*, const char*> kAllGoals[] = {
    {&LevelInfo::r_Balls, "r_Balls"}, {&LevelInfo::g_Balls, "g_Balls"},
    {&LevelInfo::b_Balls, "b_Balls"}, {&LevelInfo::y_Balls, "y_Balls"},
    {&LevelInfo::p_Balls, "p_Balls"}, {&LevelInfo::Any_Balls, "Any_Balls"},
    {&LevelInfo::Boxes, "Boxes"},
};

constexpr PlayerType kAllColours[] = {PlayerType::PlayerBlue, PlayerType::PlayerGreen,
                                      PlayerType::PlayerPurple, PlayerType::PlayerRed,
                                      PlayerType::PlayerYellow};

// Accepts the prefix followed by the art name of any kind, not just the record's own: "mat_red"
// leaves "red", which matches, while a bare "mat_" leaves an empty rest that matches nothing. The
// loop ends at Pinwheel, so a kind numbered above it needs the bound moved before its art name is
// accepted.
bool IsArtName(const std::string& name, const char* prefix) {
    if (name.rfind(prefix, 0) != 0) return false;
    const std::string rest = name.substr(std::char_traits<char>::length(prefix));
    for (int k = static_cast<int>(PlayerType::Unknown); k <= static_cast<int>(PlayerType::Pinwheel);
         ++k) {
        const char* art = KindArtName(static_cast<PlayerType>(k));
        if (art != nullptr && rest == art) return true;
    }
    return false;
}

bool SensibleSize(int size) {
    return size >= kMinGridSize && size <= kMaxGridSize;
}

// "1 entry", "3 entries".
std::string Count(long long n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string Num(long long n) {
    return std::to_string(n);
}

bool Holds(const std::vector<PlayerType>& kinds, PlayerType kind) {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// Collects problems and mends records in the same pass. The public checks set their place with At
// and step through entries with Entry; the private ones report at whatever place is current.
class Checker {
public:
    std::vector<ContentProblem> problems;

    // Where the next problems are: a file, a list or table, one of its entries.
    void At(const char* file, std::string list, int index = -1, const char* entry = "entry") {
        m_file = file;
        m_list = std::move(list);
        m_index = index;
        m_entry = entry;
    }
    // Moves to another entry of the same list, keeping the file, list and entry word. At without
    // an index goes back to -1, the list as a whole.
    void Entry(int index) { m_index = index; }

    // Records a finding the game can live with. It changes no data itself: the caller makes the
    // repair the message announces.
    void Mended(std::string message) { Add(std::move(message), false); }
    // Records a finding that stops the start. It does not end the check, so callers go on and
    // later problems are still gathered.
    void Fatal(std::string message) {
        Add(std::move(message) + "; the game cannot start with it", true);
    }

    void CheckList(const ListRule& rule) {
        const char* entry = rule.kind == ListKind::Boss ? "board" : "level";
        At(rule.file, rule.name, -1, entry);
        std::vector<LevelInfo>& list = *rule.list;
        const std::size_t n = list.size();
        // An empty list is fatal only when the game plays from it. Three boards in listBossV1
        // against a minimum of 4 give "holds 3 entries, fewer than 4; its entries repeat", and
        // nothing is appended to the list. This comes before the loop, while the index is still
        // -1, so the finding stands for the whole list.
        if (n < rule.minEntries) {
            std::string text = "holds " + Count(static_cast<long long>(n), "entry", "entries") +
                               ", fewer than " + Num(static_cast<long long>(rule.minEntries));
            if (n == 0 && rule.read) {
                Fatal(std::move(text));
            } else {
                Mended(text + "; its entries repeat");
            }
        }
        for (std::size_t i = 0; i < n; ++i) {
            Entry(static_cast<int>(i));
            switch (rule.kind) {
                case ListKind::Play:
                    CheckPlayLevel(list[i], rule.sevenBySeven);
                    break;
                case ListKind::Boss:
                    CheckBossBoard(list[i]);
                    break;
                case ListKind::Draw:
                    CheckDrawLevel(list[i]);
                    break;
            }
        }
    }

    void CheckBallData(std::vector<BallData>& ballData) {
        At("ball_data.json", "ballData");
        if (ballData.empty()) Fatal("is empty");
        // Unlike CheckSkins, this does not look for kinds that have no row; it checks the art
        // names of the rows present.
        for (std::size_t i = 0; i < ballData.size(); ++i) {
            Entry(static_cast<int>(i));
            CheckArtNames(ballData[i].typeBall, ballData[i].marterialBall, ballData[i].ballEffect);
        }
    }

    void CheckSkins(SkinConfig& skins) {
        constexpr PlayerType kDrawn[] = {PlayerType::PlayerBlue,   PlayerType::PlayerGreen,
                                         PlayerType::PlayerPurple, PlayerType::PlayerRed,
                                         PlayerType::PlayerYellow, PlayerType::Pinwheel};
        At("skins.json", "skinConfig.listSkin");
        if (skins.listSkin.empty()) {
            Fatal("is empty");
        } else {
            // Without its own skin a ball would be drawn with a random other kind's skin on
            // every refill; one fixed stand-in at least looks the same each time.
            for (PlayerType kind : kDrawn) {
                const bool found =
                    std::any_of(skins.listSkin.begin(), skins.listSkin.end(),
                                [&](const SkinInfo& s) { return s.typeBall == kind; });
                if (found) continue;
                SkinInfo standIn = skins.listSkin.front();
                Mended(std::string("has no skin for ") + PlayerTypeName(kind) +
                       "; it is drawn with the first skin's pictures");
                standIn.typeBall = kind;
                standIn.marterialBall = MaterialNameOf(kind);
                standIn.ballEffect = BreakEffectNameOf(kind);
                skins.listSkin.push_back(std::move(standIn));
            }
        }
        for (std::size_t i = 0; i < skins.listSkin.size(); ++i) {
            SkinInfo& skin = skins.listSkin[i];
            Entry(static_cast<int>(i));
            if (skin.listSpBalls.empty()) Mended("listSpBalls is empty; the ball has no picture");
            if (skin.listColorLine.empty()) Mended("listColorLine is empty; its line is white");
            CheckArtNames(skin.typeBall, skin.marterialBall, skin.ballEffect);
        }
        At("skins.json", "skinConfig.listBackground");
        if (skins.listBackground.empty()) Mended("is empty; the board has no background picture");
    }

    void CheckSkills(const char* name, SkillData& table) {
        constexpr std::pair<TypeSkill, const char*> kBoosters[] = {
            {TypeSkill::Boom, "Boom"},
            {TypeSkill::Direction4, "Direction4"},
            {TypeSkill::Refresh, "Refresh"}};
        At("skills.json", name);
        // These three kinds must have a row. Rows of other kinds are accepted, but the loop below
        // holds them to a reward of at least 1 as well.
        for (const auto& [kind, kindName] : kBoosters) {
            if (!table.GetSkill(kind)) {
                Mended(std::string("has no row for ") + kindName + "; that booster has no refill");
            }
        }
        for (std::size_t i = 0; i < table.listDataSkill.size(); ++i) {
            Entry(static_cast<int>(i));
            int& reward = table.listDataSkill[i].numberSkillReward;
            if (reward <= 0) {
                Mended("numberSkillReward is not above 0; 1 is used");
                reward = 1;
            }
        }
    }

    void CheckShop(const char* name, ShopConfig& shop) {
        At("shop.json", name);
        if (shop.listItemShop.empty()) Mended("listItemShop is empty; the shop offers nothing");
        for (std::size_t i = 0; i < shop.listItemShop.size(); ++i) {
            Entry(static_cast<int>(i));
            if (shop.listItemShop[i].price < 0) {
                Mended("price is below 0; 0 is used");
                shop.listItemShop[i].price = 0;
            }
        }
    }

    void CheckGifts(const char* name, ProgressRewardConfig& gifts) {
        At("gifts.json", name);
        auto& rows = gifts.listMilestones;
        if (rows.empty()) Mended("listMilestones is empty; no gifts are given");
        for (std::size_t i = 0; i < rows.size(); ++i) {
            Entry(static_cast<int>(i));
            if (rows[i].requiredStar <= 0) {
                Mended("requiredStar is not above 0; 1 is used");
                rows[i].requiredStar = 1;
            }
            // Equal values are a valid range; 5 and 2 become 2 and 5.
            if (rows[i].numberItemMin > rows[i].numberItemMax) {
                Mended("numberItemMin is above numberItemMax; the two are swapped");
                std::swap(rows[i].numberItemMin, rows[i].numberItemMax);
            }
            // Compares with the row just before it, so in 10, 30, 20, 25 only the 20 is reported:
            // 25 is above its predecessor although below 30.
            if (i > 0 && rows[i].levelGift <= rows[i - 1].levelGift) {
                Mended("levelGift is not above the previous row's; the row is kept in place");
            }
            // The popup shows a bomb for any kind it has no picture of; the gift then gives
            // what it shows.
            const TypeSkill kind = rows[i].typeSkill;
            // Gold rows are exempt, whatever their typeSkill holds.
            if (!rows[i].isGold && kind != TypeSkill::Boom && kind != TypeSkill::Direction4 &&
                kind != TypeSkill::Refresh) {
                Mended("typeSkill is no booster a gift can give; a bomb is given");
                rows[i].typeSkill = TypeSkill::Boom;
            }
        }
    }

    void CheckNotifications(NotificationConfig& config) {
        At("notifications.json", "notificationConfig.listInfo");
        for (std::size_t i = 0; i < config.listInfo.size(); ++i) {
            NotificationInfo& info = config.listInfo[i];
            Entry(static_cast<int>(i));
            // An empty message is fine as long as listMgs holds a text to pick from. With neither,
            // the entry is reported but no text is made up.
            if (info.message.empty() && config.listMgs.empty()) {
                Mended("message is empty and listMgs has none to pick; it has no text");
            }
            if (info.time < 0.0f) {
                Mended("time is below 0; 0 is used");
                info.time = 0.0f;
            }
        }
    }

    void CheckGameFile(GameConfig& c) {
        At("game.json", "goldBuySkill");
        if (c.goldBuySkill < 0) {
            Mended("is below 0; " + Num(GameConfig{}.goldBuySkill) + " is used");
            // The replacement is read from a freshly built GameConfig, so changing the member's
            // default changes this repair too.
            c.goldBuySkill = GameConfig{}.goldBuySkill;
        }
        // The booster effects are built in code under these two names; an empty name is the
        // built-in one already.
        const std::pair<std::string*, const char*> effects[] = {{&c.prefabRocket, "fx_rocket"},
                                                                {&c.prefabBoom, "fx_boom"}};
        // The pairs hold pointers into the config, so assigning through `name` mends the record
        // itself, and comparing the pointer with the address of prefabRocket tells which field to
        // report.
        for (const auto& [name, known] : effects) {
            if (name->empty() || *name == known) continue;
            At("game.json", name == &c.prefabRocket ? "prefabRocket" : "prefabBoom");
            Mended("\"" + *name + "\" is not an effect we draw; \"" + known + "\" is used");
            *name = known;
        }
    }

private:
    // Stamps the finding with the current place. The list name is copied, so a later At does not
    // alter problems already stored.
    void Add(std::string message, bool fatal) {
        problems.push_back({m_list, m_index, m_entry, std::move(message), m_file, fatal});
    }

    // A material or effect name we cannot draw gets the one of the record's kind.
    void CheckArtNames(PlayerType kind, std::string& material, std::string& effect) {
        const char* art = KindArtName(kind);
        // A kind without art offers no replacement name, so both names are then left as they are,
        // even unknown ones. Empty names also pass the tests below.
        if (art == nullptr) return;
        if (!material.empty() && !IsArtName(material, "mat_")) {
            Mended("marterialBall \"" + material + "\" is not a material we draw; \"mat_" + art +
                   "\" is used");
            material = std::string("mat_") + art;
        }
        if (!effect.empty() && !IsArtName(effect, "fx_break_")) {
            Mended("ballEffect \"" + effect + "\" is not an effect we draw; \"fx_break_" + art +
                   "\" is used");
            effect = std::string("fx_break_") + art;
        }
    }

    // Grid sizes the board cannot lay out get the size the board would use.
    void CheckGridSize(LevelInfo& level) {
        const std::string range = Num(kMinGridSize) + " to " + Num(kMaxGridSize);
        for (const auto& [member, field] : {std::pair{&LevelInfo::Grid_Width, "Grid_Width"},
                                            std::pair{&LevelInfo::Grid_Height, "Grid_Height"}}) {
            int& size = level.*member;
            if (SensibleSize(size)) continue;
            // Width and height are judged separately, so one can be mended while the other stays.
            const int used = MendedGridSize(size);
            Mended(std::string(field) + " " + Num(size) + " is not " + range + "; " + Num(used) +
                   " is used");
            size = used;
        }
    }

    // Exactly one tile per cell: the board reads no more, and every later copy of the record
    // would carry the rest.
    void FitTiles(LevelInfo& level, std::size_t cells, TileData fill, const char* filled) {
        // Tiles are stored row by row, so cutting or filling happens in the last cells: with 36
        // cells, 40 entries lose the last 4, and 30 entries gain 6 copies of `fill`.
        // CheckPlayLevel's edge test counts on this exact size.
        const std::size_t n = level.Tiles.size();
        const std::string grid = "Grid_Width x Grid_Height = " + Num(static_cast<long long>(cells));
        if (n > cells) {
            Mended("Tiles holds " + Num(static_cast<long long>(n)) + " entries, more than " + grid +
                   "; the " + Num(static_cast<long long>(n - cells)) +
                   " beyond the grid are dropped");
            level.Tiles.resize(cells);
            level.Tiles.shrink_to_fit();
        } else if (n < cells) {
            Mended("Tiles holds " + Num(static_cast<long long>(n)) + " entries, fewer than " +
                   grid + "; the missing cells " + filled);
            level.Tiles.resize(cells, fill);
        }
    }

    // Reports the first offending tile and how many more there are, not one line per cell,
    // and mends each with `mend`. `describe` says what is wrong with a tile.
    template <class Bad, class Describe, class Mend>
    void CheckTiles(LevelInfo& level, Bad bad, Describe describe, const char* mended, Mend mend) {
        // The first pass only counts and remembers the first match, since `describe` has to read
        // that tile before it is mended.
        std::size_t first = 0;
        std::size_t count = 0;
        for (std::size_t k = 0; k < level.Tiles.size(); ++k) {
            if (!bad(k)) continue;
            if (count++ == 0) first = k;
        }
        if (count == 0) return;
        // Used as a divisor, so CheckGridSize must have run before. On a grid 6 wide, tile 14 is
        // row 2, column 2, both counted from 0.
        const auto width = static_cast<std::size_t>(level.Grid_Width);
        std::string text = "Tiles[" + Num(static_cast<long long>(first)) + "] (row " +
                           Num(static_cast<long long>(first / width)) + ", column " +
                           Num(static_cast<long long>(first % width)) + ") " + describe(first);
        if (count > 1) {
            text += "; " +
                    Count(static_cast<long long>(count - 1), "more such tile", "more such tiles");
        }
        Mended(text + "; " + mended);
        // `bad` is evaluated again while earlier tiles are already mended, so it may depend only
        // on tile k and on things `mend` leaves alone.
        for (std::size_t k = 0; k < level.Tiles.size(); ++k) {
            if (bad(k)) mend(level.Tiles[k]);
        }
    }

    // CheckTiles' description of a tile whose kind is wrong.
    static auto HoldsKind(const LevelInfo& level, const char* what) {
        // The lambda keeps a reference to the level and the bare `what` pointer, so both must
        // outlive it; callers hand it straight to CheckTiles with a literal.
        return [&level, what](std::size_t k) {
            return "holds kind " + PlayerTypeText(level.Tiles[k].ColorTileType) + ", " + what;
        };
    }

    // Has to follow the checks of the kinds, because the repair derives the type from the tile's
    // kind: a ball colour gives Color, anything else RandomColor.
    void CheckTileTypes(LevelInfo& level) {
        CheckTiles(
            level,
            [&](std::size_t k) {
                const TileType type = level.Tiles[k].TileType;
                return type != TileType::Color && type != TileType::RandomColor;
            },
            [&](std::size_t k) {
                return "has TileType " + Num(static_cast<int>(level.Tiles[k].TileType)) +
                       ", neither 0 (Color) nor 1 (RandomColor)";
            },
            "the type follows the kind",
            [](TileData& tile) {
                tile.TileType =
                    IsBallColor(tile.ColorTileType) ? TileType::Color : TileType::RandomColor;
            });
    }

    void CheckMoves(LevelInfo& level) {
        if (level.moves > 0) return;
        Mended("moves " + Num(level.moves) + " is not above 0; " + Num(kMendedMoves) + " is used");
        level.moves = kMendedMoves;
    }

    void CheckNegativeGoals(LevelInfo& level) {
        for (const auto& [goal, field] : kAllGoals) {
            // 0 stays, as it means the goal is not asked for; HasGoal likewise counts only values
            // above 0.
            if (level.*goal >= 0) continue;
            Mended(std::string(field) + " " + Num(level.*goal) + " is below 0; 0 is used");
            level.*goal = 0;
        }
    }

    static bool HasGoal(const LevelInfo& level) {
        return std::any_of(std::begin(kAllGoals), std::end(kAllGoals),
                           [&](const auto& goal) { return level.*goal.first > 0; });
    }

    // A level without a goal would be won by its first link; it gets the built-in level's.
    void CheckSomeGoal(LevelInfo& level) {
        if (HasGoal(level)) return;
        // Read from the built-in level rather than written here, so a change there carries over to
        // this repair.
        const int any = GameConfig::BuiltInLevel().Any_Balls;
        Mended("no goal is above 0; Any_Balls " + Num(any) + " is used");
        level.Any_Balls = any;
    }

    void CheckPlayLevel(LevelInfo& level, bool sevenBySeven) {
        // Comes first because the cell count, the edge test and the division in CheckTiles all use
        // the mended sizes.
        CheckGridSize(level);
        // Only a notice: the size is kept, and the tile checks below work with the level's own
        // width and height.
        if (sevenBySeven && (level.Grid_Width != 7 || level.Grid_Height != 7)) {
            Mended("a 7x7 level has a " + Num(level.Grid_Width) + "x" + Num(level.Grid_Height) +
                   " grid; it is played at that size");
        }
        const auto width = static_cast<std::size_t>(level.Grid_Width);
        const auto height = static_cast<std::size_t>(level.Grid_Height);
        FitTiles(level, width * height, TileData{TileType::RandomColor, PlayerType::Random},
                 "are random balls");
        // Replaces the whole tile, type included, so a tile mended here has a valid type by the
        // time CheckTileTypes runs and is not reported there again.
        const auto toRandom = [](TileData& tile) {
            tile = TileData{TileType::RandomColor, PlayerType::Random};
        };
        CheckTiles(
            level,
            [&](std::size_t k) {
                // A pinwheel passes this test and is judged by its position in the next one.
                const PlayerType kind = level.Tiles[k].ColorTileType;
                return !IsBallColor(kind) && !IsRandomTileKind(kind) &&
                       kind != PlayerType::Pinwheel;
            },
            HoldsKind(level, "neither a colour nor a random kind"), "such tiles are random balls",
            toRandom);
        // A pinwheel turns the eight balls around it, so it needs a neighbour on every side.
        CheckTiles(
            level,
            [&](std::size_t k) {
                // On a 6x6 board tile 7 is row 1, column 1 and may be a pinwheel; tile 35 is row
                // 5, column 5 and may not.
                const std::size_t row = k / width;
                const std::size_t column = k % width;
                return level.Tiles[k].ColorTileType == PlayerType::Pinwheel &&
                       (row == 0 || column == 0 || row + 1 == height || column + 1 == width);
            },
            HoldsKind(level, "a pinwheel on the edge of the board"), "such tiles are random balls",
            toRandom);
        CheckTileTypes(level);
        // Must run before the colour goals, which search AvailableColors and may extend it. A list
        // without a usable colour holds all five by then, so no colour goal can fail for such a
        // level.
        CheckColours(level);
        CheckMoves(level);
        CheckNegativeGoals(level);
        // Box overlays exist only on boss levels, whose goals come from the boss board.
        if (level.Boxes > 0) {
            Mended("Boxes goal can never be met outside a boss board; 0 is used");
            level.Boxes = 0;
        }
        // Either source is enough: one tile of the colour keeps the level as it is even if
        // AvailableColors lacks it. With g_Balls 10, no green tile and only red and blue
        // available, green is appended.
        for (const ColorGoal& goal : kColorGoals) {
            if (level.*goal.goal <= 0 || Holds(level.AvailableColors, goal.color)) continue;
            const bool onBoard =
                std::any_of(level.Tiles.begin(), level.Tiles.end(),
                            [&](const TileData& t) { return t.ColorTileType == goal.color; });
            if (onBoard) continue;
            Mended(std::string(goal.field) + " goal, but " + PlayerTypeName(goal.color) +
                   " is neither on the board nor in AvailableColors; it is added to "
                   "AvailableColors");
            level.AvailableColors.push_back(goal.color);
        }
        // Comes last because the steps above can clear goals: a level that asked only for 5 Boxes
        // has no goal left by now and gets the built-in Any_Balls.
        CheckSomeGoal(level);
    }

    void CheckColours(LevelInfo& level) {
        auto& colours = level.AvailableColors;
        const bool wasEmpty = colours.empty();
        // Reports first and erases afterwards, so the indexes in the messages are those of the
        // list as it was given.
        for (std::size_t i = 0; i < colours.size(); ++i) {
            if (IsBallColor(colours[i])) continue;
            Mended("AvailableColors[" + Num(static_cast<long long>(i)) + "] is kind " +
                   PlayerTypeText(colours[i]) + ", not a colour; it is dropped");
        }
        std::erase_if(colours, [](PlayerType kind) { return !IsBallColor(kind); });
        // Reached by an empty list and by one whose entries were all dropped; `wasEmpty` only
        // chooses the wording. Repeated colours are kept.
        if (colours.empty()) {
            Mended(std::string(wasEmpty ? "AvailableColors is empty"
                                        : "AvailableColors names no colour") +
                   "; all five colours are used");
            colours.assign(std::begin(kAllColours), std::end(kAllColours));
        }
    }

    void CheckBossBoard(LevelInfo& board) {
        CheckGridSize(board);
        // Multiplied as int and then made unsigned, so CheckGridSize has to come first: a negative
        // product would turn into a huge cell count.
        const auto cells = static_cast<std::size_t>(board.Grid_Width * board.Grid_Height);
        FitTiles(board, cells, TileData{}, "hold no box");
        // Any kind but Unknown marks a box, so a kind we do not know is one too.
        CheckTiles(
            board,
            [&](std::size_t k) { return PlayerTypeName(board.Tiles[k].ColorTileType) == nullptr; },
            HoldsKind(board, "not a known kind"), "such tiles hold a box",
            [](TileData& tile) { tile.ColorTileType = PlayerType::Box; });
        // The box repair above changes only the kind, so a tile can be reported once for its kind
        // and again for its type.
        CheckTileTypes(board);
        CheckMoves(board);
        CheckNegativeGoals(board);
        // Counted after the tiles were fitted and mended, so tiles just turned into boxes are
        // included. A Boxes goal of 12 with 9 such tiles becomes 9; with none it becomes 0, and
        // CheckSomeGoal steps in if no other goal is left.
        const auto overlays =
            std::count_if(board.Tiles.begin(), board.Tiles.end(),
                          [](const TileData& t) { return t.ColorTileType != PlayerType::Unknown; });
        if (board.Boxes > overlays) {
            Mended("Boxes goal " + Num(board.Boxes) + " is more than the " + Num(overlays) +
                   " boxes on the board; " + Num(overlays) + " is used");
            board.Boxes = static_cast<int>(overlays);
        }
        CheckSomeGoal(board);
    }

    void CheckDrawLevel(LevelInfo& level) {
        // Draw-line levels have no ball board; their tiles are never read.
        const auto side = [](int size) {
            return static_cast<std::size_t>(std::clamp(size, 0, kMaxGridSize));
        };
        // The sizes are clamped for this comparison only and stay unmended in the level. A width
        // of 0 makes 0 cells, so all tiles are then dropped. Too few tiles are no finding here,
        // which is why the fill and the empty text do not matter.
        if (level.Tiles.size() > side(level.Grid_Width) * side(level.Grid_Height)) {
            FitTiles(level, side(level.Grid_Width) * side(level.Grid_Height), TileData{}, "");
        }
        auto& pairs = level.levelDraw.listBallInfo;
        // As in CheckColours, the messages come before the erase so that their indexes match the
        // given list.
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            if (IsBallColor(pairs[i].typeBall)) continue;
            Mended("levelDraw.listBallInfo[" + Num(static_cast<long long>(i)) +
                   "].typeBall is kind " + PlayerTypeText(pairs[i].typeBall) +
                   ", not a colour; the pair is dropped");
        }
        std::erase_if(pairs, [](const DrawInfo& p) { return !IsBallColor(p.typeBall); });
        // The method goes on after this: without pairs, each positive colour goal is cut to 0
        // below and the last step is skipped.
        if (pairs.empty()) Fatal("levelDraw.listBallInfo is empty");
        CheckMoves(level);
        CheckNegativeGoals(level);
        if (level.Any_Balls > 0) {
            Mended("Any_Balls goal can never be met in draw-line mode; 0 is used");
            level.Any_Balls = 0;
        }
        if (level.Boxes > 0) {
            Mended("Boxes goal can never be met in draw-line mode; 0 is used");
            level.Boxes = 0;
        }
        // Each connected pair takes 2 from its colour's goal.
        for (const ColorGoal& goal : kColorGoals) {
            // Counts only the pairs that were kept. With 2 red pairs an r_Balls of 7 is cut to 4,
            // while 3 or 4 stays; a colour without pairs allows 0.
            const auto count = std::count_if(pairs.begin(), pairs.end(), [&](const DrawInfo& p) {
                return p.typeBall == goal.color;
            });
            if (level.*goal.goal <= 2 * count) continue;
            Mended(std::string(goal.field) + " goal " + Num(level.*goal.goal) +
                   " is more than 2 per " + PlayerTypeName(goal.color) + " pair (" +
                   Count(count, "pair", "pairs") + "); " + Num(2 * count) + " is used");
            level.*goal.goal = static_cast<int>(2 * count);
        }
        // The goals can all be 0 by now, for instance when only Any_Balls was set. With no pair
        // left there is nothing to derive goals from, and the fatal finding above already covers
        // the level.
        if (!pairs.empty() && !HasGoal(level)) {
            Mended("no goal is above 0; each pair counts 2 towards its colour");
            level.CaculatorLevelDraw();
        }
    }

    std::string m_file;
    std::string m_list;
    // Zero-based position in m_list; -1 means the finding concerns the list or table itself.
    int m_index = -1;
    const char* m_entry = "entry";
};

}  // namespace

// Gives the bare message when there is no list, "listLevel: ..." for a whole list, and
// "listLevel[4] (level 5): ..." for index 4 with the entry word "level": the bracket counts from
// 0, the parenthesis from 1.
std::string ContentProblem::Text() const {
    if (list.empty()) return message;
    if (index < 0) return list + ": " + message;
    return list + "[" + std::to_string(index) + "] (" + entry + " " + std::to_string(index + 1) +
           "): " + message;
}

// Zero and negative sizes get 6, not the lower limit that clamping alone would give; a positive
// size out of range gets the nearer limit.
int MendedGridSize(int value) {
    if (value <= 0) return 6;
    return std::clamp(value, kMinGridSize, kMaxGridSize);
}

// Returns the findings in the order of the checks below. The mended configuration is fit for play
// only if none of them is fatal, so the caller has to look at that flag.
std::vector<ContentProblem> MendGameConfig(GameConfig& c) {
    const ListRule rules[] = {
        {"listLevel", "levels_main.json", &c.listLevel, ListKind::Play, 2, false, true},
        {"listLevelV2", "levels_v2.json", &c.listLevelV2, ListKind::Play, 2, false, true},
        {"listLevelV3", "levels_v3.json", &c.listLevelV3, ListKind::Play, 2, false, true},
        {"listLevelV5", "levels_v5.json", &c.listLevelV5, ListKind::Play, 2, false, true},
        {"listLevelV4_7x7", "levels_v4_7x7.json", &c.listLevelV4_7x7, ListKind::Play, 2, true,
         true},
        // The tutorial is never wrapped; an empty one means no tutorial levels.
        {"listTutorial", "tutorial.json", &c.listTutorial, ListKind::Play, 0, false, false},
        {"listBossV1", "bosses.json", &c.listBossV1, ListKind::Boss, 4, false, true},
        {"listLevelDraw", "draw_levels.json", &c.listLevelDraw, ListKind::Draw, 2, false, true},
        {"listLevelDrawV2", "draw_levels_v2.json", &c.listLevelDrawV2, ListKind::Draw, 2, false,
         true},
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
    checker.CheckGameFile(c);
    // A broken A/B test table would give players features nobody decided on: no start.
    for (auto& [index, message] : ABTestTableProblems(c.servicesConfig.abTestConfigs)) {
        // Built directly instead of through At and Fatal, so the list, file, entry word and fatal
        // flag are filled in here. No repair is made to the test table.
        checker.problems.push_back(ContentProblem{"abTestConfigs", index, "test",
                                                  message + "; the game does not start",
                                                  "ab_tests.json", true});
    }
    // A member of a local object is not moved automatically on return; without std::move the whole
    // vector would be copied.
    return std::move(checker.problems);
}

std::vector<ContentProblem> CheckGameConfig(const GameConfig& config) {
    // The rules are written once, as mends; a copy takes them so the verdicts are the same.
    GameConfig copy = config;
    return MendGameConfig(copy);
}

std::vector<ContentProblem> CheckContent(const std::filesystem::path& contentDir) {
    std::string error;
    std::vector<ContentProblem> problems;
    const std::optional<GameConfig> config = LoadGameConfig(contentDir, &error, &problems);
    // Loading can fail without any listed problem; the error text then becomes a single fatal one
    // with no list, which Text gives back bare. If problems were gathered, they are returned and
    // `error` is left aside.
    if (!config && problems.empty()) return {ContentProblem{"", -1, "entry", error, "", true}};
    return problems;
}

// Prints one line per problem and a closing count. The result is 3 when loading fails without a
// listed problem or when any problem is fatal, 1 when there are problems but none is fatal, and 0
// when there are none.
int RunContentCheck(const std::filesystem::path& contentDir, std::ostream& out) {
    std::string error;
    std::vector<ContentProblem> problems;
    const std::optional<GameConfig> config = LoadGameConfig(contentDir, &error, &problems);
    if (!config && problems.empty()) {
        out << error << '\n';
        return 3;
    }
    const auto fatal = std::count_if(problems.begin(), problems.end(),
                                     [](const ContentProblem& p) { return p.fatal; });
    for (const ContentProblem& problem : problems) out << problem.Text() << '\n';
    out << problems.size() << (problems.size() == 1 ? " problem" : " problems") << " in "
        << (contentDir / kGameContentFolder).string();
    if (fatal > 0) out << ", " << fatal << " of them fatal: the game does not start";
    out << '\n';
    // Tested before the list's emptiness, because a run with fatal problems also has a filled list
    // and would otherwise return 1.
    if (fatal > 0) return 3;
    return problems.empty() ? 0 : 1;
}

}  // namespace linkfall
