/*
 * Checks how the time module asks a server for the time and what it reports when that fails, using
 * a fake clock, a fake HTTP client and a settable running time. A request starts from
 * RequestTimeNow, or from Update once RequestTimeAuto is set, and ends with an answer or with the
 * watchdog that Update checks. `clock` supplies calendar time, while `realtime` drives the delay
 * and the watchdog. The callback's bool and IsHaveTimeNow are separate results: the first may be
 * true without any time from the server.
 */
#include "services/time/time_server_module.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>
#include <vector>

#include "engine/base/main_thread_dispatcher.h"
#include "platform/net/http_get.h"
#include "services/fake_http_get.h"
#include "services/services_fakes.h"

namespace linkfall {
namespace {

using testing::FakeWallClock;
using testing::LogLines;
using testing::Utc;

using FakeHttp = testing::FakeHttpGet;

// The fields are status, body and error text. 1777888999 is 10:03:19 UTC on 4 May 2026, 3 minutes
// 19 seconds after the clock set in SetUp, so server time and device time can be told apart.
const platform::HttpAnswer kGoodAnswer{200, R"({"unixtime":"1777888999"})", ""};

class TimeServerModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::MainThreadDispatcher::Instance().Reset();
        // Started on the test's thread, so answers given from that thread act at once and those
        // from others are queued.
        engine::MainThreadDispatcher::Instance().Start();
        clock.now = Utc(2026, 5, 4, 10, 0, 0);
    }
    void TearDown() override { engine::MainThreadDispatcher::Instance().Reset(); }

    TimeServerModule Make(platform::IHttpGet* http) {
        // The lambda reads `realtime` through the fixture, so a test moves time by assigning the
        // member after the module is built.
        return TimeServerModule(
            clock, [this] { return realtime; }, http);
    }
    // Appends instead of overwriting, so the size of `answers` also shows how often callbacks ran.
    std::function<void(bool)> Record() {
        return [this](bool result) { answers.push_back(result); };
    }

    FakeWallClock clock;
    double realtime = 0.0;
    std::vector<bool> answers;
};

// No check type is set, so this is the behaviour of a new module. The callback gets true although
// no server time is held.
TEST_F(TimeServerModuleTest, OfflineAnswersSuccessAtOnceWithTheDeviceClock) {
    FakeHttp http;
    TimeServerModule server = Make(&http);
    server.RequestTimeNow(Record());
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_TRUE(http.urls.empty()) << "offline never goes to the network";
    EXPECT_FALSE(server.IsHaveTimeNow());
    EXPECT_EQ(server.GetTimeNowToLocal(), clock.now);
    EXPECT_EQ(server.GetTimeNow(), clock.now);
}

TEST_F(TimeServerModuleTest, AutomaticRequestsStartAtTheNextUpdateThenEveryDelayFromTheLastStart) {
    TimeServerModule server = Make(nullptr);
    server.RequestTimeAuto(60.0f, Record());
    EXPECT_TRUE(answers.empty()) << "nothing before the next frame";
    // The first request starts at real time 0, which must still count as a request made.
    const std::vector<std::pair<double, std::size_t>> frames = {
        {0.0, 1}, {0.1, 1}, {59.9, 1}, {60.0, 2}, {119.0, 2}, {120.0, 3}, {300.0, 4}, {301.0, 4}};
    // With a delay of 60, starts are due at 0, 60 and 120. The jump to 300 makes one request, not
    // one for each of 180, 240 and 300, and the next is counted from 300, so 301 adds none.
    for (const auto& [time, expected] : frames) {
        realtime = time;
        server.Update();
        EXPECT_EQ(answers.size(), expected) << "at " << time << " s";
    }
}

TEST_F(TimeServerModuleTest, WithoutAnHttpClientAnOnlineRequestIsANetworkError) {
    struct Row {
        TimeCheckType type;
        bool answer;
    };
    // The same failure is reported by mode: Mix turns it into true, AllOnline passes it on as
    // false.
    for (const Row& row : {Row{TimeCheckType::Mix, true}, Row{TimeCheckType::AllOnline, false}}) {
        LogLines log;
        answers.clear();
        // With null the module looks for a client installed in the platform; there is none either,
        // so the request fails inside the call and leaves nothing running.
        TimeServerModule server = Make(nullptr);
        server.SetCheckType(row.type);
        server.RequestTimeNow(Record());
        EXPECT_EQ(answers, std::vector<bool>{row.answer}) << static_cast<int>(row.type);
        EXPECT_TRUE(log.Mentions("Error get time server: no HTTP client"));
        EXPECT_FALSE(server.IsRequesting());
    }
}

