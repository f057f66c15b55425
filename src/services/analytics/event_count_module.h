#pragma once
// Per-event counters: how often each analytics event was pushed on this installation. Each
// counter lives in the plain stored settings under "EventCount." + the event name and is read
// and written there on every push, so no copy in memory can fall behind the stored value.

#include <functional>
#include <string>
#include <string_view>

#include "frame/data_service.h"

namespace linkfall {

class EventCountModule {
public:
    static constexpr std::string_view kKeyPrefix = "EventCount.";

    /// `store` gives the plain stored-settings service each time it is needed.
    explicit EventCountModule(std::function<IDataService&()> store) : m_Store(std::move(store)) {}

    /// The stored counter (0 when none, or when the stored value is no count).
    int GetCount(std::string_view eventName);
    /// Stores the counter plus one and returns it; it stops at the largest int.
    int IncreaseCount(std::string_view eventName);
    void ResetCount(std::string_view eventName);

private:
    std::function<IDataService&()> m_Store;
};

}  // namespace linkfall
