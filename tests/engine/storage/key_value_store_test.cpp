/*
 * Exercises KeyValueStore on real SQLite files: values survive reopening, writes wait until Save,
 * and Open copes with fresh, foreign, truncated, locked or unreachable paths. A typical test
 * writes through one store and opens another on the same path to see what reached the file. The
 * fixture gives each test a folder of its own and collects logged errors, so tests can require
 * exactly one message, or none. Helpers go around the store, as raw bytes or through a separate
 * SQLite connection. The last test kills a forked writer to show that a save lands whole or not at
 * all.
 */
#include "engine/storage/key_value_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/log.h"

namespace engine {
namespace {

// "k7" and the like (built without operator+, which trips a false GCC 12 warning).
std::string NumberedKey(std::string_view prefix, std::size_t n) {
    std::string key(prefix);
    key += std::to_string(n);
    return key;
}

// Binary mode keeps the bytes as they are, for comparing a moved file with its original. A file
// that cannot be opened reads as an empty string.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content of an existing file. The length comes from the view, so zero bytes
// are written too.
void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

// Runs SQL on the file through a connection of its own, as another program would.
void ExecSql(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    // Closing ends this connection's hold on the file before a store opens it.
    sqlite3_close(db);
}

class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id and test name keep runs side by side out of each other's folders; remove_all
        // clears what an earlier process with the same id may have left.
        m_Dir = std::filesystem::temp_directory_path() /
                ("linkfall-kv-" + std::to_string(::getpid()) + "-" + info->name());
        std::filesystem::remove_all(m_Dir);
        std::filesystem::create_directories(m_Dir);
        // Many tests provoke errors on purpose, so stderr is muted while the listener still
        // collects them. The setting is shared by the process, so TearDown turns it on again.
        Log::SetStderrEnabled(false);
        // The listener captures this fixture, so TearDown must remove it before the fixture is
        // destroyed.
        m_Listener = Log::AddListener([this](LogType type, std::string_view message) {
            if (type == LogType::Error) m_Errors.emplace_back(message);
        });
    }

    void TearDown() override {
        Log::RemoveListener(m_Listener);
        Log::SetStderrEnabled(true);
        std::filesystem::remove_all(m_Dir);
    }

    // Inside a folder that does not exist yet: Open must create it.
    std::filesystem::path File() const { return m_Dir / "prefs" / "settings.db"; }

    std::vector<std::filesystem::path> MovedAside() const {
        std::vector<std::filesystem::path> found;
        // directory_iterator throws on a missing folder, and some tests call this where the folder
        // may not exist.
        if (!std::filesystem::exists(File().parent_path())) return found;
        for (const auto& entry : std::filesystem::directory_iterator(File().parent_path())) {
            if (entry.path().filename().string().find(".corrupt-") != std::string::npos) {
                found.push_back(entry.path());
            }
        }
        // Directory order is unspecified. Sorting puts a moved file ahead of its journal, whose
        // name is the same with "-journal" added, so callers can rely on index 0 and 1.
        std::sort(found.begin(), found.end());
        return found;
    }

    std::filesystem::path m_Dir;
    std::vector<std::string> m_Errors;
    int m_Listener = 0;
};

