/*
 * Checks that event counters live in the key-value store and not in the module. Tests plant raw
 * values in an in-memory store under the `EventCount.` prefix, then count through the module to
 * see that it picks up outside changes, sets unusable values aside and stops at the top of the int
 * range.
 */
#include "services/analytics/event_count_module.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/storage/key_value_store.h"
#include "frame/json_service.h"
#include "frame/prefs_module.h"
#include "services/services_fakes.h"

namespace linkfall {
namespace {

class EventCountModuleTest : public ::testing::Test {
protected:
    EventCountModuleTest()
        : store(engine::KeyValueStore::CreateInMemory()),
          plain(*store, json),
          counts([this]() -> IDataService& { return plain; }) {}

    // Declaration order matters: members are built from top to bottom, and `plain` is constructed
    // from both `json` and the store, so those two must come first.
    JsonDotNetModule json;
    std::unique_ptr<engine::KeyValueStore> store;
    PrefsModule plain;
    EventCountModule counts;
};

TEST_F(EventCountModuleTest, CountsLiveInTheStoreSoAnotherWriterIsNeverOverlooked) {
    EXPECT_EQ(counts.IncreaseCount("play_level"), 1);
    EXPECT_EQ(store->GetInt("EventCount.play_level"), 1);
    // Someone else (an older run, a reset) changes the stored value: the next push sees it.
    store->SetInt("EventCount.play_level", 41);
    // A count remembered from the first push would give 2 here; 42 shows that the stored 41 was
    // read again.
    EXPECT_EQ(counts.IncreaseCount("play_level"), 42);
    EXPECT_EQ(counts.GetCount("play_level"), 42);
    EXPECT_EQ(counts.GetCount("win_level"), 0);
    counts.ResetCount("play_level");
    EXPECT_EQ(counts.IncreaseCount("play_level"), 1);
}

TEST_F(EventCountModuleTest, AStoredValueThatIsNoCountIsKeptAsideAndCountingStartsAgain) {
    struct Row {
        const char* name;
        std::function<void()> store;
        const char* kept;
    };
    const std::vector<Row> rows = {
        {"negative", [&] { store->SetInt("EventCount.e", -7); }, "-7"},
        {"text", [&] { store->SetString("EventCount.e", "lots"); }, "lots"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Also removes the copy kept by the previous row, so each row finds only its own.
        store->DeleteAll();
        row.store();
        testing::LogLines log;
        EXPECT_EQ(counts.IncreaseCount("e"), 1);
        EXPECT_TRUE(log.Mentions("Stored event counter 'EventCount.e'"));
        bool found = false;
        // The kept key names the counter's key and holds the value as it was stored.
        for (const auto& line : log.lines) {
            const auto at = line.text.find("kept under '");
            if (at == std::string::npos) continue;
            // 12 is the length of the searched text, so the key starts right after the opening
            // quote and runs up to the closing one.
            const std::string key =
                line.text.substr(at + 12, line.text.find('\'', at + 12) - at - 12);
            EXPECT_TRUE(key.starts_with("EventCount.e.kept-")) << key;
            EXPECT_EQ(store->GetString(key, ""), row.kept);
            found = true;
        }
        EXPECT_TRUE(found);
    }
}

// Adding one to INT_MAX would overflow a signed int, so the count stays at the limit.
TEST_F(EventCountModuleTest, ACountStopsAtTheLargestInt) {
    store->SetInt("EventCount.e", INT_MAX);
    EXPECT_EQ(counts.IncreaseCount("e"), INT_MAX);
}

}  // namespace
}  // namespace linkfall
