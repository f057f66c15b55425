/*
 * Turns an event or a user property into one line of the log and passes it nowhere else. The value
 * of an event is left out of its line, which holds just the name and parameters.
 */
#include "services/analytics/analytic_event_mock.h"

#include <string>

#include "engine/base/log.h"
#include "services/analytics/analytic_text.h"

namespace linkfall {

void AnalyticEventMock::PushEvent(std::string_view eventName, float, const AnalyticParams& param) {
    if (IsDisable()) return;
    engine::Log::Info("AnalyticMockEvent " + std::string(eventName) + ": " +
                      AnalyticParamsJson(param));
}

void AnalyticEventMock::SetUserProperty(std::string_view name, std::string_view property) {
    if (IsDisable()) return;
    engine::Log::Info("AnalyticMock SetUserProperty: " + std::string(name) + "; " +
                      std::string(property));
}

}  // namespace linkfall
