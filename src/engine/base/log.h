#pragma once
// The engine log: one process-wide sink with a severity filter, listeners and a stderr echo.
// Safe to call from any thread; listeners run on the thread that logged.

#include <functional>
#include <string>
#include <string_view>

namespace engine {

/// Severity of a log message. The order is the filter's order: a filter of Warning passes
/// Error, Assert, Warning and Exception, and drops Info.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Info = 3, Exception = 4 };

/// Text name of a log type ("Error", "Assert", "Warning", "Log", "Exception").
const char* LogTypeName(LogType type);

/// Receives every message that passes the filter.
using LogListener = std::function<void(LogType type, std::string_view message)>;

class Log {
public:
    static void Info(std::string_view message) { Write(LogType::Info, message); }
    static void Warning(std::string_view message) { Write(LogType::Warning, message); }
    static void Error(std::string_view message) { Write(LogType::Error, message); }
    static void Assert(std::string_view message) { Write(LogType::Assert, message); }
    static void Exception(std::string_view message) { Write(LogType::Exception, message); }

    /// Writes one message when it passes the filter.
    static void Write(LogType type, std::string_view message);

    /// Passes messages up to and including this type (Exception always passes).
    static void SetFilter(LogType mostVerbose);
    static LogType Filter();
    static bool Passes(LogType type);

    /// Adds a listener; returns an id for RemoveListener.
    static int AddListener(LogListener listener);
    static void RemoveListener(int id);

    /// The stderr echo is on by default; tests that provoke errors may turn it off.
    static void SetStderrEnabled(bool enabled);
};

}  // namespace engine
