#pragma once
// The attribution service's module: starts its SDK at creation, and sends only the events the
// event table gives a token, with the event's value as revenue in USD for the events listed
// as revenue events. Parameters are not sent; the SDK holds what comes before it is up.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "services/analytics/analytic_event.h"

namespace platform {
class IAdjustSdk;
}

namespace linkfall {

class AdjustAnalyticModule final : public IAnalyticEvent {
public:
    using EventTokens = std::map<std::string, std::string, std::less<>>;

    /// Starts the SDK with the app token of this platform (`sdk` may be null: none installed,
    /// nothing is sent; it must outlive the module).
    AdjustAnalyticModule(const std::string& androidID, const std::string& iosID,
                         platform::IAdjustSdk* sdk);

    /// Game event name -> attribution event token; absent: nothing is sent.
    std::optional<EventTokens> DictEvent;
    /// The game events that carry their value as revenue.
    void SetListEventRev(std::vector<std::string> listEventRev) {
        m_ListEventRev = std::move(listEventRev);
    }

    void Init() override {}
    void PushCachedEvents() override {}
    void PushEvent(std::string_view eventName, float value, const AnalyticParams& param) override;
    void SetUserProperty(std::string_view, std::string_view) override {}

private:
    platform::IAdjustSdk* m_Sdk;
    std::vector<std::string> m_ListEventRev;
};

}  // namespace linkfall
