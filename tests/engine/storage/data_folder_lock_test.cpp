/*
 * Checks that one DataFolderLock at a time can hold a folder, and that a FIFO, folder or link at
 * the lock path is refused. Each test works in a new temporary folder that is deleted afterwards.
 * Acquire answers through its return value, empty on refusal, while the outcome and error text
 * tell a folder in use from a failure.
 */
#include "engine/storage/data_folder_lock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace engine {
namespace {

class DataFolderLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so it needs a writable buffer, and pattern holds the
        // real folder name afterwards.
        std::string pattern = std::filesystem::temp_directory_path() / "lock_XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_Dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(m_Dir); }

    std::filesystem::path m_Dir;
};

TEST_F(DataFolderLockTest, OneHolderAtATimeAndTheNextOneAfterItIsGone) {
    DataFolderLock::Outcome outcome{};
    std::string error;
    auto first = DataFolderLock::Acquire(m_Dir, &outcome, &error);
    ASSERT_TRUE(first) << error;
    EXPECT_EQ(outcome, DataFolderLock::Outcome::Taken);

    // A lock of another open file counts even within one process, as for another game.
    auto second = DataFolderLock::Acquire(m_Dir, &outcome, &error);
    EXPECT_FALSE(second);
    EXPECT_EQ(outcome, DataFolderLock::Outcome::InUse);
    EXPECT_NE(error.find(m_Dir.string() + " is in use by another linkfall process (pid " +
                         std::to_string(::getpid()) + ")"),
              std::string::npos)
        << error;

    // Dropping the holder must free the folder. The lock taken next is a temporary and ends with
    // its own statement.
    first.reset();
    EXPECT_TRUE(DataFolderLock::Acquire(m_Dir, &outcome, &error)) << error;
}

TEST_F(DataFolderLockTest, ALockPathThatIsNotAPlainFileFailsAtOnce) {
    const std::filesystem::path lock = m_Dir / DataFolderLock::kFileName;
    struct Row {
        const char* what;
        void (*make)(const std::filesystem::path&);
    };
    const Row rows[] = {
        {"a FIFO", [](const std::filesystem::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
        {"a folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }},
        {"a link",
         [](const std::filesystem::path& p) {
             // The link leads to a real plain file, so the expected failure shows that the link
             // itself is refused, whatever its target.
             std::ofstream(p.string() + ".target") << "x";
             std::filesystem::create_symlink(p.string() + ".target", p);
         }},
    };
    for (const Row& row : rows) {
        std::filesystem::remove_all(lock);
        row.make(lock);
        DataFolderLock::Outcome outcome{};
        std::string error;
        EXPECT_FALSE(DataFolderLock::Acquire(m_Dir, &outcome, &error)) << row.what;
        EXPECT_EQ(outcome, DataFolderLock::Outcome::Failed) << row.what;
        EXPECT_NE(error.find(lock.string()), std::string::npos) << row.what << ": " << error;
    }
}

}  // namespace
}  // namespace engine
