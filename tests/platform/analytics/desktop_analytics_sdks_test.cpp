/*
 * Drives the desktop Facebook, Firebase and Adjust SDK classes and reads back the JSON lines they
 * write, one file per SDK under an "analytics" folder. The wall clock in the config only supplies
 * the time stamp of a line, while start-up follows the seconds handed to Pump. With a start delay
 * of zero the tests need no Pump at all; with a longer one, the callbacks and an early Adjust
 * event are held back until a Pump reaches the start time.
 */
#include "platform/analytics/desktop_analytics_sdks.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/json_lines.h"
#include "support/run_binary.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using engine::json::Json;

// A file that does not exist reads as an empty string, since a stream that failed to open yields
// no characters. Binary mode keeps the line endings as they are on disk.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class DesktopAnalyticsSdksTest : public ::testing::Test {
protected:
    DesktopAnalyticsConfig Config(double startSeconds) const {
        DesktopAnalyticsConfig config;
        config.folder = dir.path() / "analytics";
        config.startSeconds = startSeconds;
        // A constant clock makes the time stamp predictable to the millisecond, so tests can
        // compare full text: 15:04:05 plus 123 ms gives "15:04:05.123Z".
        config.wallClock = [] {
            using namespace std::chrono;
            return sys_days{year{2026} / 12 / 24} + hours{15} + minutes{4} + seconds{5} +
                   milliseconds{123};
        };
        return config;
    }
    std::string Text(const char* sdk) const { return ReadAll(dir.path() / "analytics" / sdk); }
    std::vector<Json> Lines(const char* sdk) const {
        return linkfall::testing::JsonObjectLines(Text(sdk));
    }

    linkfall::testing::TempDir dir;
};

TEST_F(DesktopAnalyticsSdksTest, EveryCallIsOneLineWithItsNameValueAndTypedParameters) {
    DesktopFacebookSdk facebook(Config(0.0));
    DesktopFirebaseSdk firebase(Config(0.0));
    DesktopAdjustSdk adjust(Config(0.0));

    facebook.Init(nullptr);
    facebook.ActivateApp();
    // The four parameters cover a whole number, a real number, a text and a bool, which must reach
    // the file as the matching JSON types.
    facebook.LogAppEvent(
        "game_over", 1.0,
        {{"level", 3LL}, {"ratio", 0.5}, {"mode", std::string("draw")}, {"isWin", false}});
    facebook.LogPurchase(0.25, "USD");
    firebase.CheckAndFixDependencies(nullptr);
    // The value parameter is expected twice in the line: as the top-level "value" 7.0 and again
    // inside "params", next to the currency.
    firebase.LogEvent("play_level", {{IFirebaseSdk::kParameterValue, 7.0},
                                     {IFirebaseSdk::kParameterCurrency, std::string("USD")},
                                     {"count", 2LL}});
    firebase.SetUserProperty("Level", "7");
    adjust.Start(AdjustConfig{});
    adjust.TrackEvent({"tok123", 0.02, "USD"});
    // With no amount and an empty currency, the line has to carry a null value and an empty params
    // object instead of an empty currency text.
    adjust.TrackEvent({"tok456", std::nullopt, ""});

    // The exact text of one line, as the report tool reads it.
    EXPECT_EQ(Text("facebook.jsonl").substr(0, Text("facebook.jsonl").find('\n')),
              R"({"time":"2026-12-24T15:04:05.123Z","sdk":"facebook","call":"Init",)"
              R"("name":null,"value":null,"params":{}})");

    struct Row {
        const char* file;
        std::size_t index;
        const char* call;
        Json name;
        Json value;
        Json params;
    };
    const Row rows[] = {
        {"facebook.jsonl", 1, "ActivateApp", nullptr, nullptr, Json::object()},
        {"facebook.jsonl",
         2,
         "LogAppEvent",
         "game_over",
         1.0,
         {{"level", 3}, {"ratio", 0.5}, {"mode", "draw"}, {"isWin", false}}},
        {"facebook.jsonl", 3, "LogPurchase", nullptr, 0.25, {{"currency", "USD"}}},
        {"firebase.jsonl", 0, "CheckAndFixDependencies", nullptr, nullptr, Json::object()},
        {"firebase.jsonl",
         1,
         "LogEvent",
         "play_level",
         7.0,
         {{"value", 7.0}, {"currency", "USD"}, {"count", 2}}},
        {"firebase.jsonl", 2, "SetUserProperty", "Level", nullptr, {{"value", "7"}}},
        {"adjust.jsonl", 0, "Start", nullptr, nullptr, {{"environment", "production"}}},
        {"adjust.jsonl", 1, "TrackEvent", "tok123", 0.02, {{"currency", "USD"}}},
        {"adjust.jsonl", 2, "TrackEvent", "tok456", nullptr, Json::object()},
    };
    for (const Row& row : rows) {
        const std::vector<Json> lines = Lines(row.file);
        // Stops the test before the lookup below would read past the end of the vector when a line
        // is missing.
        ASSERT_LT(row.index, lines.size()) << row.file;
        const Json& line = lines[row.index];
        SCOPED_TRACE(line.dump());
        EXPECT_EQ(line["sdk"], std::string(row.file).substr(0, std::string(row.file).find('.')));
        EXPECT_EQ(line["call"], row.call);
        EXPECT_EQ(line["name"], row.name);
        EXPECT_EQ(line["value"], row.value);
        EXPECT_EQ(line["params"], row.params);
        EXPECT_EQ(line["time"], "2026-12-24T15:04:05.123Z");
    }
    // Whole numbers stay whole, real numbers real.
    EXPECT_TRUE(Lines("facebook.jsonl")[2]["params"]["level"].is_number_integer());
    EXPECT_TRUE(Lines("facebook.jsonl")[2]["params"]["ratio"].is_number_float());
    EXPECT_EQ(Lines("facebook.jsonl").size(), 4u);
}

