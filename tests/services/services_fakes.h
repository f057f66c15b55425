#pragma once
// Stand-ins shared by the hub's tests: a wall clock the test sets, the log as lines, and
// dates written the way people read them.

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/log.h"
#include "services/time/wall_clock.h"

namespace linkfall::testing {

/// A clock and zone the test sets; the zone is a fixed offset unless `offsetAt` is given.
class FakeWallClock final : public WallClock {
public:
    DateTime now{};
    std::chrono::seconds offset{0};
    std::function<std::chrono::seconds(DateTime)> offsetAt;

    DateTime Now() const override { return now; }
    std::chrono::seconds UtcOffset(DateTime when) const override {
        return offsetAt ? offsetAt(when) : offset;
    }
};

/// The instant of a UTC date and time.
inline DateTime Utc(int y, unsigned m, unsigned d, int hour = 0, int minute = 0, int second = 0) {
    using namespace std::chrono;
    return sys_days{year{y} / month{m} / day{d}} + hours{hour} + minutes{minute} +
           std::chrono::seconds{second};
}

/// The ticks a wall clock showing this local date and time stores.
inline WallTicks Local(int y, unsigned m, unsigned d, int hour = 0, int minute = 0,
                       int second = 0) {
    struct Zero final : WallClock {
        DateTime Now() const override { return {}; }
        std::chrono::seconds UtcOffset(DateTime) const override { return {}; }
    };
    return ToWallTicks(Utc(y, m, d, hour, minute, second), Zero{});
}

/// Every message logged while it lives, with its type; the filter passes everything and the
/// stderr echo is off meanwhile.
class LogLines {
public:
    LogLines() : m_Filter(engine::Log::Filter()) {
        engine::Log::SetFilter(engine::LogType::Info);
        engine::Log::SetStderrEnabled(false);
        m_Id = engine::Log::AddListener([this](engine::LogType type, std::string_view text) {
            lines.push_back({type, std::string(text)});
        });
    }
    ~LogLines() {
        engine::Log::RemoveListener(m_Id);
        engine::Log::SetStderrEnabled(true);
        engine::Log::SetFilter(m_Filter);
    }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    bool Mentions(std::string_view text) const {
        for (const Line& line : lines) {
            if (line.text.find(text) != std::string::npos) return true;
        }
        return false;
    }
    bool Mentions(engine::LogType type, std::string_view text) const {
        for (const Line& line : lines) {
            if (line.type == type && line.text.find(text) != std::string::npos) return true;
        }
        return false;
    }

    struct Line {
        engine::LogType type;
        std::string text;
    };
    std::vector<Line> lines;

private:
    engine::LogType m_Filter;
    int m_Id = 0;
};

}  // namespace linkfall::testing
