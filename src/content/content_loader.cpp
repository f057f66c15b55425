/*
 * Moves the whole game configuration between a GameConfig and a folder of JSON files. VisitFiles
 * names the files and the member each one holds, and both directions run through it:
 * LoadGameConfig passes a callback that reads into the member, SaveGameConfig one that writes it
 * out, so a file added to that table is loaded and saved alike. Loading then runs MendGameConfig
 * over the result and refuses the configuration if a problem found there is fatal. Saving applies
 * no content rules.
 */
#include "content/content_loader.h"

#include <algorithm>
#include <fstream>
#include <system_error>
#include <tuple>

#include "engine/base/file_read.h"
#include "engine/base/json_record.h"
#include "engine/base/json_util.h"
#include "engine/base/log.h"

namespace linkfall {
namespace {

namespace fs = std::filesystem;
using engine::json::Field;

// The files that hold several members of the configuration, one record each.
struct GameFile {
    std::string prefabRocket;
    std::string prefabBoom;
    // VisitFiles replaces this 300 with the configuration's own value as it builds the record.
    int goldBuySkill = 300;
    static auto JsonFields() {
        return std::make_tuple(Field("prefabRocket", &GameFile::prefabRocket),
                               Field("prefabBoom", &GameFile::prefabBoom),
                               Field("goldBuySkill", &GameFile::goldBuySkill));
    }
};

// VisitFiles fills this record by position, so the member order has to match its braces. With
// three members of one type, a swap would still compile and exchange the tables unnoticed.
struct SkillsFile {
    SkillData dataSkill;
    SkillData dataSkillV2;
    SkillData dataSkillV3;
    static auto JsonFields() {
        return std::make_tuple(Field("dataSkill", &SkillsFile::dataSkill),
                               Field("dataSkillV2", &SkillsFile::dataSkillV2),
                               Field("dataSkillV3", &SkillsFile::dataSkillV3));
    }
};

struct ShopFile {
    ShopConfig shopConfigV1;
    ShopConfig shopConfigV2;
    static auto JsonFields() {
        return std::make_tuple(Field("shopConfigV1", &ShopFile::shopConfigV1),
                               Field("shopConfigV2", &ShopFile::shopConfigV2));
    }
};

struct GiftsFile {
    ProgressRewardConfig GiftBoxConfigV1;
    ProgressRewardConfig GiftBoxConfigV2;
    static auto JsonFields() {
        return std::make_tuple(Field("GiftBoxConfigV1", &GiftsFile::GiftBoxConfigV1),
                               Field("GiftBoxConfigV2", &GiftsFile::GiftBoxConfigV2));
    }
};

// The layout as one table, shared by loading and saving: calls f(name, optional, value) for
// each file in order, stopping at the first false, with `value` the member the file holds
// (or a file record of several members, copied back into the configuration afterwards).
template <class F>
bool VisitFiles(GameConfig& c, F&& f) {
    GameFile game{c.prefabRocket, c.prefabBoom, c.goldBuySkill};
    SkillsFile skills{c.dataSkill, c.dataSkillV2, c.dataSkillV3};
    ShopFile shop{c.shopConfigV1, c.shopConfigV2};
    GiftsFile gifts{c.GiftBoxConfigV1, c.GiftBoxConfigV2};
    // The chain fixes the order: services.json comes before analytics_events.json and
    // ab_tests.json, which fill members inside the same servicesConfig.
    const bool ok =
        f("game.json", false, game) && f("levels_main.json", false, c.listLevel) &&
        f("levels_v2.json", false, c.listLevelV2) && f("levels_v3.json", false, c.listLevelV3) &&
        f("levels_v5.json", false, c.listLevelV5) &&
        f("levels_v4_7x7.json", false, c.listLevelV4_7x7) &&
        f("bosses.json", false, c.listBossV1) && f("tutorial.json", false, c.listTutorial) &&
        f("draw_levels.json", false, c.listLevelDraw) &&
        f("draw_levels_v2.json", false, c.listLevelDrawV2) &&
        f("boss_draw_levels.json", true, c.listLevelBossDraw) &&
        f("ball_data.json", false, c.ballData) && f("skins.json", false, c.skinConfig) &&
        f("skills.json", false, skills) && f("shop.json", false, shop) &&
        f("gifts.json", false, gifts) && f("notifications.json", false, c.notificationConfig) &&
        f("services.json", false, c.servicesConfig) &&
        f("analytics_events.json", true, c.servicesConfig.adjustEventConfig) &&
        f("ab_tests.json", true, c.servicesConfig.abTestConfigs);
    // Runs after a failure too, so the grouped members return to c whether or not every file went
    // through.
    c.prefabRocket = std::move(game.prefabRocket);
    c.prefabBoom = std::move(game.prefabBoom);
    c.goldBuySkill = game.goldBuySkill;
    c.dataSkill = std::move(skills.dataSkill);
    c.dataSkillV2 = std::move(skills.dataSkillV2);
    c.dataSkillV3 = std::move(skills.dataSkillV3);
    c.shopConfigV1 = std::move(shop.shopConfigV1);
    c.shopConfigV2 = std::move(shop.shopConfigV2);
    c.GiftBoxConfigV1 = std::move(gifts.GiftBoxConfigV1);
    c.GiftBoxConfigV2 = std::move(gifts.GiftBoxConfigV2);
    return ok;
}

// An optional file whose record is absent is not written.
template <class T>
bool IsAbsent(const T&) {
    return false;
}
// Overload resolution prefers this one for std::optional members. Everything else takes the one
// above, so an optional file that holds a plain vector, such as boss_draw_levels.json, is written
// even when the vector is empty.
template <class T>
bool IsAbsent(const std::optional<T>& value) {
    return !value.has_value();
}

// A level list is written one level to a line, so a change to a level is a one-line diff;
// every other file is indented for people to read.
template <class T>
std::string FileText(const T& value) {
    return engine::json::DumpPretty(engine::json::ToJson(value)) + '\n';
}
std::string FileText(const std::vector<LevelInfo>& levels) {
    if (levels.empty()) return "[]\n";
    std::string text = "[\n";
    for (std::size_t i = 0; i < levels.size(); ++i) {
        text += engine::json::Dump(engine::json::ToJson(levels[i]));
        // JSON allows no comma after the last element, so only the levels before it get one.
        text += i + 1 < levels.size() ? ",\n" : "\n";
    }
    return text + "]\n";
}

}  // namespace

std::optional<GameConfig> LoadGameConfig(const fs::path& contentDir, std::string* error,
                                         std::vector<ContentProblem>* problems) {
    const fs::path folder = contentDir / kGameContentFolder;
    GameConfig config;
    const bool ok = VisitFiles(config, [&](const char* name, bool optional, auto& value) {
        const fs::path path = folder / name;
        // A missing optional file counts as success and leaves its member at the default. One that
        // exists must still load, or the whole configuration is refused.
        if (optional && !engine::ContentFileExists(path)) return true;
        return engine::json::LoadRecordFile(path, value, error);
    });
    // Returns before the content rules run, so the caller's problems list is left untouched when a
    // file does not load.
    if (!ok) return std::nullopt;

    std::vector<ContentProblem> found = MendGameConfig(config);
    const auto where = [&](const ContentProblem& p) {
        return (folder / p.file).string() + ": " + p.Text();
    };
    const auto fatal =
        std::find_if(found.begin(), found.end(), [](const ContentProblem& p) { return p.fatal; });
    const bool fails = fatal != found.end();
    // Only the first fatal problem reaches error. Its text is made before found is moved from
    // below, because fatal points into found.
    if (fails && error) *error = where(*fatal);
    // A failing load logs none of the mended problems; without a problems list the caller learns
    // of the fatal one alone.
    if (!fails && !problems) {
        for (const ContentProblem& problem : found) engine::Log::Warning(where(problem));
    }
    if (problems) *problems = std::move(found);
    if (fails) return std::nullopt;
    return config;
}

bool SaveGameConfig(const GameConfig& config, const fs::path& contentDir, std::string* error) {
    const fs::path folder = contentDir / kGameContentFolder;
    std::error_code ec;
    fs::create_directories(folder, ec);
    // create_directories also returns false for a folder that already exists, so ec decides, not
    // the return value.
    if (ec) {
        if (error) *error = folder.string() + ": cannot be created: " + ec.message();
        return false;
    }
    // VisitFiles moves the grouped members back into its configuration and so needs one it may
    // change; the const input is copied for it.
    GameConfig copy = config;
    return VisitFiles(copy, [&](const char* name, bool optional, const auto& value) {
        const fs::path path = folder / name;
        if (optional && IsAbsent(value)) return true;
        // Binary mode keeps the line ends the same on every platform, Windows included.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << FileText(value);
        // Closing flushes the buffer, so a write that fails only at that point, on a full disk for
        // instance, is still caught by the test below.
        out.close();
        if (!out) {
            if (error) *error = path.string() + ": cannot be written";
            return false;
        }
        return true;
    });
}

}  // namespace linkfall
