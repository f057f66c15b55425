/*
 * Exercises an append-only JSON lines file with a size limit, along with the UTC time text. An
 * append that would pass the limit first moves the present file to a ".1" name, replacing the one
 * kept there. The tests write through Append and read the files back while the writer still
 * exists, so they also rely on a line being readable from disk once Append has returned.
 */
#include "platform/analytics/json_lines_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/base/log.h"
#include "support/json_lines.h"
#include "support/run_binary.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using engine::json::Json;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(JsonLinesFile, ALineThatWouldPassTheLimitStartsAFreshFileAndKeepsOneOlder) {
    linkfall::testing::TempDir dir;
    const fs::path path = dir.path() / "logs" / "sdk.jsonl";
    const Json line = {{"n", 0}, {"pad", std::string(40, 'x')}};
    // The added byte is the newline. Numbers 0 to 7 all have one digit, so every line has this
    // same length.
    const std::size_t lineBytes = line.dump().size() + 1;
    // Room for exactly three lines per file.
    JsonLinesFile file(path, 3 * lineBytes);
    for (int n = 0; n < 8; ++n) {
        Json numbered = line;
        numbered["n"] = n;
        ASSERT_TRUE(file.Append(numbered)) << n;
    }
    // Lines 0-2, then 3-5 (now ".1"), then 6-7: the oldest file is gone.
    const auto current = linkfall::testing::JsonObjectLines(ReadAll(path));
    const auto older = linkfall::testing::JsonObjectLines(ReadAll(fs::path(path) += ".1"));
    ASSERT_EQ(current.size(), 2u);
    ASSERT_EQ(older.size(), 3u);
    EXPECT_EQ(older.front()["n"], 3);
    EXPECT_EQ(current.front()["n"], 6);
    // A file may reach the limit exactly; only a line that would go beyond it causes the change.
    EXPECT_EQ(fs::file_size(fs::path(path) += ".1"), 3 * lineBytes);
    EXPECT_FALSE(fs::exists(fs::path(path) += ".2"));
}

TEST(JsonLinesFile, AFileFromAnEarlierRunIsContinuedAndCountsTowardsTheLimit) {
    linkfall::testing::TempDir dir;
    const fs::path path = dir.path() / "sdk.jsonl";
    // The temporary stream closes at the end of this statement, so the 91 bytes are on disk before
    // the JsonLinesFile is made.
    std::ofstream(path) << std::string(90, 'x') << "\n";
    JsonLinesFile file(path, 95);  // 91 bytes there, 8 more would pass it
    ASSERT_TRUE(file.Append(Json{{"a", 1}}));
    EXPECT_EQ(ReadAll(path), "{\"a\":1}\n");
    EXPECT_EQ(ReadAll(fs::path(path) += ".1"), std::string(90, 'x') + "\n");
}

TEST(JsonLinesFile, AnUnwritableFolderIsReportedOnceAndNothingBreaks) {
    linkfall::testing::TempDir dir;
    std::ofstream(dir.path() / "not-a-folder") << "x";
    std::vector<std::string> warnings;
    engine::Log::SetStderrEnabled(false);
    // The listener refers to the local `warnings`, and the log settings outlive the test, so both
    // are undone before the first ASSERT, which could leave the test early.
    const int id = engine::Log::AddListener([&warnings](engine::LogType type, std::string_view m) {
        if (type == engine::LogType::Warning) warnings.emplace_back(m);
    });
    {
        JsonLinesFile file(dir.path() / "not-a-folder" / "analytics" / "sdk.jsonl");
        for (int i = 0; i < 3; ++i) EXPECT_FALSE(file.Append(Json{{"i", i}}));
    }
    engine::Log::RemoveListener(id);
    engine::Log::SetStderrEnabled(true);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("sdk.jsonl cannot be written"), std::string::npos) << warnings[0];
}

TEST(JsonLinesFile, BrokenTextIsMendedRatherThanThrownOn) {
    linkfall::testing::TempDir dir;
    JsonLinesFile file(dir.path() / "sdk.jsonl");
    // 0xFF cannot occur in UTF-8, so it must come out as U+FFFD, the three bytes EF BF BD, with
    // the text around it kept.
    EXPECT_TRUE(file.Append(Json{{"name", std::string("bad \xff byte")}}));
    const auto lines = linkfall::testing::JsonObjectLines(ReadAll(dir.path() / "sdk.jsonl"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["name"], "bad \xEF\xBF\xBD byte");
}

TEST(UtcTimeText, MillisecondsAndTheZoneLetter) {
    using namespace std::chrono;
    const auto when =
        sys_days{year{2026} / 12 / 24} + hours{15} + minutes{4} + seconds{5} + milliseconds{123};
    EXPECT_EQ(UtcTimeText(when), "2026-12-24T15:04:05.123Z");
    EXPECT_EQ(UtcTimeText(sys_days{year{2027} / 1 / 1}), "2027-01-01T00:00:00.000Z");
}

}  // namespace
}  // namespace platform
