/*
 * Tests the event table import from end to end: RunImportEvents is called in this process and
 * fetches its sheet from a local HTTPS server. The fixture builds a content folder with an old
 * table and points the import at the server through a made-up environment. It also gathers log
 * messages next to the captured output and error text. Each test scripts the server's reply, runs
 * the import and checks the exit code, the table on disk and, where it matters, the request and
 * the log.
 */
#include "tools/import_event_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "content/analytics_event_config.h"
#include "engine/base/json_record.h"
#include "engine/base/json_util.h"
#include "engine/base/log.h"
#include "support/local_https_server.h"
#include "support/run_binary.h"

namespace linkfall::tools {
namespace {

namespace fs = std::filesystem;
using linkfall::testing::LocalHttpsServer;
using linkfall::testing::Reply;
using linkfall::testing::TempDir;
using namespace std::chrono_literals;

// The import sends this in the request body; the first test also searches the log and the error
// text to see that it does not show up there.
constexpr const char* kToken = "ui2Ja5HONOoAEH";
constexpr const char* kOldSheet = "https://sheets.example.com/linkfall/old-sheet";
// Serves two purposes: its adjustEventConfigUrl is the sheet address used when a run names none,
// and its exact text shows whether a failed run touched the file.
const std::string kOldTable = std::string("{\n  \"adjustEventConfigUrl\": \"") + kOldSheet +
                              "\",\n  \"listData\": [ {\"gameEvent\": \"old_event\"} ]\n}\n";

// A content folder with the shipped settings and an old table, pointed at a local server.
class ImportEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::copy_file(fs::path(LINKFALL_SOURCE_DIR) / "content" / "settings.json",
                      m_Content.path() / "settings.json");
        fs::create_directories(m_Content.path() / "game");
        std::ofstream(TableFile(), std::ios::binary) << kOldTable;
        // The server is a fixture member, so it is already listening and its port and CA file are
        // known here.
        m_Env = {{"LINKFALL_SHEET_EXPORT_HOST", "127.0.0.1"},
                 {"LINKFALL_SHEET_EXPORT_PORT", std::to_string(m_Server.Port())},
                 {"LINKFALL_SHEET_EXPORT_TOKEN", kToken},
                 {"LINKFALL_SHEET_EXPORT_CA_FILE", m_Server.CaFile().string()}};
        // The listener captures the fixture, so TearDown has to remove it before the fixture is
        // destroyed. The lock allows messages to come from another thread.
        m_Listener = engine::Log::AddListener([this](engine::LogType, std::string_view message) {
            std::lock_guard<std::mutex> lock(m_LogMutex);
            m_Log += std::string(message) + "\n";
        });
        engine::Log::SetStderrEnabled(false);
    }
    void TearDown() override {
        // The log is shared by the whole test program, so both changes made in SetUp are undone
        // for the tests that follow.
        engine::Log::RemoveListener(m_Listener);
        engine::Log::SetStderrEnabled(true);
    }

    fs::path TableFile() const { return m_Content.path() / "game" / "analytics_events.json"; }

    // Returns the import's exit code. The output and error text start empty on each run, but the
    // log keeps growing over a test, so a test with several runs must remember where its part
    // begins.
    int Run(std::vector<std::string> extra = {}) {
        std::vector<std::string> args = {"--content", m_Content.path().string(), "--verbose"};
        args.insert(args.end(), extra.begin(), extra.end());
        ImportEventsSetup setup;
        // Reads the test's map in place of the real environment and gives null for an unset name,
        // as getenv does. The pointers stay valid as long as `m_Env` is not changed.
        setup.env = [this](const char* name) -> const char* {
            const auto it = m_Env.find(name);
            return it == m_Env.end() ? nullptr : it->second.c_str();
        };
        // Both limits are well below the 5 s delay of the timeout case, which therefore fails
        // after about one second.
        setup.connectTimeout = 1000ms;
        setup.totalTimeout = 1000ms;
        m_Out.str("");
        m_Err.str("");
        return RunImportEvents(args, m_Out, m_Err, setup);
    }

