#pragma once
// An analytics module as the hub feeds it: events with a value and named parameters, and user
// properties. Each module holds what comes before its SDK is ready and sends it later.

#include <string_view>

#include "frame/analytic_params.h"

namespace linkfall {

class IAnalyticEvent {
public:
    virtual ~IAnalyticEvent() = default;
    /// Starts the module (once, in delivery order).
    virtual void Init() = 0;
    /// Sends what waited for the SDK, once it is ready; nothing otherwise.
    virtual void PushCachedEvents() = 0;
    virtual void PushEvent(std::string_view eventName, float value,
                           const AnalyticParams& param) = 0;
    virtual void SetUserProperty(std::string_view name, std::string_view property) = 0;

    /// A disabled module ignores every call.
    bool IsDisable() const { return m_IsDisable; }
    void SetIsDisable(bool isDisable) { m_IsDisable = isDisable; }

private:
    bool m_IsDisable = false;
};

}  // namespace linkfall
