/*
 * Sends an event straight to the SDK when that is initialised and otherwise stores a copy in a
 * cache. PushCachedEvents replays the cache through PushEvent. A push to a ready SDK does not look
 * at the cache, so the caller has to replay first to keep the order.
 */
#include "services/analytics/fb_analytic_event.h"

#include "engine/base/log.h"
#include "platform/analytics/analytics_sdks.h"
#include "services/analytics/analytic_text.h"

namespace linkfall {

bool FBAnalyticEvent::IsReady() const {
    return m_Sdk != nullptr && m_Sdk->IsInitialized();
}

void FBAnalyticEvent::PushEvent(std::string_view eventName, float value,
                                const AnalyticParams& param) {
    if (IsDisable()) return;
    if (!IsReady()) {
        engine::Log::Info("Push Facebook Event Failed: " + std::string(eventName));
        // With 1000 events waiting, the next one pushes out the first, so the size never passes
        // the limit.
        if (m_ListCachedEvents.size() >= kMaxCachedEvents) {
            // One warning for a full cache, not one per dropped event; a replay arms it again.
            if (!m_ReportedFull) {
                engine::Log::Warning("Facebook event cache is full (" +
                                     std::to_string(kMaxCachedEvents) +
                                     " events): the oldest are dropped until the SDK is up");
                m_ReportedFull = true;
            }
            m_ListCachedEvents.erase(m_ListCachedEvents.begin());
        }
        // A copy: the hub's map is changed by the next push.
        m_ListCachedEvents.push_back({std::string(eventName), value, param});
        return;
    }
    engine::Log::Info("Push Facebook Event: " + std::string(eventName) + ", " +
                      AnalyticValueText(value));
    platform::SdkParams params;
    params.reserve(param.size());
    for (const auto& [name, entry] : param) {
        // The visitor sees the held type itself, so a number stays a number in the SDK's list.
        std::visit([&params, &name](const auto& v) { params.emplace_back(name, v); }, entry);
    }
    m_Sdk->LogAppEvent(std::string(eventName), AnalyticValueAsDouble(value), params);
}

void FBAnalyticEvent::PushCachedEvents() {
    if (IsDisable() || !IsReady() || m_ListCachedEvents.empty()) return;
    engine::Log::Info("Push Facebook CachedEvents: " + std::to_string(m_ListCachedEvents.size()));
    // Taken out first: an event that fails again goes back into a fresh cache, in order, and
    // the replay never walks a list it appends to.
    std::vector<AnalyticEventData> cached = std::move(m_ListCachedEvents);
    // A moved-from vector has no promised content, so it is emptied explicitly.
    m_ListCachedEvents.clear();
    m_ReportedFull = false;
    for (const AnalyticEventData& event : cached)
        PushEvent(event.eventName, event.value, event.param);
}

}  // namespace linkfall
