/*
 * Checks the location client that asks a web service which country the player is in, from request
 * to callback. The fake HTTP client holds each request until the test answers it, and the fixture
 * supplies the clock and the development flag, so no network or real time is involved. Answers
 * given on the test's own thread arrive at once; those from another thread wait for the
 * main-thread dispatcher's Drain. Each lookup reports one bool, and a failed one leaves the
 * country already known in place.
 */
#include "services/location/user_location_ip.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>
#include <vector>

#include "engine/base/main_thread_dispatcher.h"
#include "services/fake_http_get.h"
#include "services/services_fakes.h"

namespace linkfall {
namespace {

using testing::FakeHttpGet;
using testing::LogLines;

const platform::HttpAnswer kGermany{
    200, R"({"ipAddress":"203.0.113.7","countryCode":"DE","countryName":"Germany"})", ""};
const platform::HttpAnswer kUnitedStates{
    200, R"({"ipAddress":"198.51.100.2","countryCode":"US","countryName":"United States"})", ""};

// The dispatcher is one instance for the whole process, so it is reset on both sides of a test to
// keep queued work from leaking into the next.
class UserLocationIPTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::MainThreadDispatcher::Instance().Reset();
        engine::MainThreadDispatcher::Instance().Start();
    }
    void TearDown() override { engine::MainThreadDispatcher::Instance().Reset(); }

    // The lambdas read the fixture's fields at each call, so a test can flip `isEditor` or move
    // `realtime` after the client has been made.
    UserLocationIP Make(platform::IHttpGet* client) {
        return UserLocationIP([this] { return isEditor; }, [this] { return realtime; }, client);
    }
    // All lookups of a test add to the same list, so `answers` shows both how many ended and in
    // what order.
    std::function<void(bool)> Record() {
        return [this](bool result) { answers.push_back(result); };
    }

    FakeHttpGet http;
    bool isEditor = false;
    double realtime = 0.0;
    std::vector<bool> answers;
};

TEST_F(UserLocationIPTest, AGoodAnswerGivesTheCountryAndItsRegion) {
    UserLocationIP location = Make(&http);
    // rfind with position 0 only matches at the start, which makes this a prefix check on the
    // default address.
    EXPECT_EQ(location.endpointURL.rfind("https://", 0), 0u) << location.endpointURL;
    location.endpointURL = "https://ip.example/json/";
    EXPECT_FALSE(location.IsHasInfo());
    EXPECT_EQ(location.GetRegion(), "");
    EXPECT_FALSE(location.IsRegionGDPR());

    location.RequestInfo(Record());
    EXPECT_EQ(http.urls, std::vector<std::string>{"https://ip.example/json/"});
    http.Answer(kGermany);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_TRUE(location.IsHasInfo());
    EXPECT_EQ(location.GetAddressInfo(), "203.0.113.7");
    EXPECT_EQ(location.GetCountryCode(), "DE");
    EXPECT_EQ(location.GetCountryName(), "Germany");
    EXPECT_EQ(location.GetRegion(), "gdpr");
    EXPECT_TRUE(location.IsRegionGDPR());

    location.RequestInfo(Record());
    http.Answer(kUnitedStates);
    EXPECT_EQ(location.GetRegion(), "north america");
    EXPECT_FALSE(location.IsRegionGDPR());
    isEditor = true;
    EXPECT_TRUE(location.IsRegionGDPR()) << "development counts as GDPR everywhere";
}

