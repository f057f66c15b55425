// Fuzzes the game configuration reader. The first line of the input names one file of the
// game folder ("levels_main.json"); the rest is that file's text. Every other file holds the
// smallest content that loads, so the whole loader runs on each input. A configuration that
// loads has met the content rules: nothing is left for the check to mend, the level lookups
// serve it, every level of every list plans its start and builds its rules board without a
// complaint (a few also resolve the planner's link), and it writes and reads back unchanged.
// The quick reader of the files our tools write must read each text as Parse does, or not at
// all.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>

#include "board/bot/link_planner.h"
#include "board/rules/board_state.h"
#include "board/rules/level_setup.h"
#include "board/rules/resolution.h"
#include "board/rules/rules_random.h"
#include "content/content_check.h"
#include "content/content_loader.h"
#include "content/level_kind.h"
#include "engine/base/json_record.h"
#include "engine/base/json_simple_parse.h"
#include "engine/base/json_util.h"
#include "engine/base/log.h"
#include "fuzz_support.h"
#include "level_lookups.h"

namespace {

namespace fs = std::filesystem;
using linkfall::fuzz::Check;

struct GameFile {
    const char* name;
    const char* empty;  // smallest text that loads
};

// One level whose grid, tiles and colours the loader fills in; one draw-line level.
constexpr const char* kOneLevel = R"([{"moves": 5, "Any_Balls": 3}])";
constexpr const char* kOneDrawLevel =
    R"([{"moves": 5, "levelDraw": {"listBallInfo": [{"typeBall": 0}]}}])";

constexpr GameFile kFiles[] = {
    {"game.json", "{}"},
    {"levels_main.json", kOneLevel},
    {"levels_v2.json", kOneLevel},
    {"levels_v3.json", kOneLevel},
    {"levels_v5.json", kOneLevel},
    {"levels_v4_7x7.json", kOneLevel},
    {"bosses.json", kOneLevel},
    {"tutorial.json", "[]"},
    {"draw_levels.json", kOneDrawLevel},
    {"draw_levels_v2.json", kOneDrawLevel},
    {"boss_draw_levels.json", "[]"},
    {"ball_data.json", R"([{}])"},
    {"skins.json", R"({"listSkin": [{}]})"},
    {"skills.json", "{}"},
    {"shop.json", "{}"},
    {"gifts.json", "{}"},
    {"notifications.json", "{}"},
};
constexpr std::size_t kFileCount = sizeof kFiles / sizeof kFiles[0];

void Write(const fs::path& path, std::string_view text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    Check(static_cast<bool>(out), "cannot write a scratch file");
}

// The file the header line names; a name we do not know still picks one, so no input is
// wasted on the header alone.
std::size_t PickFile(std::string_view header) {
    for (std::size_t i = 0; i < kFileCount; ++i) {
        if (header == kFiles[i].name) return i;
    }
    const unsigned sum = std::accumulate(header.begin(), header.end(), 0u, [](unsigned s, char c) {
        return s + static_cast<unsigned char>(c);
    });
    return sum % kFileCount;
}

const fs::path& ContentFolder() {
    static const fs::path folder = [] {
        const fs::path content = linkfall::fuzz::ScratchFolder() / "content";
        fs::create_directories(content / linkfall::kGameContentFolder);
        for (const GameFile& file : kFiles) {
            Write(content / linkfall::kGameContentFolder / file.name, file.empty);
        }
        return content;
    }();
    return folder;
}

// Errors and warnings logged while it lives; the level setup must meet no problem in loaded
// content, since the loader mends what it would complain about.
class Complaints {
public:
    Complaints() {
        m_id = engine::Log::AddListener([this](engine::LogType type, std::string_view) {
            if (type == engine::LogType::Error || type == engine::LogType::Warning) ++count;
        });
    }
    ~Complaints() { engine::Log::RemoveListener(m_id); }
    Complaints(const Complaints&) = delete;
    Complaints& operator=(const Complaints&) = delete;