TEST_F(KeyValueStoreTest, RoundTripsEveryTypeThroughTheFile) {
    const std::int32_t ints[] = {0, -1, 42, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()};
    // Picks values that a detour through short decimal text or a clamp would change: 0.1f, the
    // smallest denormal, the largest float and infinity. Negative zero is there for its sign.
    const float floats[] = {0.0f,
                            -0.0f,
                            0.1f,
                            -2.5e-38f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::infinity()};
    // The explicit length 10 (3 + 1 + 6) keeps the text behind the zero byte; built or stored as a
    // C string it would end at "nul".
    const std::string strings[] = {"", "plain", "h\xc3\xa9llo \xe2\x98\x85",
                                   std::string("nul\0inside", 10), std::string(100000, 'x')};
    {
        auto store = KeyValueStore::Open(File());
        ASSERT_TRUE(store->IsPersistent());
        for (std::size_t i = 0; i < std::size(ints); ++i)
            store->SetInt(NumberedKey("i", i), ints[i]);
        for (std::size_t i = 0; i < std::size(floats); ++i) {
            store->SetFloat(NumberedKey("f", i), floats[i]);
        }
        // Kept out of the array because NaN is unequal to itself and would fail the comparison in
        // the loop.
        store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        for (std::size_t i = 0; i < std::size(strings); ++i) {
            store->SetString(NumberedKey("s", i), strings[i]);
        }
        ASSERT_TRUE(store->Save());
    }
    // The first store went out of scope above, so these values can only come from the file. The
    // defaults 7, 7.0f and "default" are not among the stored values, so a lost key cannot pass as
    // found.
    auto store = KeyValueStore::Open(File());
    for (std::size_t i = 0; i < std::size(ints); ++i) {
        EXPECT_EQ(store->GetInt(NumberedKey("i", i), 7), ints[i]) << "int " << i;
    }
    for (std::size_t i = 0; i < std::size(floats); ++i) {
        float value = store->GetFloat(NumberedKey("f", i), 7.0f);
        EXPECT_EQ(value, floats[i]) << "float " << i;
        // -0.0f == 0.0f is true, so only the sign bit shows that negative zero came back.
        EXPECT_EQ(std::signbit(value), std::signbit(floats[i])) << "float " << i;
    }
    EXPECT_TRUE(std::isnan(store->GetFloat("nan", 7.0f)));
    for (std::size_t i = 0; i < std::size(strings); ++i) {
        EXPECT_EQ(store->GetString(NumberedKey("s", i), "default"), strings[i]) << "string " << i;
    }
    EXPECT_TRUE(m_Errors.empty());
}

TEST_F(KeyValueStoreTest, AFreshFileGetsItsTableWithTheFirstSaveAndReopensBeforeIt) {
    {
        auto store = KeyValueStore::Open(File());
        ASSERT_TRUE(store->IsPersistent());
        EXPECT_TRUE(store->Save()) << "nothing pending: nothing to write";
    }
    // Opening wrote nothing: the file holds no table, and opens again as an empty store
    // (as after a run killed before its first save).
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
        sqlite3_stmt* count = nullptr;
        // sqlite_master lists the tables and other objects of a database, so 0 rows means none
        // were made. sqlite3_open would create a missing file by itself, so this says nothing
        // about whether the file existed.
        ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &count, nullptr),
                  SQLITE_OK);
        ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(count, 0), 0);
        sqlite3_finalize(count);
        sqlite3_close(db);
    }
    auto again = KeyValueStore::Open(File());
    ASSERT_TRUE(again->IsPersistent());
    // A file without tables must count as new, not as a foreign one to be moved aside.
    EXPECT_TRUE(MovedAside().empty());
    again->SetInt("coins", 7);
    ASSERT_TRUE(again->Save());
    again->SetInt("coins", 8);
    ASSERT_TRUE(again->Save()) << "the table is made once";
    EXPECT_EQ(KeyValueStore::Open(File())->GetInt("coins", 0), 8);
    EXPECT_TRUE(m_Errors.empty());
}

TEST_F(KeyValueStoreTest, PendingWritesAreReadAtOnceButReachTheFileOnlyAtSave) {
    auto store = KeyValueStore::Open(File());
    store->SetInt("coins", 10);
    store->SetString("kept", "yes");
    ASSERT_TRUE(store->Save());

    // One of each kind of pending change: an overwrite, a deletion and a new key. The store must
    // show all three at once, ahead of what the file holds.
    store->SetInt("coins", 99);
    store->DeleteKey("kept");
    store->SetFloat("volume", 0.5f);
    EXPECT_TRUE(store->HasPendingChanges());
    EXPECT_EQ(store->GetInt("coins", 0), 99);
    EXPECT_FALSE(store->HasKey("kept"));
    EXPECT_EQ(store->GetFloat("volume", 0.0f), 0.5f);
    {
        // A second store, opened while the first still has unsaved changes, sees the last saved
        // state.
        auto before = KeyValueStore::Open(File());
        EXPECT_EQ(before->GetInt("coins", 0), 10);
        EXPECT_EQ(before->GetString("kept", "gone"), "yes");
        EXPECT_FALSE(before->HasKey("volume"));
    }
    ASSERT_TRUE(store->Save());
    EXPECT_FALSE(store->HasPendingChanges());
    auto after = KeyValueStore::Open(File());
    EXPECT_EQ(after->GetInt("coins", 0), 99);
    EXPECT_FALSE(after->HasKey("kept"));
    EXPECT_EQ(after->GetFloat("volume", 0.0f), 0.5f);
}

