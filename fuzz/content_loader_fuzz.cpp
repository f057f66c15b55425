// Fuzzes the game configuration reader. The first line of the input names one file of the
// game folder ("levels_main.json"); the rest is that file's text. Every other file holds the
// smallest content that loads, so the whole loader runs on each input. A configuration that
// loads must also pass through the content check and the level lookups, and write and read
// back unchanged.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <numeric>
#include <string>
#include <string_view>

#include "content/content_check.h"
#include "content/content_loader.h"
#include "engine/base/json_record.h"
#include "fuzz_support.h"
#include "level_lookups.h"

namespace {

namespace fs = std::filesystem;
using linkfall::fuzz::Check;

struct GameFile {
    const char* name;
    const char* empty;  // smallest text that loads
};

constexpr GameFile kFiles[] = {
    {"game.json", "{}"},           {"levels_main.json", "[]"},      {"levels_v2.json", "[]"},
    {"levels_v3.json", "[]"},      {"levels_v5.json", "[]"},        {"levels_v4_7x7.json", "[]"},
    {"bosses.json", "[]"},         {"tutorial.json", "[]"},         {"draw_levels.json", "[]"},
    {"draw_levels_v2.json", "[]"}, {"boss_draw_levels.json", "[]"}, {"ball_data.json", "[]"},
    {"skins.json", "{}"},          {"skills.json", "{}"},           {"shop.json", "{}"},
    {"gifts.json", "{}"},          {"notifications.json", "{}"},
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    linkfall::fuzz::QuietLog();
    const std::string_view input = linkfall::fuzz::AsText(data, size);
    const std::size_t newline = input.find('\n');
    const std::string_view header = input.substr(0, newline);
    const std::string_view body =
        newline == std::string_view::npos ? std::string_view() : input.substr(newline + 1);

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

    for (const linkfall::ContentProblem& problem : linkfall::CheckGameConfig(*config)) {
        Check(!problem.Text().empty(), "a content problem has a message");
    }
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
