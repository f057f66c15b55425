/*
 * Checks the PATH search and the launching of child processes against real files and real
 * processes. The fixture saves PATH before a test and puts it back after, so a test may overwrite
 * it freely; the programs to be found are tiny files made in a temporary folder. The launch test
 * needs no fixture, because it names the shell by its full path.
 */
#include "platform/device/program_launcher.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "support/run_binary.h"

namespace platform {
namespace {

// PATH set for one test and put back afterwards.
class PathVariable : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* path = std::getenv("PATH")) m_Saved = path;
    }
    void TearDown() override {
        // An unset PATH is kept apart from an empty one: without a saved value the variable is
        // removed again, not set to "".
        if (m_Saved) {
            ::setenv("PATH", m_Saved->c_str(), 1);
        } else {
            ::unsetenv("PATH");
        }
    }

    std::filesystem::path Program(const std::string& folder, const std::string& name,
                                  bool executable) {
        const std::filesystem::path dir = root.path() / folder;
        std::filesystem::create_directories(dir);
        std::ofstream(dir / name) << "#!/bin/sh\n";
        // The mode comes after the write, since a file with owner_read alone could not normally be
        // opened for writing. The stream is a temporary, so it is already closed here.
        std::filesystem::permissions(dir / name, executable ? std::filesystem::perms::owner_all
                                                            : std::filesystem::perms::owner_read);
        return dir / name;
    }

    linkfall::testing::TempDir root;

private:
    std::optional<std::string> m_Saved;
};

TEST_F(PathVariable, TheFirstExecutableFileOnPathIsFound) {
    Program("a", "xdg-email", false);                                      // not executable
    std::filesystem::create_directories(root.path() / "b" / "xdg-email");  // a folder
    const std::filesystem::path wanted = Program("c", "xdg-email", true);
    Program("d", "xdg-email", true);
    // The empty entry between a and b must be skipped without ending the search. The folder d
    // holds a second good program, so the answer c also shows that the first match wins.
    const std::string path = (root.path() / "a").string() + "::" + (root.path() / "b").string() +
                             ":" + (root.path() / "c").string() + ":" +
                             (root.path() / "d").string();
    ::setenv("PATH", path.c_str(), 1);

    EXPECT_EQ(FindOnPath("xdg-email"), wanted);
    EXPECT_EQ(FindOnPath("xdg-open"), std::nullopt);
    EXPECT_EQ(FindOnPath("c/xdg-email"), std::nullopt) << "names with a folder are not looked up";
    EXPECT_EQ(FindOnPath(""), std::nullopt);
}

TEST_F(PathVariable, AnEmptyEntryNeverMeansTheWorkingFolder) {
    Program(".", "xdg-open", true);
    // The working folder belongs to the whole process, so it is changed just around the lookup.
    // The program does lie there, so reading an empty entry of ":" as "." would find it.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(root.path());
    ::setenv("PATH", ":", 1);
    const std::optional<std::filesystem::path> found = FindOnPath("xdg-open");
    std::filesystem::current_path(before);
    EXPECT_EQ(found, std::nullopt);
}

// The real launcher, on the shell of the system alone (never a mail program or a browser).
TEST(SpawnAndWait, PassesEachArgumentWholeAndReturnsTheExitStatus) {
    const std::string tricky = "a \"b\" $(c); d\ne";
    EXPECT_EQ(SpawnAndWait(
                  {"/bin/sh", "-c", "[ \"$1\" = \"$2\" ] && [ $# -eq 2 ]", "sh", tricky, tricky}),
              0);
    EXPECT_EQ(SpawnAndWait({"/bin/sh", "-c", "exit 3"}), 3);
    // $$ is the shell's own process id, so the child dies by a signal and has no exit status to
    // return. The same -1 stands for a program that cannot be started and for an empty argument
    // list.
    EXPECT_EQ(SpawnAndWait({"/bin/sh", "-c", "kill -9 $$"}), -1) << "killed, not an exit";
    EXPECT_EQ(SpawnAndWait({"/nonexistent/xdg-email"}), -1);
    EXPECT_EQ(SpawnAndWait({}), -1);
}

}  // namespace
}  // namespace platform