TEST_F(KeyValueStoreTest, DeleteAllEmptiesTheFileButKeepsWritesMadeAfterIt) {
    auto store = KeyValueStore::Open(File());
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    ASSERT_TRUE(store->Save());

    // Key c is pending when DeleteAll comes, so it must vanish along with the saved a and b. Key d
    // comes later and must survive, which means Save has to empty the table before it writes d.
    store->SetInt("c", 3);
    store->DeleteAll();
    store->SetInt("d", 4);
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_FALSE(store->HasKey("c"));
    ASSERT_TRUE(store->Save());

    auto reopened = KeyValueStore::Open(File());
    EXPECT_FALSE(reopened->HasKey("a"));
    EXPECT_FALSE(reopened->HasKey("b"));
    EXPECT_FALSE(reopened->HasKey("c"));
    EXPECT_EQ(reopened->GetInt("d", 0), 4);
}

TEST_F(KeyValueStoreTest, AGetUnderAnotherTypeGivesTheDefault) {
    auto store = KeyValueStore::Open(File());
    store->SetInt("level", 5);
    store->SetString("name", "12");
    store->SetFloat("speed", 1.5f);
    store->SetInt("changed", 1);
    // Setting a key again under another type replaces the old value, so the integer 1 is gone and
    // only the text can be read.
    store->SetString("changed", "now a text");
    ASSERT_TRUE(store->Save());

    auto reopened = KeyValueStore::Open(File());
    // Runs the same checks on the store that wrote the values and on one that read them back, so
    // the rule holds on both paths. Nothing is converted: the integer 5 is not 5.0f, and the text
    // "12" is not a number.
    for (const auto* s : {store.get(), reopened.get()}) {
        EXPECT_TRUE(s->HasKey("level"));
        EXPECT_EQ(s->GetFloat("level", -1.0f), -1.0f);
        EXPECT_EQ(s->GetString("level", "none"), "none");
        EXPECT_EQ(s->GetInt("name", -1), -1);
        EXPECT_EQ(s->GetInt("speed", -1), -1);
        EXPECT_EQ(s->GetInt("changed", -1), -1);
        EXPECT_EQ(s->GetString("changed", ""), "now a text");
    }
}

TEST_F(KeyValueStoreTest, KeysAndValuesThatLookLikeSqlAreStoredVerbatim) {
    // Quotes, a parameter name, wildcards and the empty string each serve as a key and, with "!"
    // added, as its value. Text spliced into a statement would break on several of these.
    const std::string texts[] = {
        "'; DROP TABLE settings; --", "x' OR '1'='1", "a\"b", "?1", "%_*", "", ")",
    };
    {
        auto store = KeyValueStore::Open(File());
        for (const std::string& text : texts) store->SetString(text, text + "!");
        ASSERT_TRUE(store->Save());
        store->DeleteKey("x");  // must not match "x' OR '1'='1"
        ASSERT_TRUE(store->Save());
    }
    auto store = KeyValueStore::Open(File());
    EXPECT_TRUE(MovedAside().empty());
    for (const std::string& text : texts) {
        EXPECT_EQ(store->GetString(text, "missing"), text + "!") << "key " << text;
    }
}

