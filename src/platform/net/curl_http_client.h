#pragma once
// The HTTP client that really talks to the network, over libcurl. One worker thread of its own
// runs every transfer (several at once through one multi handle), so callers never block and
// the number of threads never grows. Only https:// is spoken unless a test asks for plain
// http, the peer's certificate and host name are always verified, and every request has a
// connect and a total timeout and a cap on the answer's size.
//
// `done` is called exactly once per request, on the worker thread; callers post what they do
// with the answer to the main-thread dispatcher. Destroying the client answers every request
// still queued or running with the error kHttpCancelled (on the worker, before the destructor
// returns) and joins the worker; no callback comes after destruction.

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/net/http_get.h"

namespace platform {

/// How a client reaches the network.
struct CurlHttpOptions {
    std::chrono::milliseconds connectTimeout{5000};  ///< until the TLS session stands
    std::chrono::milliseconds totalTimeout{10000};   ///< the whole request, answer included
    std::size_t maxBodyBytes = 1024 * 1024;          ///< a longer answer fails the request
    int maxRedirects = 3;                            ///< GET only, and to https:// only
    std::size_t maxParallel = 4;                     ///< transfers at once; the rest wait in order
    /// PEM file of the certificate authorities to trust; empty: the system's.
    std::string caFile;
    /// Lets plain http:// through; for tests against a local server only.
    bool allowPlainHttpForTests = false;
};

/// One request header.
struct HttpHeader {
    std::string name;
    std::string value;
};

/// The error texts a failed request carries, so callers and tests can tell the cases apart.
/// A transport error from the library follows one of these prefixes with its detail.
inline constexpr const char* kHttpCancelled = "cancelled";
inline constexpr const char* kHttpPlainRefused = "refused: not an https:// address";
inline constexpr const char* kHttpTimedOut = "timed out";
inline constexpr const char* kHttpTooLarge = "answer too large";
inline constexpr const char* kHttpCertificate = "certificate refused";
inline constexpr const char* kHttpTransport = "network error";

class CurlHttpClient final : public IHttpGet {
public:
    explicit CurlHttpClient(CurlHttpOptions options = {});
    /// Cancels what is queued or running (each gets kHttpCancelled) and joins the worker.
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    void Get(const std::string& url, std::function<void(HttpAnswer)> done) override;
    /// Sends `body` with `headers`. Redirects are not followed: the body may hold a token, and
    /// a redirect would hand it to another address.
    void Post(const std::string& url, std::vector<HttpHeader> headers, std::string body,
              std::function<void(HttpAnswer)> done);

    /// A POST that waits for its answer (for command-line tools, never the game).
    HttpAnswer PostAndWait(const std::string& url, std::vector<HttpHeader> headers,
                           std::string body);

    const CurlHttpOptions& Options() const { return m_Options; }

private:
    struct Worker;
    CurlHttpOptions m_Options;
    std::unique_ptr<Worker> m_Worker;
};

}  // namespace platform
