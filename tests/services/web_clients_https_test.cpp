// The world-time and IP-location clients over the real HTTP client, against a local HTTPS
// server on 127.0.0.1: every way an answer can go wrong fails the request cleanly, and the
// next request of the same client still works.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/main_thread_dispatcher.h"
#include "platform/net/curl_http_client.h"
#include "services/location/user_location_ip.h"
#include "services/services_fakes.h"
#include "services/time/time_server_module.h"
#include "support/local_https_server.h"

namespace linkfall {
namespace {

using namespace std::chrono_literals;
using testing::FakeWallClock;
using testing::LocalHttpsServer;
using testing::LocalServerOptions;
using testing::LogLines;
using testing::Reply;
using testing::ServerCertificate;

constexpr const char* kTimePath = "/api/timezone/Asia/Bangkok";
constexpr const char* kLocationPath = "/json/";
// The tests further down expect the values in these two bodies, 1777888999 and FR, so a change
// here has to be made there too.
const char* const kTimeBody = R"({"timezone":"Asia/Bangkok","unixtime":1777888999})";
const char* const kLocationBody =
    R"({"ipAddress":"127.0.0.1","countryCode":"FR","countryName":"France","region":"IDF"})";

// Hands each request to the client in use at that moment, so one module can first ask a
// broken server and then a good one, each reached with a client that trusts its authority.
class SwitchedHttp final : public platform::IHttpGet {
public:
    // Reads `target` on each call, so changing it redirects the next request without rebuilding
    // the module that holds this object. It must be set before the first request, as there is no
    // null check.
    void Get(const std::string& url, std::function<void(platform::HttpAnswer)> done) override {
        target->Get(url, std::move(done));
    }
    platform::IHttpGet* target = nullptr;
};

// The client accepts only certificates that lead back to this server's own CA file, which is why
// each HTTPS server gets its own client. The 500 ms limits are far below the 5 s of the slow
// reply, so that row ends by timeout.
platform::CurlHttpOptions Trusting(const LocalHttpsServer& server) {
    platform::CurlHttpOptions options;
    options.caFile = server.CaFile().string();
    options.connectTimeout = 500ms;
    options.totalTimeout = 500ms;
    return options;
}

// Starts every test with a freshly reset dispatcher and a working server that answers both paths.
// The `good` server lives as long as the fixture, so it can serve the second half of every row.
class WebClientsHttpsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::MainThreadDispatcher::Instance().Reset();
        engine::MainThreadDispatcher::Instance().Start();
        clock.now = std::chrono::system_clock::now();
        good.Serve(kTimePath, Reply::Answer(200, kTimeBody));
        good.Serve(kLocationPath, Reply::Answer(200, kLocationBody));
    }
    void TearDown() override { engine::MainThreadDispatcher::Instance().Reset(); }

    // Runs the main thread's queue until `answered` holds. The bound only keeps a broken
    // client from hanging the suite; nothing is timed.
    static bool DrainUntil(const std::function<bool()>& answered) {
        const auto giveUp = std::chrono::steady_clock::now() + 30s;
        while (std::chrono::steady_clock::now() < giveUp) {
            // Drains before testing the condition, so a callback that is already queued counts in
            // the same pass. The short sleep leaves the client time to work between passes.
            engine::MainThreadDispatcher::Instance().Drain();
            if (answered()) return true;
            std::this_thread::sleep_for(2ms);
        }
        return false;
    }

    // Asks both clients once each through `http`; their answers, time first.
    std::vector<bool> AskBoth(const std::string& base, TimeServerModule& time,
                              UserLocationIP& location) {
        // Optionals tell "not answered yet" from "answered false". The wait below tests only
        // whether both hold a value, so two failed requests end it just as two good ones do.
        std::optional<bool> timeAnswer;
        std::optional<bool> locationAnswer;
        time.SetServerURL(base + kTimePath);
        location.endpointURL = base + kLocationPath;
        time.RequestTimeNow([&](bool ok) { timeAnswer = ok; });
        location.RequestInfo([&](bool ok) { locationAnswer = ok; });
        const bool done = DrainUntil([&] { return timeAnswer && locationAnswer; });
        EXPECT_TRUE(done) << "both requests end";
        // An empty list equals neither expected pair, so the caller's comparison fails as well and
        // no unanswered optional is read.
        if (!done) return {};
        // By the time the callbacks have run, neither client may still count its request as open,
        // or the follow-up request of the same client could be held back.
        EXPECT_FALSE(time.IsRequesting());
        EXPECT_EQ(location.PendingRequests(), 0u);
        return {*timeAnswer, *locationAnswer};
    }

    FakeWallClock clock;
    LocalHttpsServer good;
};

