#pragma once
// A small HTTPS server on 127.0.0.1 for tests of the network clients: real sockets, real TLS,
// a certificate authority made at run time, and a scripted answer per request. Nothing leaves
// the machine.
//
//   LocalHttpsServer server;                       // https://127.0.0.1:<free port>
//   server.Serve("/json/", Reply::Answer(200, R"({"countryCode":"DE"})"));
//   platform::CurlHttpOptions options;
//   options.caFile = server.CaFile();              // trust the test's authority
//   ... client.Get(server.Url("/json/"), ...);
//   server.Requests();                             // what arrived, in order
//
// One-shot replies (Queue) are used first, in order; then the standing reply of the request's
// path (Serve, the path without its query); otherwise 404. Each connection carries one request
// and is closed after the answer. Stopping (or destruction) closes every connection, cuts any
// slow answer short and joins every thread.

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace linkfall::testing {

/// What the server does with one request.
struct Reply {
    enum class Kind {
        Answer,   ///< status, headers and body
        Reset,    ///< closes the connection at once, answering nothing
        Garbage,  ///< bytes that are not HTTP, then closes
        Huge,     ///< status 200 and `hugeBytes` bytes of body
    };
    Kind kind = Kind::Answer;
    int status = 200;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;  ///< extra answer headers
    /// Waited after the request is read and before anything is sent (cut short by Stop).
    std::chrono::milliseconds delay{0};
    std::size_t hugeBytes = 0;
    /// Huge only: whether the length is announced up front (else the body ends at the close).
    bool announceLength = true;

    static Reply Answer(int status, std::string body);
    static Reply Slow(std::chrono::milliseconds delay, int status, std::string body);
    static Reply Redirect(int status, std::string location);
    static Reply ResetConnection();
    static Reply NotHttp();
    static Reply HugeBody(std::size_t bytes, bool announceLength = true);
};

/// One request as the server read it.
struct RecordedRequest {
    std::string method;
    std::string target;  ///< path and query as sent
    std::string path;    ///< without the query
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    /// The value of the first header of that name (case-insensitive); empty when absent.
    std::string Header(std::string_view name) const;
};

/// Which certificate the server shows.
enum class ServerCertificate {
    Good,           ///< signed by the test authority, for 127.0.0.1 and localhost
    WrongHost,      ///< signed by the test authority, for another host name only
    UnknownIssuer,  ///< for 127.0.0.1, but signed by an authority nobody trusts
};

struct LocalServerOptions {
    ServerCertificate certificate = ServerCertificate::Good;
    bool plainHttp = false;  ///< no TLS at all (to check that clients refuse http://)
};

class LocalHttpsServer {
public:
    explicit LocalHttpsServer(LocalServerOptions options = {});
    ~LocalHttpsServer();
    LocalHttpsServer(const LocalHttpsServer&) = delete;
    LocalHttpsServer& operator=(const LocalHttpsServer&) = delete;

    int Port() const;
    /// "https://127.0.0.1:<port>" + path ("http://" for a plain server).
    std::string Url(std::string_view path = "") const;
    /// PEM file of the test authority, for a client's CA file (in a temporary folder of the
    /// server's own, removed with it).
    std::filesystem::path CaFile() const;

    /// The answer for every later request to `path`.
    void Serve(std::string path, Reply reply);
    /// The answer for the next request that arrives, whatever its path.
    void Queue(Reply reply);

    /// Every request read so far, in order of arrival.
    std::vector<RecordedRequest> Requests() const;
    /// Waits until `count` requests have been read (true) or `limit` has passed (false).
    bool WaitForRequests(std::size_t count,
                         std::chrono::milliseconds limit = std::chrono::seconds(10)) const;

    /// Closes every connection and joins every thread; the destructor calls it.
    void Stop();

private:
    struct State;
    std::unique_ptr<State> m_State;
};

}  // namespace linkfall::testing
