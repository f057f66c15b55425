// The hub's side of the game's analytics events: each is read as the services see it and sent
// on with the hub's enrichment, and the event table's level lists are handed to the game flow.

#include "frame/analytics/game_play_analytic_event.h"
#include "services/services_controller.h"

namespace linkfall {

void ServicesController::PushEvent(const GamePlayAnalyticEvent& event) {
    const std::string name = event.Name;
    const float value = event.GetValue();
    AnalyticParams params = event.GetParams();
    PushEvent(name, value, &params);
}

std::optional<AnalyticLevelLists> ServicesController::AnalyticsLevelLists() const {
    if (!config.adjustEventConfig) return std::nullopt;
    return AnalyticLevelLists{config.adjustEventConfig->GetListPlayLevel(),
                              config.adjustEventConfig->GetListPlayLevelFirstTime()};
}

}  // namespace linkfall