TEST_F(WebClientsHttpsTest, EveryBrokenAnswerFailsCleanlyAndTheNextRequestStillWorks) {
    struct Row {
        const char* name;
        LocalServerOptions server;
        Reply reply;
        std::string failure;  // the HTTP client's error, or what the answer's reader said
        bool network;         // an HTTP failure, not an answer that does not read
    };
    using platform::kHttpCertificate;
    using platform::kHttpTimedOut;
    using platform::kHttpTooLarge;
    using platform::kHttpTransport;
    // The two huge bodies fail at different layers: 200,000 bytes pass the HTTP client and are
    // refused by the answer's reader, while 4 MiB exceeds the client's own cap. The certificate
    // rows serve a perfectly good body, so only the certificate can make them fail.
    const std::vector<Row> rows = {
        {"slow answer", {}, Reply::Slow(5s, 200, kTimeBody), kHttpTimedOut, true},
        {"connection reset", {}, Reply::ResetConnection(), kHttpTransport, true},
        {"not HTTP", {}, Reply::NotHttp(), kHttpTransport, true},
        {"server error", {}, Reply::Answer(500, "oops"), "HTTP status 500", true},
        {"garbled body",
         {},
         Reply::Answer(200, "{\"unixtime\":17778"),
         "answer is not a JSON object",
         false},
        {"body too long to be an answer", {}, Reply::HugeBody(200'000), "answer too long", false},
        {"body beyond the client's cap",
         {},
         Reply::HugeBody(4 * 1024 * 1024, false),
         kHttpTooLarge,
         true},
        {"certificate for another host",
         {ServerCertificate::WrongHost, false},
         Reply::Answer(200, kTimeBody),
         kHttpCertificate,
         true},
        {"certificate of an unknown issuer",
         {ServerCertificate::UnknownIssuer, false},
         Reply::Answer(200, kTimeBody),
         kHttpCertificate,
         true},
    };
    platform::CurlHttpClient goodClient(Trusting(good));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Server, client and switch are declared before the modules that use them, so at the end
        // of each row the modules are destroyed first and never outlive what they point to.
        LocalHttpsServer bad(row.server);
        bad.Serve(kTimePath, row.reply);
        bad.Serve(kLocationPath, row.reply);
        platform::CurlHttpClient badClient(Trusting(bad));
        SwitchedHttp http;
        TimeServerModule time(
            clock, [] { return 0.0; }, &http);
        time.SetCheckType(TimeCheckType::AllOnline);
        UserLocationIP location([] { return false; }, [] { return 0.0; }, &http);

        LogLines log;
        http.target = &badClient;
        EXPECT_EQ(AskBoth(bad.Url(), time, location), (std::vector<bool>{false, false}));
        // A failed request must leave no partial result behind, even where the server sent a body.
        EXPECT_FALSE(time.IsHaveTimeNow());
        EXPECT_FALSE(location.IsHasInfo());
        // The prefix shows which layer refused the answer. A 500 reply gives "Error get time
        // server: HTTP status 500", while the garbled body gives "Time server answer is not a JSON
        // object".
        const std::string timeLine = row.network ? "Error get time server: " : "Time server ";
        const std::string locationLine =
            row.network ? "Error get location info: " : "Location info ";
        EXPECT_TRUE(log.Mentions(engine::LogType::Warning, timeLine + row.failure));
        EXPECT_TRUE(log.Mentions(engine::LogType::Warning, locationLine + row.failure));

        // The same two modules now ask the good server, so any state left stuck by the failure
        // would show here. The client has to change along with the URL, because badClient trusts
        // only the broken server's authority.
        http.target = &goodClient;
        EXPECT_EQ(AskBoth(good.Url(), time, location), (std::vector<bool>{true, true}));
        EXPECT_EQ(time.GetTimeNow(), DateTime(std::chrono::seconds(1777888999)));
        EXPECT_EQ(location.GetCountryCode(), "FR");
        // The body says "IDF", so the region reported is one the module works out, not the field
        // copied from the answer.
        EXPECT_EQ(location.GetRegion(), "gdpr");
    }
}

// The server would give valid answers on both paths, so a client willing to use plain HTTP would
// succeed. The empty request list then proves more than the two failures do: the refusal came
// before any request reached the server.
TEST_F(WebClientsHttpsTest, PlainHttpIsNeverAsked) {
    LocalHttpsServer plain({ServerCertificate::Good, true});
    plain.Serve(kTimePath, Reply::Answer(200, kTimeBody));
    plain.Serve(kLocationPath, Reply::Answer(200, kLocationBody));
    platform::CurlHttpClient client(Trusting(good));
    TimeServerModule time(
        clock, [] { return 0.0; }, &client);
    time.SetCheckType(TimeCheckType::AllOnline);
    UserLocationIP location([] { return false; }, [] { return 0.0; }, &client);
    EXPECT_EQ(AskBoth(plain.Url(), time, location), (std::vector<bool>{false, false}));
    EXPECT_TRUE(plain.Requests().empty());
}

}  // namespace
}  // namespace linkfall