    int count = 0;

private:
    int m_id = 0;
};

// How the game reaches entry `entry` (1-based) of each list: its flags and the level number.
struct ListReach {
    const std::vector<linkfall::LevelInfo> linkfall::GameConfig::*list;
    void (*flags)(linkfall::GameData&, linkfall::PlayerData&, int entry);
};

void DrawFlags(linkfall::GameData& game, bool second) {
    // Every level is a draw-line level, and level L is entry L.
    game.abGamePlayTwoDot = game.abDataTwoDotV2 = true;
    game.abGamePlayTwoDotV2 = second;
    game.levelStartTwoDotV2 = game.rangeLevelTwoDotV2 = 1;
}

using linkfall::GameConfig;
using linkfall::GameData;
using linkfall::PlayerData;
constexpr ListReach kReaches[] = {
    {&GameConfig::listLevel, [](GameData&, PlayerData& p, int e) { p.level = e; }},
    {&GameConfig::listLevelV2,
     [](GameData& g, PlayerData& p, int e) {
         g.abDataV2 = true;
         p.level = e;
     }},
    {&GameConfig::listLevelV3,
     [](GameData& g, PlayerData& p, int e) {
         g.abDataV3 = true;
         p.level = e;
     }},
    {&GameConfig::listLevelV5,
     [](GameData& g, PlayerData& p, int e) {
         g.abDataV5 = true;
         p.level = e;
     }},
    {&GameConfig::listLevelV4_7x7,
     [](GameData& g, PlayerData& p, int e) {
         g.abDataV4 = true;
         p.level = p.levelHave7x7 = e;
     }},
    {&GameConfig::listTutorial,
     [](GameData& g, PlayerData& p, int e) {
         g.abTutorial = true;
         p.level = e;
     }},
    // Boss board b plays at level 5 b.
    {&GameConfig::listBossV1,
     [](GameData& g, PlayerData& p, int e) {
         g.abLevelBoss = true;
         p.level = 5 * e;
     }},
    {&GameConfig::listLevelDraw,
     [](GameData& g, PlayerData& p, int e) {
         DrawFlags(g, false);
         p.level = e;
     }},
    {&GameConfig::listLevelDrawV2,
     [](GameData& g, PlayerData& p, int e) {
         DrawFlags(g, true);
         p.level = e;
     }},
};

// Plans and builds the board of every level of every list; the first levels of each list
// also resolve the link the bot's planner picks.
void BuildEveryBoard(const GameConfig& config) {
    constexpr int kResolvedPerList = 2;
    for (const ListReach& reach : kReaches) {
        const auto& list = config.*reach.list;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const int entry = static_cast<int>(i) + 1;
            GameData game;
            PlayerData player;
            reach.flags(game, player, entry);
            const Complaints complaints;
            const linkfall::rules::LevelStart start =
                linkfall::rules::PlanLevelStart(config, game, player);
            const linkfall::LevelInfo& wanted =
                reach.list == &GameConfig::listBossV1 ? *start.boss : start.level;
            Check(wanted.moves == list[i].moves, "a level starts from the entry it reached");
            Check(start.setup.moves >= 1, "a level starts with moves");
            if (start.isDrawLine) {
                Check(complaints.count == 0, "a loaded draw-line level starts without a complaint");
                continue;
            }
            const linkfall::rules::BoardSetup& setup = start.setup;
            Check(setup.rows >= linkfall::kMinGridSize && setup.rows <= linkfall::kMaxGridSize &&
                      setup.columns >= linkfall::kMinGridSize &&
                      setup.columns <= linkfall::kMaxGridSize,
                  "a loaded level's grid needs no mending");
            Check(setup.tiles.size() == static_cast<std::size_t>(setup.rows * setup.columns),
                  "a loaded level has one tile per cell");
            linkfall::SeededRandom rng =
                linkfall::rules::RulesRandomFor(static_cast<std::uint32_t>(entry));
            linkfall::bot::PlannerBoard board{linkfall::rules::BoardState::Build(setup, rng), {}};
            Check(board.state.Rows() == setup.rows && board.state.Columns() == setup.columns,
                  "the board has the planned shape");
            Check(board.state.MovesLeft() == setup.moves, "the board has the planned moves");
            if (static_cast<int>(i) < kResolvedPerList) {
                const auto link = linkfall::bot::LinkPlanner::ChooseLink(board);
                if (link) {
                    Check(linkfall::bot::LinkPlanner::IsLegalLink(board, *link),
                          "the planner's link is legal");
                    const linkfall::rules::Resolution resolution = linkfall::rules::Resolve(
                        board.state, *link, linkfall::rules::RemovalCause::Link, start.flags, rng);
                    Check(!resolution.Empty(), "a legal link resolves");
                }
            }
            Check(complaints.count == 0, "a loaded level starts without a complaint");
        }
    }
}

