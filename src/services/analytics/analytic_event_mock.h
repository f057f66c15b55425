#pragma once
// The analytics module of a run without the SDKs (development): events and user properties go
// to the log only.

#include "services/analytics/analytic_event.h"

namespace linkfall {

class AnalyticEventMock final : public IAnalyticEvent {
public:
    void Init() override {}
    void PushCachedEvents() override {}
    void PushEvent(std::string_view eventName, float value, const AnalyticParams& param) override;
    void SetUserProperty(std::string_view name, std::string_view property) override;
};

}  // namespace linkfall