TEST_F(DesktopAnalyticsSdksTest, EachComesUpOnlyOnceItsStartTimeHasPassedOnTheFrameClock) {
    DesktopFacebookSdk facebook(Config(2.0));
    DesktopFirebaseSdk firebase(Config(2.0));
    DesktopAdjustSdk adjust(Config(2.0));
    // The frame clock starts at 10.0 rather than 0, so the 2.0 seconds of delay end at 12.0. An
    // SDK that compared the raw clock with the delay would already count as started here.
    facebook.Pump(10.0);
    firebase.Pump(10.0);
    adjust.Pump(10.0);

    int facebookDone = 0;
    std::vector<std::string> statuses;
    facebook.Init([&] { ++facebookDone; });
    firebase.CheckAndFixDependencies([&](std::string status) { statuses.push_back(status); });
    adjust.Start(AdjustConfig{});
    adjust.TrackEvent({"early", std::nullopt, ""});

    for (DesktopAnalyticsSdk* sdk :
         std::vector<DesktopAnalyticsSdk*>{&facebook, &firebase, &adjust}) {
        sdk->Pump(11.99);
    }
    EXPECT_FALSE(facebook.IsInitialized());
    EXPECT_EQ(facebookDone, 0);
    EXPECT_TRUE(statuses.empty());
    EXPECT_FALSE(adjust.IsStarted());
    EXPECT_EQ(Lines("adjust.jsonl").size(), 1u) << "only the start; the event waits";

    for (DesktopAnalyticsSdk* sdk :
         std::vector<DesktopAnalyticsSdk*>{&facebook, &firebase, &adjust}) {
        sdk->Pump(12.0);
        // A second Pump after the start shows that callbacks fire once: the count stays 1 and the
        // status list keeps a single entry.
        sdk->Pump(13.0);
    }
    EXPECT_TRUE(facebook.IsInitialized());
    EXPECT_EQ(facebookDone, 1);
    EXPECT_EQ(statuses, std::vector<std::string>{"available"});
    EXPECT_TRUE(adjust.IsStarted());
    ASSERT_EQ(Lines("adjust.jsonl").size(), 2u);
    EXPECT_EQ(Lines("adjust.jsonl")[1]["name"], "early");
}

TEST_F(DesktopAnalyticsSdksTest, WithoutAFolderNothingIsWrittenAndTheCallsStillWork) {
    DesktopAnalyticsConfig config = Config(0.0);
    config.folder.clear();
    DesktopFacebookSdk facebook(config);
    bool done = false;
    // With a zero start delay the callback has to run without a Pump, even though there is no
    // folder to write to.
    facebook.Init([&] { done = true; });
    facebook.LogAppEvent("x", 1.0, {});
    EXPECT_TRUE(done);
    EXPECT_FALSE(fs::exists(dir.path() / "analytics"));
}

}  // namespace
}  // namespace platform
