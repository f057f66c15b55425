/*
 * Drives the curl client against a local server whose replies are prepared by the test, and checks
 * both the answer handed back and the requests the server saw. A `Pending` turns the callback of
 * an asynchronous Get into a future and counts its calls; the free function `Get` wraps that into
 * one blocking call, while PostAndWait blocks by itself. Servers are declared before the clients
 * that use them, so a client is destroyed while its server still exists.
 */
#include "platform/net/curl_http_client.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "support/local_https_server.h"

namespace platform {
namespace {

using linkfall::testing::LocalHttpsServer;
using linkfall::testing::LocalServerOptions;
using linkfall::testing::Reply;
using linkfall::testing::ServerCertificate;
using namespace std::chrono_literals;

// A request's answer and how often `done` came for it.
struct Pending {
    // The promise and the counter are shared with the callback, so a callback that outlives its
    // Pending still writes to live memory.
    std::shared_ptr<std::promise<HttpAnswer>> promise =
        std::make_shared<std::promise<HttpAnswer>>();
    std::shared_ptr<std::atomic<int>> calls = std::make_shared<std::atomic<int>>(0);
    // Must stay below `promise`: members are initialised in the order of declaration, and this one
    // reads it. A promise gives out its future once, which is why it is taken here and not in
    // Wait.
    std::future<HttpAnswer> future = promise->get_future();

    std::function<void(HttpAnswer)> Done() {
        return [promise = promise, calls = calls](HttpAnswer answer) {
            // A second set_value would throw in the thread that made the call. Setting the promise
            // on the first call alone lets a double call show up in `calls` instead.
            if (calls->fetch_add(1) == 0) promise->set_value(std::move(answer));
        };
    }
    // The deadline only keeps a broken client from hanging the suite; nothing is timed.
    HttpAnswer Wait() {
        if (future.wait_for(30s) != std::future_status::ready) {
            ADD_FAILURE() << "no answer came";
            return {};
        }
        // get() uses the future up, so Wait can be called once per Pending.
        return future.get();
    }
};

// The one-second limits make a reply held back for 5 s end in a timeout, and the 64 KiB cap lies
// far below the 2 MiB bodies of the failure cases.
CurlHttpOptions TestOptions(const LocalHttpsServer& server) {
    CurlHttpOptions options;
    options.caFile = server.CaFile().string();
    options.connectTimeout = 1000ms;
    options.totalTimeout = 1000ms;
    options.maxBodyBytes = 64 * 1024;
    return options;
}

HttpAnswer Get(CurlHttpClient& client, const std::string& url, int* calls = nullptr) {
    Pending pending;
    client.Get(url, pending.Done());
    HttpAnswer answer = pending.Wait();
    if (calls) *calls = pending.calls->load();
    return answer;
}

bool StartsWith(const std::string& text, const char* prefix) {
    // Starting at 0, rfind can match at index 0 alone, so this tests the prefix without searching
    // the rest. Errors are compared this way because details may follow the constant.
    return text.rfind(prefix, 0) == 0;
}

TEST(CurlHttpClient, GetReturnsStatusAndBodyAndAnHttpErrorIsNoNetworkError) {
    LocalHttpsServer server;
    server.Serve("/api/time", Reply::Answer(200, R"({"unixtime":"1700000000"})"));
    CurlHttpClient client(TestOptions(server));

    const HttpAnswer good = Get(client, server.Url("/api/time?zone=1"));
    EXPECT_EQ(good.error, "");
    EXPECT_EQ(good.status, 200);
    EXPECT_EQ(good.body, R"({"unixtime":"1700000000"})");

    const HttpAnswer missing = Get(client, server.Url("/nothing"));
    // A 404 is still a complete HTTP exchange: `error` stays empty and the status carries the
    // outcome.
    EXPECT_EQ(missing.error, "");
    EXPECT_EQ(missing.status, 404);

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, "/api/time?zone=1");
}

TEST(CurlHttpClient, PostSendsItsHeadersAndBody) {
    LocalHttpsServer server;
    server.Serve("/sheet", Reply::Answer(200, "[[\"a\"]]"));
    CurlHttpClient client(TestOptions(server));
    // The padding takes the body past 4,000 bytes, and the comparison of the whole string below
    // shows that nothing is cut off or trimmed.
    const std::string body = R"({"token":"t","format":"jsonarray"})" + std::string(4000, ' ');

    const HttpAnswer answer = client.PostAndWait(
        server.Url("/sheet"), {{"Content-Type", "application/json"}, {"X-Extra", "1"}}, body);

    EXPECT_EQ(answer.error, "");
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.body, "[[\"a\"]]");
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].Header("Content-Type"), "application/json");
    EXPECT_EQ(requests[0].Header("X-Extra"), "1");
    EXPECT_EQ(requests[0].body, body);
}

