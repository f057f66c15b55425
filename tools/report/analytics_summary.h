#pragma once
// The report's numbers: the analytics lines tallied into sessions, the level funnel, the
// continues, boosters, gifts, ad shows and revenue. Game events are read from Facebook's
// lines, which carry every event unchanged; Firebase's stand in only when Facebook's files
// are missing.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tools/report/analytics_log.h"

namespace linkfall::report {

struct LevelTally {
    long long started = 0;       ///< "play_level"
    long long firstTime = 0;     ///< "play_level_first_time"
    long long won = 0;           ///< "game_over" with "isWin" true
    long long lost = 0;          ///< "game_over" with "isWin" false
    long long endedUnknown = 0;  ///< "game_over" without a yes-or-no "isWin"
};

/// A session begins at each start-up of the game as Facebook's lines record it: an "Init"
/// line, together with the "ActivateApp" that follows it, or an "ActivateApp" alone (the SDK
/// was already up). Facebook's lines before the first start-up kept form a session of their
/// own; the other SDKs' lines just before it join the start-up's session.
struct SessionTally {
    bool startSeen = false;  ///< false: it began before the oldest line the files keep
    std::string start;       ///< time of its first line
    std::string end;         ///< time of its last line
    long long startMs = 0;
    long long endMs = 0;
    long long gameEvents = 0;
    long long levelsStarted = 0;
    long long won = 0;
    long long lost = 0;
    long long adShows = 0;       ///< "show_full_ad" and "show_reward_ad"
    double adRevenue = 0.0;      ///< the values of "rev_all_ad"
    double adjustRevenue = 0.0;  ///< the revenue of Adjust's events
};

struct AdTypeTally {
    long long impressions = 0;
    double revenue = 0.0;
};

struct AdjustTally {
    long long events = 0;
    long long withRevenue = 0;
    double revenue = 0.0;
};

struct Summary {
    std::string eventSource;  ///< "facebook", "firebase", or empty when neither is there
    long long gameEvents = 0;
    std::map<std::string, long long> eventCounts;  ///< game event name → times pushed
    std::map<long long, LevelTally> levels;        ///< by the events' "level"
    long long levelEventsWithoutLevel = 0;         ///< level events with no whole "level"
    std::vector<SessionTally> sessions;
    std::map<std::string, AdTypeTally> adTypes;  ///< "rev_all_ad" by its "ad_type"
    double adRevenue = 0.0;
    std::map<std::string, AdjustTally> adjustTokens;  ///< Adjust's "TrackEvent" by token
    double adjustRevenue = 0.0;
    long long purchases = 0;  ///< Facebook's "LogPurchase"
    double purchaseSum = 0.0;

    /// How many times the game event `name` was pushed.
    long long Count(std::string_view name) const;
};

Summary Summarise(const AnalyticsLog& log);

}  // namespace linkfall::report