TEST_F(UserLocationIPTest, AFailedLookupAnswersFalseAndKeepsTheCountryKnownBefore) {
    struct Row {
        const char* name;
        platform::HttpAnswer answer;
        const char* logged;
    };
    // The 429 row and the huge row carry a valid French body, so a client that read them anyway
    // would show FR instead of DE. The huge body is padded with blanks, which JSON permits, so
    // only its length can be the reason for refusing it.
    const std::vector<Row> rows = {
        {"network error", {0, "", "timed out"}, "Error get location info: timed out"},
        {"HTTP error",
         {429, R"({"countryCode":"FR"})", ""},
         "Error get location info: HTTP status 429"},
        {"not JSON", {200, "<html>busy</html>", ""}, "not a JSON object"},
        {"no country", {200, R"({"status":"fail"})", ""}, "no countryCode"},
        {"huge", {200, std::string(200'000, ' ') + R"({"countryCode":"FR"})", ""}, "too long"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        LogLines log;
        answers.clear();
        UserLocationIP location = Make(&http);
        location.RequestInfo(Record());
        // A good lookup comes first so that there is a known country for the failed one to keep.
        http.Answer(kGermany);
        location.RequestInfo(Record());
        http.Answer(row.answer);
        EXPECT_EQ(answers, (std::vector<bool>{true, false}));
        EXPECT_TRUE(log.Mentions(engine::LogType::Warning, row.logged));
        EXPECT_TRUE(location.IsHasInfo());
        EXPECT_EQ(location.GetCountryCode(), "DE");
        EXPECT_EQ(location.PendingRequests(), 0u);
    }
}

TEST_F(UserLocationIPTest, LookupsGoOnlyToHttpsAddressesAndNeedAClient) {
    for (const char* url : {"http://ip.example/json/", "ip.example/json/"}) {
        LogLines log;
        answers.clear();
        UserLocationIP location = Make(&http);
        location.endpointURL = url;
        location.RequestInfo(Record());
        // The address is refused before the HTTP client is called, and the callback still gets its
        // false straight away.
        EXPECT_TRUE(http.urls.empty()) << url;
        EXPECT_EQ(answers, std::vector<bool>{false});
        EXPECT_TRUE(log.Mentions("Error get location info: not an https:// address"));
    }
    LogLines log;
    UserLocationIP location = Make(nullptr);
    location.RequestInfo(Record());
    EXPECT_TRUE(log.Mentions("Error get location info: no HTTP client"));
}

TEST_F(UserLocationIPTest, AnUnansweredLookupEndsAtTheWatchdogAndItsLateAnswerIsDropped) {
    LogLines log;
    UserLocationIP location = Make(&http);
    realtime = 10.0;
    location.RequestInfo(Record());
    // With the 30 s limit the clock stands at 39.9, just short; at exactly 40.0 the lookup ends,
    // so the limit itself counts as expired.
    realtime = 10.0 + UserLocationIP::kRequestWatchdogSeconds - 0.1;
    location.Update();
    EXPECT_TRUE(answers.empty());
    realtime = 10.0 + UserLocationIP::kRequestWatchdogSeconds;
    location.Update();
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_TRUE(log.Mentions("Error get location info: no answer within 30 s"));

    location.RequestInfo(Record());
    // `calls` keeps a copy of every callback, so the first request can still be answered after the
    // second has replaced `pending`.
    http.calls[0](kUnitedStates);
    EXPECT_EQ(answers.size(), 1u) << "the ended lookup's answer changes nothing";
    EXPECT_FALSE(location.IsHasInfo());
    http.calls[1](kGermany);
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    EXPECT_EQ(location.GetCountryCode(), "DE");
}

TEST_F(UserLocationIPTest, AnAnswerFromAnotherThreadWaitsForTheDrainAndNeverOutlivesTheClient) {
    // Held in an optional so that the test can destroy the client while an answer is still queued.
    std::optional<UserLocationIP> location;
    location.emplace([] { return false; }, [] { return 0.0; }, &http);
    location->RequestInfo(Record());
    // Joining at once means the answer has been handed over before the next line looks, so an
    // empty list shows that it is waiting and not merely late.
    std::thread([&] { http.Answer(kGermany); }).join();
    EXPECT_TRUE(answers.empty());
    engine::MainThreadDispatcher::Instance().Drain();
    EXPECT_EQ(answers, std::vector<bool>{true});

    location->RequestInfo(Record());
    std::thread([&] { http.Answer(kUnitedStates); }).join();
    location.reset();
    engine::MainThreadDispatcher::Instance().Drain();
    EXPECT_EQ(answers.size(), 1u);
}

}  // namespace
}  // namespace linkfall
