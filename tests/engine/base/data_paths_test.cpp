/*
 * Checks which data folder is picked for a given environment, and how a folder path is created or
 * refused. ScopedEnv changes variables that the whole process shares and puts them back in its
 * destructor, so one table row can't affect the next. The folder tests work on real files under a
 * root that is wiped before and after each test.
 */
#include "engine/base/data_paths.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

namespace engine {
namespace {

// Sets or unsets one environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : m_Name(name) {
        // Copied before the variable changes, since setenv may invalidate the pointer that getenv
        // returned. An empty m_Old means the variable was unset, which the destructor restores
        // with unsetenv.
        if (const char* old = std::getenv(name)) m_Old = old;
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (m_Old) {
            setenv(m_Name, m_Old->c_str(), 1);
        } else {
            unsetenv(m_Name);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Kept as a pointer, not a copy, so the name must outlive the object; string literals do.
    const char* m_Name;
    std::optional<std::string> m_Old;
};

TEST(DefaultDataDir, PrefersXdgDataHomeThenHomeThenTheTempFolder) {
    const std::filesystem::path temp = std::filesystem::temp_directory_path();
    ScopedEnv tmpdir("TMPDIR", temp.string());
    struct Row {
        std::optional<std::string> xdg;
        std::optional<std::string> home;
        std::filesystem::path expected;
    };
    // Only an absolute path counts: a relative or empty variable is passed over like an unset one.
    // With "relative/xdg" and "/home/ann" the answer comes from HOME.
    const Row rows[] = {
        {"/data/xdg", "/home/ann", "/data/xdg/linkfall"},
        {"/data/xdg/", "/home/ann", "/data/xdg/linkfall"},
        {std::nullopt, "/home/ann", "/home/ann/.local/share/linkfall"},
        {"", "/home/ann", "/home/ann/.local/share/linkfall"},
        {"relative/xdg", "/home/ann", "/home/ann/.local/share/linkfall"},
        {std::nullopt, std::nullopt, temp / "linkfall-data"},
        {std::nullopt, "", temp / "linkfall-data"},
        {"", "relative/home", temp / "linkfall-data"},
    };
    for (const Row& row : rows) {
        ScopedEnv xdg("XDG_DATA_HOME", row.xdg);
        ScopedEnv home("HOME", row.home);
        EXPECT_EQ(DefaultDataDir(), row.expected) << "XDG_DATA_HOME=" << row.xdg.value_or("(unset)")
                                                  << " HOME=" << row.home.value_or("(unset)");
    }
}

class EnsureDirectoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time apart; a leftover folder
        // with the same id is removed first.
        m_Root = std::filesystem::temp_directory_path() /
                 ("linkfall-data-paths-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_Root);
        std::filesystem::create_directories(m_Root);
    }
    void TearDown() override { std::filesystem::remove_all(m_Root); }

    std::filesystem::path m_Root;
};

TEST_F(EnsureDirectoryTest, CreatesMissingParentsAndAcceptsAnExistingFolder) {
    const std::filesystem::path dir = m_Root / "a" / "b" / "linkfall";
    std::string error;
    EXPECT_TRUE(EnsureDirectory(dir, &error)) << error;
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    EXPECT_TRUE(EnsureDirectory(dir, nullptr));
}

TEST_F(EnsureDirectoryTest, NamesTheFolderWhenAFileIsInTheWay) {
    const std::filesystem::path file = m_Root / "taken";
    // The temporary stream closes at the semicolon, so the file is complete before the loop
    // starts.
    std::ofstream(file) << "not a folder";
    struct Row {
        std::filesystem::path dir;
        std::string_view reason;
    };
    const Row rows[] = {
        {file, "exists and is not a folder"},
        {file / "linkfall", "Not a directory"},
        {{}, "empty"},
    };
    for (const Row& row : rows) {
        std::string error;
        EXPECT_FALSE(EnsureDirectory(row.dir, &error)) << row.dir;
        EXPECT_NE(error.find(row.dir.string()), std::string::npos) << error;
        EXPECT_NE(error.find(row.reason), std::string::npos) << error;
    }
    EXPECT_FALSE(EnsureDirectory(file, nullptr));
}

}  // namespace
}  // namespace engine