TEST(CurlHttpClient, EachFailureEndsOnceAndTheNextRequestStillWorks) {
    struct Case {
        const char* name;
        Reply reply;
        const char* error;
    };
    // The two huge bodies reach the same error by different ways: an announced length can be
    // refused up front, the other has to be noticed while the bytes come in. Both are 2,097,152
    // bytes against a limit of 65,536.
    const Case cases[] = {
        {"slow answer", Reply::Slow(5s, 200, "late"), kHttpTimedOut},
        {"connection reset", Reply::ResetConnection(), kHttpTransport},
        {"not HTTP", Reply::NotHttp(), kHttpTransport},
        {"huge body, announced", Reply::HugeBody(2 * 1024 * 1024, true), kHttpTooLarge},
        {"huge body, not announced", Reply::HugeBody(2 * 1024 * 1024, false), kHttpTooLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalHttpsServer server;
        server.Serve("/ok", Reply::Answer(200, "fine"));
        // The queued reply goes to the first request, though nothing is served at its path /any.
        // The second request then gets the reply served at /ok.
        server.Queue(c.reply);
        CurlHttpClient client(TestOptions(server));

        int calls = 0;
        const HttpAnswer failed = Get(client, server.Url("/any"), &calls);
        EXPECT_TRUE(StartsWith(failed.error, c.error)) << failed.error;
        // A failed transfer hands back no partial result: status 0 and an empty body, even where a
        // status line and part of the body may have come in before the limit was hit.
        EXPECT_EQ(failed.status, 0);
        EXPECT_EQ(failed.body, "");

        const HttpAnswer next = Get(client, server.Url("/ok"));
        EXPECT_EQ(next.error, "");
        EXPECT_EQ(next.body, "fine");
        EXPECT_EQ(calls, 1);
    }
}

TEST(CurlHttpClient, RefusesAPeerWhoseCertificateDoesNotCheckOut) {
    for (const ServerCertificate certificate :
         {ServerCertificate::WrongHost, ServerCertificate::UnknownIssuer}) {
        SCOPED_TRACE(static_cast<int>(certificate));
        LocalHttpsServer server(LocalServerOptions{certificate, false});
        server.Serve("/ok", Reply::Answer(200, "secret"));
        CurlHttpClient client(TestOptions(server));

        const HttpAnswer answer = Get(client, server.Url("/ok"));
        EXPECT_TRUE(StartsWith(answer.error, kHttpCertificate)) << answer.error;
        EXPECT_EQ(answer.body, "");
        // The certificate is checked during the TLS handshake, before any HTTP is sent, so the
        // server must not have recorded a request.
        EXPECT_TRUE(server.Requests().empty());
    }
}

TEST(CurlHttpClient, RefusesPlainHttpUnlessMadeForTests) {
    LocalHttpsServer server(LocalServerOptions{ServerCertificate::Good, true});
    server.Serve("/ok", Reply::Answer(200, "plain"));
    CurlHttpOptions options = TestOptions(server);
    {
        CurlHttpClient client(options);
        EXPECT_EQ(Get(client, server.Url("/ok")).error, kHttpPlainRefused);
        // No server is set up for this address. Getting the same refusal and not a transport error
        // shows that the scheme of the URL decides.
        EXPECT_EQ(Get(client, "ftp://127.0.0.1/file").error, kHttpPlainRefused);
        EXPECT_TRUE(server.Requests().empty());
    }
    options.allowPlainHttpForTests = true;
    CurlHttpClient testClient(options);
    EXPECT_EQ(Get(testClient, server.Url("/ok")).body, "plain");
}

TEST(CurlHttpClient, FollowsRedirectsOnlyToHttpsAndNeverForAPost) {
    LocalHttpsServer plain(LocalServerOptions{ServerCertificate::Good, true});
    plain.Serve("/b", Reply::Answer(200, "plain"));
    LocalHttpsServer server;
    server.Serve("/a", Reply::Redirect(302, server.Url("/b")));
    server.Serve("/b", Reply::Answer(200, "moved here"));
    server.Serve("/down", Reply::Redirect(302, plain.Url("/b")));
    CurlHttpClient client(TestOptions(server));

    EXPECT_EQ(Get(client, server.Url("/a")).body, "moved here");

    const HttpAnswer down = Get(client, server.Url("/down"));
    EXPECT_NE(down.error, "");
    // The redirect leads from HTTPS down to the plain server. That server must see nothing, so the
    // client has to stop before sending the second request and not merely report an error
    // afterwards.
    EXPECT_TRUE(plain.Requests().empty());

    const HttpAnswer post = client.PostAndWait(server.Url("/a"), {}, "token");
    EXPECT_EQ(post.error, "");
    // A POST gets the 302 itself as its answer, with no error. The last request the server saw is
    // still /a, so the body was not sent on to the redirect's target.
    EXPECT_EQ(post.status, 302);
    EXPECT_EQ(server.Requests().back().path, "/a");
}

TEST(CurlHttpClient, RefusesAHeaderThatWouldSplitTheRequest) {
    LocalHttpsServer server;
    CurlHttpClient client(TestOptions(server));
    // The CR LF in the value would end its header line and start another one. The whole request is
    // refused; the value is not cleaned up and sent.
    const HttpAnswer answer =
        client.PostAndWait(server.Url("/sheet"), {{"X-Name", "a\r\nX-Injected: b"}}, "{}");
    EXPECT_TRUE(StartsWith(answer.error, kHttpTransport)) << answer.error;
    EXPECT_TRUE(server.Requests().empty());
}

TEST(CurlHttpClient, DestructionCancelsRunningAndQueuedRequestsOnceEach) {
    LocalHttpsServer server;
    server.Serve("/slow", Reply::Slow(60s, 200, "late"));
    CurlHttpOptions options = TestOptions(server);
    options.totalTimeout = 60s;
    // With a single slot the first request runs and the second has to wait, so the destructor
    // meets one of each kind. The 60 s limit and the 60 s reply keep the running one from ending
    // by itself first.
    options.maxParallel = 1;
    // Both are declared outside the client's block, because their answers are read after the
    // client is gone.
    Pending running;
    Pending queued;
    {
        CurlHttpClient client(options);
        client.Get(server.Url("/slow"), running.Done());
        client.Get(server.Url("/slow"), queued.Done());
        // Without this wait the client could be destroyed before the first request had reached the
        // server, and the case of a running request would not be tested.
        ASSERT_TRUE(server.WaitForRequests(1));
    }
    // Both answers are in by now: the destructor delivers them before it returns.
    ASSERT_EQ(running.future.wait_for(0s), std::future_status::ready);
    ASSERT_EQ(queued.future.wait_for(0s), std::future_status::ready);
    EXPECT_EQ(running.future.get().error, kHttpCancelled);
    EXPECT_EQ(queued.future.get().error, kHttpCancelled);
    EXPECT_EQ(running.calls->load(), 1);
    EXPECT_EQ(queued.calls->load(), 1);
    // One request in all: the queued one was cancelled without being sent.
    EXPECT_EQ(server.Requests().size(), 1u);
}

}  // namespace
}  // namespace platform
