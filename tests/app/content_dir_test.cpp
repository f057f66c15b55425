/*
 * Checks how the content folder is picked from the path of the program and a fallback path, and
 * that the running program can name its own file. The first test builds sample folders in a
 * temporary directory; the second depends on the file name of this test executable.
 */
#include "app/content_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/run_binary.h"

namespace linkfall {
namespace {

TEST(ContentDir, AShippedCopyReadsTheContentBesideItAndABuildReadsTheBuiltInOne) {
    testing::TempDir dir;
    const std::filesystem::path builtIn = "/built/in/content";
    const std::filesystem::path shipped = dir.path() / "dist";
    std::filesystem::create_directories(shipped / "content" / "game");
    // The program file is never created here, so the choice rests on the folders beside its path.
    EXPECT_EQ(DefaultContentDir(shipped / "linkfall", builtIn), shipped / "content");

    // A content/ without game/ (or a plain file of that name) is not a content folder.
    const std::filesystem::path build = dir.path() / "build";
    std::filesystem::create_directories(build / "content" / "fonts");
    EXPECT_EQ(DefaultContentDir(build / "linkfall", builtIn), builtIn);
    const std::filesystem::path other = dir.path() / "other";
    std::filesystem::create_directories(other);
    std::ofstream(other / "content") << "x";
    EXPECT_EQ(DefaultContentDir(other / "linkfall", builtIn), builtIn);
    EXPECT_EQ(DefaultContentDir({}, builtIn), builtIn);
}

TEST(ContentDir, TheRunningProgramIsThisTestProgram) {
    EXPECT_EQ(RunningProgram().filename(), "linkfall_app_tests");
}

}  // namespace
}  // namespace linkfall