TEST_F(KeyValueStoreTest, AnUnusableFileIsMovedAsideUnchangedAndAFreshStoreStarts) {
    std::filesystem::create_directories(File().parent_path());
    struct Row {
        const char* what;
        std::function<void()> make;
        // SQLite itself plays back or drops the journal of a file that starts like a
        // database, so only the plainly foreign file keeps one to move aside.
        bool withJournal = false;
    };
    // Each row makes a file that Open must refuse in a different way: not a database, too short
    // for a header, a valid database with the wrong table or columns, and one cut in half.
    const Row rows[] = {
        {"random bytes", [&] { WriteFile(File(), std::string(3000, '\x5a') + "garbage"); }, true},
        {"a few bytes", [&] { WriteFile(File(), "SQLite"); }, true},
        {"a database of something else",
         [&] { ExecSql(File(), "CREATE TABLE scores (id INTEGER, points REAL)"); }},
        {"a settings table with other columns",
         [&] { ExecSql(File(), "CREATE TABLE settings (key TEXT PRIMARY KEY, value)"); }},
        {"a header that points past the end of the file",
         [&] {
             auto store = KeyValueStore::Open(File());
             // 2000 values of 200 bytes come to 400,000 bytes, so the file spans many pages.
             // Cutting it in half leaves the header intact but takes away pages that it counts.
             for (int i = 0; i < 2000; ++i) {
                 store->SetString("key" + std::to_string(i), std::string(200, 'v'));
             }
             ASSERT_TRUE(store->Save());
             // The store is closed first, so the bytes read next are those of a finished file that
             // no connection has open.
             store.reset();
             std::string bytes = ReadFile(File());
             WriteFile(File(), bytes.substr(0, bytes.size() / 2));
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Rows share one fixture, so the folder is emptied each time; otherwise files moved aside
        // in earlier rows would be counted again.
        std::filesystem::remove_all(File().parent_path());
        std::filesystem::create_directories(File().parent_path());
        row.make();
        if (row.withJournal) WriteFile(File().string() + "-journal", "journal bytes");
        const std::string original = ReadFile(File());
        m_Errors.clear();

        auto store = KeyValueStore::Open(File());
        ASSERT_TRUE(store->IsPersistent());
        // The truncated row did store key1, so this shows that the new store starts empty and does
        // not pick up leftovers.
        EXPECT_FALSE(store->HasKey("key1"));

        std::vector<std::filesystem::path> aside = MovedAside();
        // The journal has to move along with its file, under the matching name. Left behind, it
        // would sit beside the new database as if it belonged to it.
        ASSERT_EQ(aside.size(), row.withJournal ? 2u : 1u);
        EXPECT_EQ(ReadFile(aside[0]), original);
        if (row.withJournal) {
            EXPECT_EQ(aside[1], aside[0].string() + "-journal");
            EXPECT_EQ(ReadFile(aside[1]), "journal bytes");
        }
        // One message per incident, and it must name both the original path and the new one, so
        // that a user can find the old data.
        ASSERT_EQ(m_Errors.size(), 1u);
        EXPECT_NE(m_Errors[0].find(File().string()), std::string::npos) << m_Errors[0];
        EXPECT_NE(m_Errors[0].find(aside[0].string()), std::string::npos) << m_Errors[0];

        // The replacement has to be a working file: it takes a save, reopens with the value and is
        // not moved aside in turn.
        store->SetInt("fresh", 1);
        ASSERT_TRUE(store->Save());
        store.reset();
        EXPECT_EQ(KeyValueStore::Open(File())->GetInt("fresh", 0), 1);
        EXPECT_EQ(MovedAside().size(), aside.size());
    }
}

TEST_F(KeyValueStoreTest, ASecondCorruptFileDoesNotOverwriteTheFirstOneMovedAside) {
    std::filesystem::create_directories(File().parent_path());
    WriteFile(File(), std::string(600, 'a'));
    // The returned store is a temporary and closes at once, so the next WriteFile replaces a file
    // that is not open. Both opens follow closely, so a name taken from a clock alone could come
    // out the same twice.
    KeyValueStore::Open(File());
    WriteFile(File(), std::string(600, 'b'));
    KeyValueStore::Open(File());

    std::vector<std::filesystem::path> aside = MovedAside();
    ASSERT_EQ(aside.size(), 2u);
    // One copy is all 'a' and the other all 'b'; different contents show that both were kept.
    EXPECT_NE(ReadFile(aside[0]), ReadFile(aside[1]));
}

TEST_F(KeyValueStoreTest, AFileInALockedStateIsLeftInPlaceAndTheStoreRunsInMemory) {
    {
        auto store = KeyValueStore::Open(File());
        store->SetInt("coins", 7);
        ASSERT_TRUE(store->Save());
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    // The exclusive transaction keeps the store out although the file is sound. That is a passing
    // state, so Open must not treat it as corruption and move the file.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    auto store = KeyValueStore::Open(File());
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_TRUE(MovedAside().empty());
    store->SetInt("coins", 8);
    EXPECT_EQ(store->GetInt("coins", 0), 8);
    // The store still answers from memory, but Save reports failure because nothing reaches the
    // file.
    EXPECT_FALSE(store->Save());

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // With the lock gone the file still holds 7; the 8 lived only in the memory store.
    EXPECT_EQ(KeyValueStore::Open(File())->GetInt("coins", 0), 7);
}

TEST_F(KeyValueStoreTest, AFailedSaveLogsTheFileAndKeepsThePendingWritesForTheNextTry) {
    auto store = KeyValueStore::Open(File());
    store->SetInt("coins", 1);
    ASSERT_TRUE(store->Save());

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    // The pending state is now "empty everything, then set gems". The failed Save must keep both
    // parts: losing the first would bring coins back, losing the second would drop gems.
    store->SetInt("coins", 2);
    store->DeleteAll();
    store->SetInt("gems", 3);
    EXPECT_FALSE(store->Save());
    ASSERT_EQ(m_Errors.size(), 1u);
    EXPECT_NE(m_Errors[0].find(File().string()), std::string::npos) << m_Errors[0];
    EXPECT_NE(m_Errors[0].find("locked"), std::string::npos) << m_Errors[0];
    EXPECT_TRUE(store->HasPendingChanges());
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // No setter is called again before this retry, so what it writes can only be the changes kept
    // from the failed attempt.
    EXPECT_TRUE(store->Save());
    auto reopened = KeyValueStore::Open(File());
    EXPECT_FALSE(reopened->HasKey("coins"));
    EXPECT_EQ(reopened->GetInt("gems", 0), 3);
}

TEST_F(KeyValueStoreTest, AFolderThatCannotBeMadeFallsBackToMemoryAndSaveSaysSo) {
    // A plain file named prefs takes the place of the folder that Open has to create, so creating
    // it fails.
    WriteFile(m_Dir / "prefs", "a file where the folder should be");
    auto store = KeyValueStore::Open(File());
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->IsPersistent());
    ASSERT_EQ(m_Errors.size(), 1u);
    EXPECT_NE(m_Errors[0].find(File().string()), std::string::npos) << m_Errors[0];

    store->SetString("name", "Ann");
    EXPECT_EQ(store->GetString("name", ""), "Ann");
    EXPECT_FALSE(store->Save());
    EXPECT_TRUE(store->HasPendingChanges());
    // The failed Open logged the first error and the failed Save the second. The in-memory store
    // below must leave the count at 2.
    EXPECT_EQ(m_Errors.size(), 2u);

    // A store meant to be in memory accepts Save() without complaint.
    auto memory = KeyValueStore::CreateInMemory();
    memory->SetInt("x", 1);
    EXPECT_TRUE(memory->Save());
    EXPECT_EQ(memory->GetInt("x", 0), 1);
    EXPECT_EQ(m_Errors.size(), 2u);
}

TEST_F(KeyValueStoreTest, AFolderAtTheFilePathIsLeftAloneAndTheStoreRunsInMemory) {
    // Gives the folder some content, so that removing, replacing or moving it would show in the
    // checks below.
    std::filesystem::create_directories(File() / "inside");
    auto store = KeyValueStore::Open(File());
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_TRUE(std::filesystem::is_directory(File() / "inside"));
    EXPECT_TRUE(MovedAside().empty());
    ASSERT_EQ(m_Errors.size(), 1u);
    EXPECT_NE(m_Errors[0].find(File().string()), std::string::npos) << m_Errors[0];
}

// The child rewrites all keys with one value per Save() until it is killed.
[[noreturn]] void WriteBatchesUntilKilled(const std::filesystem::path& file, int readyFd) {
    // Runs in the forked child and leaves only through _exit, which skips the exit handlers and
    // stream flushing inherited from the test process. The codes 3, 4 and 5 tell the parent which
    // step failed.
    auto store = KeyValueStore::Open(file);
    if (!store->IsPersistent()) ::_exit(3);
    // Carries on from the value the last round left, so numbers only grow from round to round. An
    // empty file gives -1, which makes the first batch 0.
    std::int32_t value = store->GetInt("k0", -1);
    bool told = false;
    for (;;) {
        ++value;
        // All 50 keys get the same number, so a batch saved in part would show as keys that
        // disagree.
        for (int k = 0; k < 50; ++k) store->SetInt(NumberedKey("k", k), value);
        if (!store->Save()) ::_exit(4);
        // One byte after the first finished save tells the parent that the file now holds a whole
        // batch.
        if (!told) {
            char byte = 1;
            if (::write(readyFd, &byte, 1) != 1) ::_exit(5);
            told = true;
        }
    }
}

TEST_F(KeyValueStoreTest, AProcessKilledWhileSavingLeavesTheLastWholeBatch) {
    // A fixed seed repeats the same delays on each run, though where the kill lands still depends
    // on scheduling.
    std::mt19937 random(20240601);
    std::int32_t previous = -1;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            // Does not return, so the child never runs the parent's half of the loop.
            WriteBatchesUntilKilled(File(), ready[1]);
        }
        ::close(ready[1]);
        // Most rounds wait for a first completed save so the kill lands among saves; the
        // others may kill the child while it opens or creates the file.
        if (round % 3 != 0) {
            // The parent has closed its own write end, so if the child dies early this read
            // returns 0 instead of blocking forever. Rounds 0, 3, 6 and so on skip the wait.
            char byte = 0;
            ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the writer died before saving";
        }
        // Waits 0 to 4999 microseconds, so the kills spread over different moments of a save.
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 5000));
        ::kill(child, SIGKILL);
        int status = 0;
        // Also makes sure that the child is gone, and its file locks with it, before the store is
        // opened below.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::close(ready[0]);
        // A child that left by itself was not interrupted, and the round would prove nothing.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped by itself, exit code " << WEXITSTATUS(status);

        // SQLite rolls back a half-finished transaction when the file is next read, so Open must
        // find a usable file and neither move it aside nor log an error.
        auto store = KeyValueStore::Open(File());
        ASSERT_TRUE(store->IsPersistent());
        EXPECT_TRUE(MovedAside().empty());
        EXPECT_TRUE(m_Errors.empty()) << m_Errors.front();
        std::int32_t value = store->GetInt("k0", -1);
        std::string mixed;
        // Compares each key with k0 and lists those that differ: with k0 at 12 and k30 at 11 the
        // text becomes " k30=11".
        for (int k = 0; k < 50; ++k) {
            std::int32_t other = store->GetInt(NumberedKey("k", k), -1);
            if (other != value) mixed += " k" + std::to_string(k) + "=" + std::to_string(other);
        }
        EXPECT_TRUE(mixed.empty()) << "k0=" << value << " but" << mixed;
        // A value may repeat when the child was killed before finishing a save, but a smaller one
        // would mean that a completed save was lost.
        EXPECT_GE(value, previous);
        previous = value;
    }
    // previous starts at -1 and the first batch writes 0, so this fails if the file stayed empty
    // through all 20 rounds.
    EXPECT_GE(previous, 0) << "no round completed a save";
}

}  // namespace
}  // namespace engine
