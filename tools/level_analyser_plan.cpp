// Which levels the analyser plays, the script that brings the game to each of them (and the
// records that script leaves), and reading the bot's lines back.

#include <sstream>
#include <string_view>

#include "engine/base/json_record.h"
#include "engine/base/json_util.h"
#include "frame/game_data.h"
#include "frame/player_data.h"
#include "tools/level_analyser.h"

namespace linkfall::analyser {
namespace {

// Boss boards are reached through the first boss schedule (levels 5, 10, 15, …): board b
// plays at level 5 b.
constexpr int kBossSpacing = 5;

// Sets one field of a record from a script value: JSON, or a bare word taken as text.
template <class T>
bool SetField(T& record, const std::string& field, const std::string& valueText,
              std::string* error) {
    // A name the record does not serialise is refused here, so a mistyped field gets its own
    // message before its value is looked at.
    if (!engine::json::ToJson(record).contains(field)) {
        *error = "no field '" + field + "'";
        return false;
    }
    // Text that parses as JSON keeps its type, so 15 becomes a number and true a boolean; text
    // that does not parse is stored as a string.
    std::optional<engine::json::Json> value = engine::json::Parse(valueText, nullptr);
    if (!value) value = engine::json::Json(valueText);
    // The patch holds just the one field. Successive set lines add up only as long as FromJson
    // leaves fields absent from the patch as they are.
    engine::json::Json patch = engine::json::Json::object();
    patch[field] = *value;
    engine::json::ReadReport report;
    engine::json::FromJson(patch, record, &report);
    if (!report.Ok()) *error = report.Text();
    return report.Ok();
}

}  // namespace

// The pointer refers into the config itself, not a copy, so it lives no longer than the config,
// and records can be found by address through it. An unknown name gives null, which callers must
// check.
const std::vector<LevelInfo>* LevelList(const GameConfig& config, const std::string& name) {
    if (name == "listLevel") return &config.listLevel;
    if (name == "listLevelV2") return &config.listLevelV2;
    if (name == "listLevelV3") return &config.listLevelV3;
    if (name == "listLevelV5") return &config.listLevelV5;
    if (name == "listLevelV4_7x7") return &config.listLevelV4_7x7;
    if (name == "listTutorial") return &config.listTutorial;
    if (name == "listBossV1") return &config.listBossV1;
    if (name == "listLevelDraw") return &config.listLevelDraw;
    if (name == "listLevelDrawV2") return &config.listLevelDrawV2;
    return nullptr;
}

// The order here is the order in which PlanLevels lays out its plan. The flags are script lines,
// each ended by a newline, because PlayScript writes them out as they are and RecordsFor applies
// the same text in process.
const std::vector<ListPlan>& KnownLists() {
    static const std::vector<ListPlan> lists = {
        {"listLevel", true, ""},
        {"listLevelV2", true, "set game.abDataV2 true\n"},
        {"listLevelV3", true, "set game.abDataV3 true\n"},
        {"listLevelV5", true, "set game.abDataV5 true\n"},
        {"listLevelV4_7x7", true, "set game.abDataV4 true\n"},
        {"listTutorial", true, "set game.abTutorial true\n"},
        {"listBossV1", true, "set game.abLevelBoss true\n"},
        {"listLevelDraw", true, "set game.abGamePlayTwoDot true\n"},
        {"listLevelDrawV2", true,
         "set game.abGamePlayTwoDot true\nset game.abGamePlayTwoDotV2 true\n"
         "set game.abDataTwoDotV2 true\n"},
    };
    return lists;
}

// Each name must match one in KnownLists exactly, since PlanLevels passes over names it does not
// find there.
const std::vector<std::string>& MainLists() {
    static const std::vector<std::string> lists = {"listLevel", "listLevelV2", "listLevelV3",
                                                   "listLevelV5"};
    return lists;
}

// Both bounds are entry numbers counted from 1 and inclusive, clamped to the list: 0 to 100 on a
// list of 30 plans entries 1 to 30. Repeating a name in the request does not repeat its levels.
std::vector<PlannedLevel> PlanLevels(const GameConfig& config,
                                     const std::vector<std::string>& lists, int from, int to) {
    std::vector<PlannedLevel> plan;
    for (const ListPlan& known : KnownLists()) {
        bool wanted = false;
        for (const std::string& name : lists) wanted = wanted || name == known.name;
        const std::vector<LevelInfo>* list = LevelList(config, known.name);
        if (!wanted || !known.playable || list == nullptr) continue;
        const int last = std::min(to, static_cast<int>(list->size()));
        for (int entry = std::max(1, from); entry <= last; ++entry) {
            const LevelInfo& info = (*list)[static_cast<std::size_t>(entry - 1)];
            PlannedLevel level;
            level.list = known.name;
            level.entry = entry;
            // Entry and player level are the same number except on the boss and draw lists: boss
            // entry 3 is planned at level 15.
            level.level = known.name == "listBossV1" ? entry * kBossSpacing : entry;
            // Draw-line entry e plays at the e-th level of its schedule.
            const GameData schedule;
            // Entry 1 falls on the schedule's start level and each later entry one range further.
            // The start and range come from a default GameData, which is also what RecordsFor
            // begins with.
            if (known.name == "listLevelDraw") {
                level.level =
                    schedule.levelStartTwoDotV1 + schedule.rangeLevelTwoDotV1 * (entry - 1);
            } else if (known.name == "listLevelDrawV2") {
                level.level =
                    schedule.levelStartTwoDotV2 + schedule.rangeLevelTwoDotV2 * (entry - 1);
            }
            level.moves = info.moves;
            if (known.name == "listBossV1") {
                level.kind = "boss";
            } else if (known.name == "listLevelV4_7x7") {
                level.kind = "7x7";
            } else if (known.name == "listTutorial") {
                level.kind = "tutorial";
            } else if (known.name == "listLevelDraw" || known.name == "listLevelDrawV2") {
                level.kind = "draw";
            } else {
                // Only lists without a kind of their own get here. The limit is on cells: 6 by 6
                // gives 36 and is normal, 7 by 6 gives 42 and is big.
                level.kind = info.Grid_Width * info.Grid_Height > 36 ? "big" : "normal";
            }
            plan.push_back(level);
        }
    }
    return plan;
}

// The script and the in-process model both take their seed from here, so the same list, entry and
// try start the same stream in either. The level number and flags do not enter the hash.
std::uint32_t TrySeed(const PlannedLevel& level, int attempt) {
    // FNV-1a over the list name, then the entry and the try: spread, and fixed forever.
    std::uint32_t hash = 2166136261u;
    auto mix = [&hash](std::uint32_t byte) {
        hash ^= byte;
        hash *= 16777619u;
    };
    // The cast keeps a byte above 127 from being sign-extended where char is signed, which would
    // change the seed between platforms.
    for (char c : level.list) mix(static_cast<unsigned char>(c));
    // Bytes go in from low to high by shifting, so the host's byte order does not matter: entry
    // 258 mixes 2, 1, 0, 0.
    for (int shift = 0; shift < 32; shift += 8)
        mix((static_cast<std::uint32_t>(level.entry) >> shift) & 0xffu);
    for (int shift = 0; shift < 32; shift += 8)
        mix((static_cast<std::uint32_t>(attempt) >> shift) & 0xffu);
    return hash;
}

std::string PlayerLines(const PlannedLevel& level) {
    std::string lines = "set player.level " + std::to_string(level.level) + "\n";
    // A 7x7 level is one the player reached by winning: the anchor sits on it.
    if (level.list == "listLevelV4_7x7")
        lines += "set player.levelHave7x7 " + std::to_string(level.level) + "\n";
    return lines;
}

// The amounts are read from a default PlayerData, so they follow any change to its defaults.
std::string BoosterStockLines() {
    const PlayerData fresh;
    return "set player.skillBoom " + std::to_string(fresh.skillBoom) + "\n" +
           "set player.skill4Direction " + std::to_string(fresh.skill4Direction) + "\n" +
           "set player.skillRefresh " + std::to_string(fresh.skillRefresh) + "\n" +
           "set player.gold " + std::to_string(fresh.gold) + "\n";
}

// One child plays all the levels in turn, and list flags are written once, from the first level.
// The levels of one call therefore need to share their list and flags.
std::string PlayScript(const std::vector<PlannedLevel>& levels, int attempt, bool boosters) {
    std::ostringstream script;
    // The first level starts with the first frames; every planned level restarts from there.
    script << "frames 2\n";
    if (!levels.empty()) {
        for (const ListPlan& known : KnownLists()) {
            if (known.name == levels.front().list) script << known.flags;
        }
        script << levels.front().flags;
    }
    for (const PlannedLevel& level : levels) {
        // The seed and player lines must come before NEW_GAME, so that the new game starts from
        // them.
        script << "seed " << TrySeed(level, attempt) << "\n";
        script << PlayerLines(level);
        // Levels won earlier in the child paid coins and spent boosters: every try starts new.
        if (boosters) script << BoosterStockLines();
        script << "event GamePlay.NEW_GAME\n";
        script << "autoplay 1\n";
    }
    script << "quit\n";
    return script.str();
}

// Applies the script's own set lines to the records; other commands and blank lines are skipped.
// It stops at the first line that fails, with earlier ones already applied, and error must not be
// null.
bool ApplySetLines(const std::string& lines, GameData& game, PlayerData& player,
                   std::string* error) {
    std::istringstream in(lines);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string op;
        std::string target;
        std::string value;
        if (!(words >> op) || op != "set") continue;
        words >> target;
        // The value is the whole rest of the line, so it may contain spaces.
        std::getline(words >> std::ws, value);
        std::string problem;
        bool ok = false;
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test; substr then drops the prefix.
        if (target.rfind("game.", 0) == 0) {
            ok = SetField(game, target.substr(5), value, &problem);
        } else if (target.rfind("player.", 0) == 0) {
            ok = SetField(player, target.substr(7), value, &problem);
        } else {
            problem = "not a game or player field";
        }
        if (!ok) {
            *error = "'" + line + "': " + problem;
            return false;
        }
    }
    return true;
}

