#pragma once
// Collects the error messages logged while a test provokes them, with the stderr sink off.
// Header-only, so test programs of layers below the engine do not have to link it.

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/log.h"

namespace linkfall::testing {

class ErrorLog {
public:
    ErrorLog() {
        engine::Log::SetStderrEnabled(false);
        m_Id = engine::Log::AddListener([this](engine::LogType type, std::string_view message) {
            if (type == engine::LogType::Error) messages.emplace_back(message);
        });
    }
    ~ErrorLog() {
        engine::Log::RemoveListener(m_Id);
        engine::Log::SetStderrEnabled(true);
    }
    ErrorLog(const ErrorLog&) = delete;
    ErrorLog& operator=(const ErrorLog&) = delete;

    /// Whether any collected message contains `text`.
    bool Mentions(std::string_view text) const {
        for (const std::string& message : messages) {
            if (message.find(text) != std::string::npos) return true;
        }
        return false;
    }

    std::vector<std::string> messages;

private:
    int m_Id = 0;
};

}  // namespace linkfall::testing