TEST_F(TimeServerModuleTest, ServerAnswersAreReadStrictly) {
    struct Row {
        const char* name;
        platform::HttpAnswer answer;
        std::optional<bool> result;  // null: no answer at all
        const char* logged;
    };
    // The accepted range is tested just outside its ends: 946684799 is one second before the year
    // 2000, and 7258118401 is one second after 2200 begins. The twenty nines exceed the largest
    // signed 64-bit value, about 9.2e18, and must fail rather than wrap.
    const std::vector<Row> rows = {
        {"unixtime as text", {200, R"({"unixtime":"1777888999"})", ""}, true, "Time Server now:"},
        {"unixtime as a number", {200, R"({"unixtime":1777888999})", ""}, true, ""},
        {"not digits", {200, R"({"unixtime":"17x"})", ""}, false, "error to long"},
        {"empty text", {200, R"({"unixtime":""})", ""}, false, "error to long"},
        {"a fraction", {200, R"({"unixtime":"1777888999.5"})", ""}, false, "error to long"},
        {"beyond 64 bits",
         {200, R"({"unixtime":"99999999999999999999"})", ""},
         false,
         "error to long"},
        {"before 2000", {200, R"({"unixtime":"946684799"})", ""}, false, "error to long"},
        {"after 2200", {200, R"({"unixtime":"7258118401"})", ""}, false, "error to long"},
        {"zero", {200, R"({"unixtime":0})", ""}, false, "error to long"},
        {"not JSON", {200, "<html>busy</html>", ""}, false, "not a JSON object"},
        {"HTTP error", {503, "", ""}, false, "Error get time server: HTTP status 503"},
        {"network error", {0, "", "timed out"}, false, "Error get time server: timed out"},
        {"no unixtime", {200, R"({"datetime":"now"})", ""}, std::nullopt, "no unixtime"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        LogLines log;
        FakeHttp http;
        answers.clear();
        TimeServerModule server = Make(&http);
        server.SetServerURL("https://time.example/api");
        server.SetCheckType(TimeCheckType::AllOnline);
        server.RequestTimeNow(Record());
        // This stops the row if nothing was sent, as there would be no request to answer.
        ASSERT_EQ(http.urls, std::vector<std::string>{"https://time.example/api"});
        http.Answer(row.answer);
        if (row.result) {
            EXPECT_EQ(answers, std::vector<bool>{*row.result});
        } else {
            EXPECT_TRUE(answers.empty());
        }
        // A failure and a missing answer look the same here: neither leaves a server time.
        EXPECT_EQ(server.IsHaveTimeNow(), row.result.value_or(false));
        EXPECT_TRUE(log.Mentions(row.logged));
        if (row.result.value_or(false)) {
            EXPECT_EQ(server.GetTimeNow(), DateTime(std::chrono::seconds(1777888999)));
            // Both give the same instant; the device's zone matters only when it is turned into
            // wall ticks.
            EXPECT_EQ(server.GetTimeNowToLocal(), server.GetTimeNow());
        } else {
            EXPECT_EQ(server.GetTimeNow(), clock.now) << "no answer: the device clock";
        }
        // Whatever came back, the request has ended and the next one goes out.
        EXPECT_FALSE(server.IsRequesting());
        // Even the row whose callback never ran must free the module, or this request would be
        // dropped as a second one.
        server.RequestTimeNow(Record());
        EXPECT_EQ(http.urls.size(), 2u);
    }
}

TEST_F(TimeServerModuleTest, AnUnansweredRequestEndsAtTheWatchdogAndItsLateAnswerIsDropped) {
    struct Row {
        TimeCheckType type;
        bool answer;
    };
    for (const Row& row : {Row{TimeCheckType::AllOnline, false}, Row{TimeCheckType::Mix, true}}) {
        SCOPED_TRACE(static_cast<int>(row.type));
        LogLines log;
        FakeHttp http;
        answers.clear();
        // A start other than zero shows that the watchdog counts from the request's start and not
        // from time zero.
        realtime = 100.0;
        TimeServerModule server = Make(&http);
        server.SetCheckType(row.type);
        server.RequestTimeNow(Record());
        // The limit is inclusive: a tenth of a second before it the request still runs, and
        // exactly on it the request ends.
        realtime = 100.0 + TimeServerModule::kRequestWatchdogSeconds - 0.1;
        server.Update();
        EXPECT_TRUE(server.IsRequesting());
        EXPECT_TRUE(answers.empty());
        realtime = 100.0 + TimeServerModule::kRequestWatchdogSeconds;
        server.Update();
        EXPECT_FALSE(server.IsRequesting());
        EXPECT_EQ(answers, std::vector<bool>{row.answer});
        EXPECT_TRUE(log.Mentions(engine::LogType::Warning, "Error get time server: no answer"));

        // The next request goes out; the first one's answer, arriving now, is not taken for it.
        server.RequestTimeNow(Record());
        ASSERT_EQ(http.calls.size(), 2u);
        // An answer belongs to the request that asked for it. Taking this one for the second
        // request would end that one early and leave its own answer unmatched.
        http.calls[0](kGoodAnswer);
        EXPECT_EQ(answers.size(), 1u);
        EXPECT_FALSE(server.IsHaveTimeNow());
        EXPECT_TRUE(server.IsRequesting());
        http.calls[1](kGoodAnswer);
        EXPECT_EQ(answers, (std::vector<bool>{row.answer, true}));
        EXPECT_TRUE(server.IsHaveTimeNow());
    }
}

TEST_F(TimeServerModuleTest, AutomaticRequestsCarryOnAfterAClientThatNeverAnswers) {
    FakeHttp http;
    TimeServerModule server = Make(&http);
    server.SetCheckType(TimeCheckType::AllOnline);
    server.RequestTimeAuto(60.0f, Record());
    // Steps of 0.5 are exact in binary, so the loop lands on 60, 120 and 180 precisely.
    for (double time = 0.0; time <= 181.0; time += 0.5) {
        realtime = time;
        server.Update();
    }
    EXPECT_EQ(http.urls.size(), 4u) << "at 0, 60, 120 and 180 s";
    // The watchdog ends the first three, each in time for the next start; the fourth, begun at
    // 180, is still open at 181 and has reported nothing.
    EXPECT_EQ(answers, (std::vector<bool>{false, false, false}));
}

TEST_F(TimeServerModuleTest, RequestsGoOnlyToHttpsAddresses) {
    FakeHttp http;
    TimeServerModule server = Make(&http);
    // The address a new module starts with must satisfy the same rule.
    EXPECT_EQ(server.serverURL.rfind("https://", 0), 0u) << server.serverURL;
    server.SetCheckType(TimeCheckType::AllOnline);
    for (const char* url : {"http://time.example/api", "file:///etc/passwd", ""}) {
        SCOPED_TRACE(url);
        LogLines log;
        answers.clear();
        server.SetServerURL(url);
        server.RequestTimeNow(Record());
        // The address is checked before the client is used, so a refused one never reaches the
        // network and the callback still gets its false.
        EXPECT_TRUE(http.urls.empty());
        EXPECT_EQ(answers, std::vector<bool>{false});
        EXPECT_TRUE(log.Mentions("Error get time server: not an https:// address"));
    }
}

TEST_F(TimeServerModuleTest, WithoutAClientOfItsOwnEachRequestTakesTheOneInstalledThen) {
    auto installed = std::make_shared<FakeHttp>();
    // Built before any client is installed, so the client cannot have been picked up at
    // construction.
    TimeServerModule server = Make(nullptr);
    server.SetCheckType(TimeCheckType::AllOnline);
    platform::InstallHttpGet(installed);
    server.RequestTimeNow(Record());
    // Removing the client with the request under way must not lose the answer, which still reaches
    // the module below.
    platform::InstallHttpGet(nullptr);
    ASSERT_EQ(installed->urls.size(), 1u);
    installed->Answer(kGoodAnswer);
    EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(TimeServerModuleTest, TheServersInstantIsReadInTheDeviceZoneAndHoldsUntilTheNextRequest) {
    FakeHttp http;
    TimeServerModule server = Make(&http);
    server.SetCheckType(TimeCheckType::AllOnline);
    // With the zone at UTC+7, 17:30 UTC on 4 May becomes 00:30 on 5 May, so a missing or reversed
    // offset would give the wrong date as well.
    clock.offset = std::chrono::hours(7);
    clock.now = Utc(2026, 5, 1, 9);  // a device clock days behind
    server.RequestTimeNow(Record());
    const DateTime answered = Utc(2026, 5, 4, 17, 30);
    // Dividing by one second gives a plain count, sent here as a JSON number without quotes.
    http.Answer({200,
                 R"({"unixtime":)" +
                     std::to_string(answered.time_since_epoch() / std::chrono::seconds(1)) + "}",
                 ""});
    EXPECT_EQ(server.GetTimeNow(), answered);
    EXPECT_EQ(ToWallTicks(server.GetTimeNowToLocal(), clock), testing::Local(2026, 5, 5, 0, 30))
        << "past midnight in the device's zone";
    clock.now += std::chrono::hours(1);
    EXPECT_EQ(server.GetTimeNowToLocal(), answered) << "the server's time does not advance";
    server.RequestTimeNow(Record());
    EXPECT_FALSE(server.IsHaveTimeNow()) << "cleared when the next request starts";
    // With the server's time cleared, the module falls back to the device clock, now 10:00 on 1
    // May.
    EXPECT_EQ(server.GetTimeNowToLocal(), clock.now);
}

// In Mix mode true means only that the request is over. A caller that needs the server's own time
// has to ask IsHaveTimeNow.
TEST_F(TimeServerModuleTest, MixReportsSuccessEvenWhenTheServerFailed) {
    FakeHttp http;
    TimeServerModule server = Make(&http);
    server.SetCheckType(TimeCheckType::Mix);
    server.RequestTimeNow(Record());
    // Nothing reads it; it keeps the expected error off stderr.
    LogLines log;
    http.Answer({0, "", "no route"});
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_FALSE(server.IsHaveTimeNow());
}

// The second callback is neither queued nor called, so a caller may not count on an answer for
// each request it asks for.
TEST_F(TimeServerModuleTest, ARequestAskedForWhileOneRunsIsDroppedWithoutAnAnswer) {
    FakeHttp http;
    TimeServerModule server = Make(&http);
    server.SetCheckType(TimeCheckType::AllOnline);
    server.RequestTimeNow(Record());
    server.RequestTimeNow(Record());
    EXPECT_EQ(http.urls.size(), 1u);
    http.Answer({200, R"({"unixtime":"1777888999"})", ""});
    EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(TimeServerModuleTest, AnAnswerFromAnotherThreadWaitsForTheMainThreadsDrain) {
    FakeHttp http;
    // Optional, so the test can destroy the module while an answer is still waiting in the queue.
    std::optional<TimeServerModule> server;
    server.emplace(
        clock, [this] { return realtime; }, &http);
    server->SetCheckType(TimeCheckType::AllOnline);
    server->RequestTimeNow(Record());
    // Joined at once, so the answer is queued before the checks and the worker thread no longer
    // touches anything.
    std::thread([&] { http.Answer({200, R"({"unixtime":"1777888999"})", ""}); }).join();
    EXPECT_TRUE(answers.empty());
    engine::MainThreadDispatcher::Instance().Drain();
    EXPECT_EQ(answers, std::vector<bool>{true});

    // An answer that arrives after the client is gone finds nothing to run.
    server->RequestTimeNow(Record());
    std::thread([&] { http.Answer({200, R"({"unixtime":"1777888999"})", ""}); }).join();
    // Destroyed between queueing and draining: the queued work must notice that its module is gone
    // and call neither it nor its callback, so the count stays at 1.
    server.reset();
    engine::MainThreadDispatcher::Instance().Drain();
    EXPECT_EQ(answers.size(), 1u);
}

}  // namespace
}  // namespace linkfall
