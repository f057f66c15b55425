#pragma once
// HTTP GET as the services ask for it (the world-time client). The client that really talks
// to the network lives here, beside the other outside SDKs, so the game above never sees
// the library behind it. With none installed every request ends as a network error.

#include <functional>
#include <memory>
#include <string>

namespace platform {

/// What became of one request: an HTTP status and body, or a transport error.
struct HttpAnswer {
    int status = 0;     ///< 0 when no answer came
    std::string body;   ///< the answer's body as sent
    std::string error;  ///< empty when an answer came; the network error otherwise
};

class IHttpGet {
public:
    virtual ~IHttpGet() = default;
    /// Fetches `url`; `done` comes once, possibly on another thread.
    virtual void Get(const std::string& url, std::function<void(HttpAnswer)> done) = 0;
};

/// The client in use; null when none is installed.
IHttpGet* InstalledHttpGet();
/// Puts a client in use (null removes it).
void InstallHttpGet(std::shared_ptr<IHttpGet> client);

}  // namespace platform
