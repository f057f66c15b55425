#pragma once
// The shipped analytics event table: the level and revenue milestones the game reports and the
// attribution tokens they go under.

#include "content/analytics_event_config.h"

namespace linkfall::content {

/// The table content/game/analytics_events.json holds.
AdjustAnalyticEventConfig MakeAnalyticsEventTable();

}  // namespace linkfall::content