    std::string Log() {
        std::lock_guard<std::mutex> lock(m_LogMutex);
        return m_Log;
    }

    TempDir m_Content;
    LocalHttpsServer m_Server;
    std::map<std::string, std::string> m_Env;
    std::ostringstream m_Out;
    std::ostringstream m_Err;
    std::mutex m_LogMutex;
    std::string m_Log;
    int m_Listener = 0;
};

TEST_F(ImportEventsTest, AGoodSheetReplacesTheTable) {
    // Columns in another order than usual, a column the import does not read (holding the
    // token, which must not reach the log), a short row and a row without an event name.
    m_Server.Serve("/sheet",
                   Reply::Answer(200, std::string(R"([
        ["Event", "Adjust iOS", "Note", "Adjust Android", "Firebase Android",
         "Adjust in app revenue Android", "Firebase iOS", "Adjust in app revenue iOS"],
        [" rev_all_ad ", "iosrev", ")") + kToken +
                                          R"(", " andrev ", "TRUE", "TRUE", "TRUE", "true"],
        ["play_level_5", "", "", "tok5"],
        ["", "x", "", "y"]
    ])"));

    ASSERT_EQ(Run(), 0) << m_Err.str();

    AdjustAnalyticEventConfig table;
    std::string error;
    ASSERT_TRUE(engine::json::LoadRecordFile(TableFile(), table, &error)) << error;
    EXPECT_EQ(table.adjustEventConfigUrl, kOldSheet);
    // Four rows were served: the header and the row without an event name give no entry, which
    // leaves two.
    ASSERT_EQ(table.listData.size(), 2u);
    const Param& rev = table.listData[0];
    // The cell was " rev_all_ad ", so this also checks that surrounding blanks are removed;
    // "andrev" below does the same for an id.
    EXPECT_EQ(rev.gameEvent, "rev_all_ad");
    EXPECT_EQ(rev.android.adjustEventId, "andrev");
    EXPECT_TRUE(rev.android.isPushEventFirebase);
    EXPECT_TRUE(rev.android.isAdjustRev);
    EXPECT_EQ(rev.iOS.adjustEventId, "iosrev");
    EXPECT_TRUE(rev.iOS.isPushEventFirebase);
    EXPECT_FALSE(rev.iOS.isAdjustRev);  // only "TRUE" exactly counts
    EXPECT_EQ(table.listData[1].gameEvent, "play_level_5");
    // The short row's fourth cell falls under "Adjust Android", the fourth header. Its missing
    // cells must not make the import fail.
    EXPECT_EQ(table.listData[1].android.adjustEventId, "tok5");
    EXPECT_EQ(table.listData[1].iOS.adjustEventId, "");

    const auto requests = m_Server.Requests();
    // Stops the test here if the count is wrong, since the lines below index the first request.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/sheet");
    EXPECT_EQ(requests[0].Header("Content-Type"), "application/json");
    const auto body = engine::json::Parse(requests[0].body, nullptr);
    ASSERT_TRUE(body.has_value()) << requests[0].body;
    // The run was given no sheet address, so the one expected here comes from the old table.
    EXPECT_EQ(*body, engine::json::Json::parse(std::string(R"({"token":")") + kToken +
                                               R"(","sheetUrl":")" + kOldSheet +
                                               R"(","format":"jsonarray"})"));

    // Proves that the downloaded data was logged at all; otherwise the token's absence, checked
    // next, would mean little. The token was in the "Note" cell of the reply as well as in the
    // request.
    EXPECT_NE(Log().find("Data downloaded:\n"), std::string::npos);
    EXPECT_EQ(Log().find(kToken), std::string::npos);
    EXPECT_EQ(m_Err.str().find(kToken), std::string::npos);
    // Other users must be able to read the new table, whatever permissions the file had while it
    // was being written.
    EXPECT_NE(fs::status(TableFile()).permissions() & fs::perms::others_read, fs::perms::none);
    for (const auto& entry : fs::directory_iterator(m_Content.path() / "game")) {
        EXPECT_EQ(entry.path().filename(), "analytics_events.json");  // no temporary left
    }
}

