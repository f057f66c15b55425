#pragma once
// An HTTP client for the web-service clients' tests: it holds each request until the test
// answers it, from whichever thread the test likes.

#include <functional>
#include <string>
#include <vector>

#include "platform/net/http_get.h"

namespace linkfall::testing {

class FakeHttpGet final : public platform::IHttpGet {
public:
    void Get(const std::string& url, std::function<void(platform::HttpAnswer)> done) override {
        urls.push_back(url);
        calls.push_back(done);
        pending = std::move(done);
    }
    /// Answers the latest request.
    void Answer(platform::HttpAnswer answer) {
        auto done = std::move(pending);
        pending = nullptr;
        done(std::move(answer));
    }

    std::vector<std::string> urls;
    std::function<void(platform::HttpAnswer)> pending;
    /// Every request's answer, in order, for answers that come late.
    std::vector<std::function<void(platform::HttpAnswer)>> calls;
};

}  // namespace linkfall::testing