// Both records are reset first, so nothing carries over from an earlier level. On false they are
// left partly set and should not be played.
bool RecordsFor(const PlannedLevel& level, GameData& game, PlayerData& player, std::string* error,
                bool boosters) {
    game = GameData{};
    player = PlayerData{};
    for (const ListPlan& known : KnownLists()) {
        if (known.name == level.list && !ApplySetLines(known.flags, game, player, error))
            return false;
    }
    // The level's own flags follow the list's, as in PlayScript, so they win where both set the
    // same field.
    if (!ApplySetLines(level.flags, game, player, error)) return false;
    if (!ApplySetLines(PlayerLines(level), game, player, error)) return false;
    return !boosters || ApplySetLines(BoosterStockLines(), game, player, error);
}

// Results come in the order of the output lines and are not matched to a plan, so a child that
// ends early yields fewer than were planned.
std::vector<PlayResult> ReadResults(const std::string& output) {
    std::vector<PlayResult> results;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty() || line.front() != '{') continue;
        const std::optional<engine::json::Json> json = engine::json::Parse(line, nullptr);
        // Other output may also be JSON; only an object with both keys counts as a played level.
        if (!json || !json->is_object() || !json->contains("level") || !json->contains("result"))
            continue;
        PlayResult result;
        result.list = json->value("list", std::string());
        result.entry = json->value("entry", 0);
        // Any result other than win counts as not won.
        result.won = json->value("result", std::string()) == "win";
        result.movesLeft = json->value("movesLeft", 0);
        result.movesUsed = json->value("moves", 0);
        result.stars = json->value("stars", 0);
        // The key's presence alone marks the try unfinished, whatever its value.
        result.unfinished = json->contains("reason");
        // Uses are summed over all kinds of booster: counts of 2 and 1 give 3. Values that are not
        // integers are left out.
        if (const auto used = json->find("boosters"); used != json->end() && used->is_object()) {
            for (const auto& item : used->items()) {
                if (item.value().is_number_integer())
                    result.boostersUsed += item.value().get<int>();
            }
        }
        results.push_back(result);
    }
    return results;
}

}  // namespace linkfall::analyser
