#pragma once
// The log as the support mail carries it: every message the game writes, captured with its
// level and local time. Bounded, so a long session cannot grow it without end: past the
// limits the oldest records go first.

#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "engine/base/json_record.h"

namespace linkfall {

/// One captured message.
struct Logs {
    std::string condition;   ///< the message
    std::string stackTrace;  ///< empty: the engine's log has no stack traces
    int type = 3;            ///< 0 error, 1 assertion, 2 warning, 3 information, 4 exception
    std::string dateTime;    ///< local time of capture

    static auto JsonFields() {
        using engine::json::Field;
        return std::make_tuple(Field("condition", &Logs::condition),
                               Field("stackTrace", &Logs::stackTrace), Field("type", &Logs::type),
                               Field("dateTime", &Logs::dateTime));
    }
};

class SaveLog {
public:
    /// Most records kept.
    static constexpr std::size_t kMaxRecords = 2000;
    /// Most bytes of message text kept, all records together.
    static constexpr std::size_t kMaxBytes = 512 * 1024;
    /// Longest single message kept; a longer one is cut and marked.
    static constexpr std::size_t kMaxMessageBytes = 4096;

    /// Appends a record (any thread), dropping the oldest ones past the limits.
    static void AddLog(Logs record);
    /// A copy of the records, oldest first.
    static std::vector<Logs> GetLog();
    /// Records dropped for the limits since the last Clear.
    static std::size_t Dropped();
    /// Empties the list (a fresh run, for tests).
    static void Clear();
};

}  // namespace linkfall