void CheckSimpleParse(std::string_view text) {
    const std::optional<engine::json::Json> simple = engine::json::ParseSimple(text);
    if (!simple) return;
    const std::optional<engine::json::Json> full = engine::json::Parse(text, nullptr);
    Check(full.has_value(), "a text the quick reader takes is JSON");
    Check(engine::json::SameValueAndKinds(*simple, *full),
          "the quick reader reads what Parse reads");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    linkfall::fuzz::QuietLog();
    const std::string_view input = linkfall::fuzz::AsText(data, size);
    const std::size_t newline = input.find('\n');
    const std::string_view header = input.substr(0, newline);
    const std::string_view body =
        newline == std::string_view::npos ? std::string_view() : input.substr(newline + 1);

    CheckSimpleParse(body);

    const fs::path& content = ContentFolder();
    const fs::path game = content / linkfall::kGameContentFolder;
    const GameFile& file = kFiles[PickFile(header)];
    Write(game / file.name, body);

    std::string error;
    const std::optional<linkfall::GameConfig> config = linkfall::LoadGameConfig(content, &error);
    Write(game / file.name, file.empty);
    if (!config) {
        Check(!error.empty(), "a load that fails says why");
        return 0;
    }
    Check(error.empty(), "a load that succeeds reports no error");

    // The loader has mended everything it may; what is left are the problems it keeps as
    // authored (short lists, a 7x7 list's other sizes, tables it cannot fill in).
    for (const linkfall::ContentProblem& problem : linkfall::CheckGameConfig(*config)) {
        Check(!problem.Text().empty(), "a content problem has a message");
        Check(!problem.fatal, "a loaded configuration has no fatal problem");
    }
    linkfall::GameConfig mended = *config;
    linkfall::MendGameConfig(mended);
    Check(engine::json::ToJsonText(mended) == engine::json::ToJsonText(*config),
          "the rules mend nothing twice");
    BuildEveryBoard(*config);
    // The game looks levels up in whatever loaded, checked or not.
    linkfall::GameData flags;
    const linkfall::PlayerData player;
    linkfall::fuzz::RunLevelLookups(*config, flags, player);
    flags.abDataV4 = flags.abLevelBoss = flags.abGamePlayTwoDot = flags.abTutorial = true;
    linkfall::fuzz::RunLevelLookups(*config, flags, player);
    for (int kind = -1; kind <= 13; ++kind) {
        (void)config->GetMaterial(static_cast<linkfall::PlayerType>(kind));
    }

    // What loads is written back as the content tools do, and must read back the same.
    const std::string written = engine::json::ToJsonText(*config);
    const fs::path copy = linkfall::fuzz::ScratchFolder() / "copy";
    Check(linkfall::SaveGameConfig(*config, copy, &error), "a loaded configuration saves");
    const std::optional<linkfall::GameConfig> again = linkfall::LoadGameConfig(copy, &error);
    Check(again.has_value(), "a saved configuration loads again");
    Check(engine::json::ToJsonText(*again) == written,
          "a saved configuration reads back unchanged");
    return 0;
}