// The address on the command line must win over the one in the old table, both in the request and
// in the table written afterwards.
TEST_F(ImportEventsTest, TheSheetAddressCanBeGivenAndIsKeptInTheTable) {
    m_Server.Serve("/sheet", Reply::Answer(200, R"([["Event","Adjust Android"],["a","t"]])"));
    const std::string sheet = "https://sheets.example.com/linkfall/new-sheet";

    ASSERT_EQ(Run({"--sheet-url", sheet}), 0) << m_Err.str();

    AdjustAnalyticEventConfig table;
    std::string error;
    ASSERT_TRUE(engine::json::LoadRecordFile(TableFile(), table, &error)) << error;
    EXPECT_EQ(table.adjustEventConfigUrl, sheet);
    // at(0) throws when no request arrived, which fails the test instead of reading past the end.
    const auto body = engine::json::Parse(m_Server.Requests().at(0).body, nullptr);
    ASSERT_TRUE(body.has_value());
    EXPECT_EQ((*body)["sheetUrl"], sheet);
}

TEST_F(ImportEventsTest, EveryFailureKeepsTheOldTableByteForByte) {
    struct Case {
        const char* name;
        Reply reply;
        const char* message;  ///< part of what the program says
        bool downloadError;   ///< logs "Download Error" and the address
    };
    // The first six replies arrive intact and fail on their content, the last three fail in the
    // download. Rows and cells are counted from zero with the header as row 0: the 5 in ["a", 5]
    // is "cell 1" and the empty third row is "row 2". The 500 reply carries a valid array, so only
    // its status can be the cause.
    const Case cases[] = {
        {"not JSON", Reply::Answer(200, "[[\"Event\", "), "not JSON", false},
        {"not an array", Reply::Answer(200, R"({"rows":[]})"), "not an array", false},
        {"a cell that is no text", Reply::Answer(200, R"([["Event"],["a", 5]])"), "cell 1", false},
        {"no rows", Reply::Answer(200, "[]"), "no rows", false},
        {"only a header", Reply::Answer(200, R"([["Event","Adjust Android"]])"), "no events",
         false},
        {"a row without any cell", Reply::Answer(200, R"([["Event"],["a"],[]])"), "row 2", false},
        {"timeout", Reply::Slow(5s, 200, "[]"), "timed out", true},
        {"connection reset", Reply::ResetConnection(), "network error", true},
        {"HTTP error", Reply::Answer(500, "[]"), "HTTP status 500", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A queued reply is used once and nothing is served for the path, so a second request
        // within the same run would get a 404.
        m_Server.Queue(c.reply);
        // The log still holds the earlier cases' messages; only what follows this point belongs to
        // the current one.
        const std::size_t logStart = Log().size();

        EXPECT_EQ(Run(), 1);

        EXPECT_EQ(linkfall::testing::ReadFileText(TableFile()), kOldTable);
        EXPECT_NE(m_Err.str().find(c.message), std::string::npos) << m_Err.str();
        const std::string log = Log().substr(logStart);
        // Checks both directions: download failures must log the line, and content failures must
        // not.
        EXPECT_EQ(log.find("Download Error\n") != std::string::npos, c.downloadError) << log;
        if (c.downloadError) {
            EXPECT_NE(log.find("Downloading: " + m_Server.Url("/sheet")), std::string::npos);
        }
    }
}

TEST_F(ImportEventsTest, WithoutASheetAddressNothingIsAsked) {
    // Removing the table takes away the stored sheet address, and the run below gives none on the
    // command line.
    fs::remove(TableFile());
    EXPECT_EQ(Run(), 1);
    EXPECT_NE(m_Err.str().find("--sheet-url"), std::string::npos);
    // The import must give up before it contacts the server, and it must not leave a new table
    // behind.
    EXPECT_TRUE(m_Server.Requests().empty());
    EXPECT_FALSE(fs::exists(TableFile()));
    // An unknown option has its own exit code, 2, apart from the 1 of a failed import.
    EXPECT_EQ(Run({"--bogus"}), 2);
}

}  // namespace
}  // namespace linkfall::tools
