#pragma once
// The social SDK's analytics module: every event goes out with all its parameters. Events
// that come before the SDK is initialised wait in a bounded cache and go out, in order, at
// the next push or start-up event once it is.

#include <cstddef>
#include <string>
#include <vector>

#include "services/analytics/analytic_event.h"

namespace platform {
class IFacebookSdk;
}

namespace linkfall {

/// A cached event, with its own copy of the parameters.
struct AnalyticEventData {
    std::string eventName;
    float value = 0.0f;
    AnalyticParams param;
};

class FBAnalyticEvent final : public IAnalyticEvent {
public:
    /// The cache keeps the newest this many events; older ones are dropped.
    static constexpr std::size_t kMaxCachedEvents = 1000;

    /// `sdk` may be null (none installed: everything is cached); it must outlive the module.
    explicit FBAnalyticEvent(platform::IFacebookSdk* sdk) : m_Sdk(sdk) {}

    void Init() override {}
    void PushCachedEvents() override;
    void PushEvent(std::string_view eventName, float value, const AnalyticParams& param) override;
    void SetUserProperty(std::string_view, std::string_view) override {}

    const std::vector<AnalyticEventData>& CachedEvents() const { return m_ListCachedEvents; }

private:
    bool IsReady() const;

    platform::IFacebookSdk* m_Sdk;
    std::vector<AnalyticEventData> m_ListCachedEvents;
    bool m_ReportedFull = false;
};

}  // namespace linkfall
