// What ships (scripts/make_dist: the stripped game, its content and fonts gzip-packed) runs
// from its own folder and draws exactly what the game run from the repository draws.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/run_binary.h"

namespace linkfall {
namespace {

using testing::TempDir;

// Level 1 with seed 11, won by this one link: text, panels, balls and the win screen.
constexpr const char* kScript =
    "frames 120\nscreenshot {DIR}/board.png\ndrag 0,0 0,1 0,2 0,3 0,4 0,5\nframes 240\n"
    "screenshot {DIR}/win.png\n";

std::string Script(const std::filesystem::path& dir) {
    std::string text = kScript;
    for (std::size_t at; (at = text.find("{DIR}")) != std::string::npos;) {
        text.replace(at, 5, dir.string());
    }
    return text;
}

testing::RunResult Play(const std::filesystem::path& binary, const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "script.txt") << Script(dir);
    return testing::RunBinary(binary.string(),
                              {"--headless", "--seed", "11", "--data-dir", (dir / "data").string(),
                               "--script", (dir / "script.txt").string()});
}

TEST(DistBinaryTest, TheShippedFolderRunsOnItsPackedContentAndDrawsWhatTheRepositoryDraws) {
    const std::filesystem::path build = std::filesystem::path(LINKFALL_BINARY).parent_path();
    if (!std::filesystem::exists(build / "fonts")) GTEST_SKIP() << "no subset fonts built";
    TempDir dir;
    const std::filesystem::path dist = dir.path() / "dist";
    const testing::RunResult made =
        testing::RunBinary(LINKFALL_SOURCE_DIR "/scripts/make_dist",
                           {build.string(), LINKFALL_SOURCE_DIR, dist.string()});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    // Every content file but the licence ships packed.
    EXPECT_TRUE(std::filesystem::exists(dist / "content/game/levels_main.json.gz"));
    EXPECT_TRUE(std::filesystem::exists(dist / "content/settings.json.gz"));
    EXPECT_TRUE(std::filesystem::exists(dist / "content/fonts/DejaVuSans.ttf.gz"));
    EXPECT_FALSE(std::filesystem::exists(dist / "content/game/levels_main.json"));

    const testing::RunResult shipped = Play(dist / "linkfall", dir.path() / "shipped");
    ASSERT_EQ(shipped.exitCode, 0) << shipped.err;
    const testing::RunResult repository = Play(LINKFALL_BINARY, dir.path() / "repository");
    ASSERT_EQ(repository.exitCode, 0) << repository.err;
    EXPECT_EQ(shipped.err, repository.err);
    for (const char* shot : {"board.png", "win.png"}) {
        const std::string a = testing::ReadFileText(dir.path() / "shipped" / shot);
        ASSERT_FALSE(a.empty()) << shot;
        EXPECT_TRUE(a == testing::ReadFileText(dir.path() / "repository" / shot)) << shot;
    }
}

}  // namespace
}  // namespace linkfall
