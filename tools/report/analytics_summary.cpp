/*
 * Tallies the time-ordered calls into one Summary in a single pass. Summarise first picks the SDK
 * whose lines count as game events, then for each line decides whether a new session begins,
 * stretches the current session to that line and adds the line to the totals. CountGameEvent
 * updates the summary, the level and the session together, so their numbers come from the same
 * lines. The input must already be sorted by time, since sessions are cut purely by the order of
 * the lines.
 */
#include "tools/report/analytics_summary.h"

#include <optional>

namespace linkfall::report {
namespace {

using engine::json::Json;

// None when the key is missing or its value is not an integer, so a level written as text is not
// taken for a number.
std::optional<long long> WholeParam(const Json& params, const char* key) {
    const auto found = params.find(key);
    if (found == params.end() || !found->is_number_integer()) return std::nullopt;
    return found->get<long long>();
}

// Events lacking the text share the "(none)" entry instead of being dropped.
std::string TextParam(const Json& params, const char* key) {
    const auto found = params.find(key);
    if (found == params.end() || !found->is_string()) return "(none)";
    return found->get<std::string>();
}

// Only the chosen source passes, because the same event may be logged to both SDKs and would count
// twice. The name is required here, which is what lets CountGameEvent dereference it.
bool IsGameEvent(const AnalyticsLine& line, std::string_view source) {
    if (line.sdk != source || !line.name) return false;
    return line.call == (source == "facebook" ? "LogAppEvent" : "LogEvent");
}

void CountGameEvent(const AnalyticsLine& line, Summary& summary, SessionTally& session) {
    const std::string& name = *line.name;
    ++summary.gameEvents;
    ++summary.eventCounts[name];
    ++session.gameEvents;
    const bool levelEvent =
        name == "play_level" || name == "play_level_first_time" || name == "game_over";
    if (levelEvent) {
        const std::optional<long long> level = WholeParam(line.params, "level");
        if (!level) {
            // Such an event still counts in `gameEvents` and `eventCounts`, but in no level and
            // not in the session's starts, wins or losses.
            ++summary.levelEventsWithoutLevel;
        } else {
            // Creates a zeroed tally the first time a level is met.
            LevelTally& tally = summary.levels[*level];
            if (name == "play_level") {
                ++tally.started;
                ++session.levelsStarted;
            } else if (name == "play_level_first_time") {
                // Counted apart from `started`, which only "play_level" raises.
                ++tally.firstTime;
            } else {
                const auto isWin = line.params.find("isWin");
                // Only a real JSON boolean decides the result; a missing "isWin", a number or a
                // text goes to `endedUnknown` and leaves the session's wins and losses alone.
                if (isWin == line.params.end() || !isWin->is_boolean()) {
                    ++tally.endedUnknown;
                } else if (isWin->get<bool>()) {
                    ++tally.won;
                    ++session.won;
                } else {
                    ++tally.lost;
                    ++session.lost;
                }
            }
        }
    }
    if (name == "show_full_ad" || name == "show_reward_ad") ++session.adShows;
    if (name == "rev_all_ad") {
        // An impression without a value still counts, with no revenue.
        const double revenue = line.value.value_or(0.0);
        AdTypeTally& type = summary.adTypes[TextParam(line.params, "ad_type")];
        ++type.impressions;
        type.revenue += revenue;
        summary.adRevenue += revenue;
        session.adRevenue += revenue;
    }
}

}  // namespace

// Looks the name up with find, as the map is const here; an event never pushed gives 0.
long long Summary::Count(std::string_view name) const {
    const auto found = eventCounts.find(std::string(name));
    return found == eventCounts.end() ? 0 : found->second;
}

Summary Summarise(const AnalyticsLog& log) {
    Summary summary;
    if (log.HasSdk("facebook")) {
        summary.eventSource = "facebook";
    } else if (log.HasSdk("firebase")) {
        summary.eventSource = "firebase";
    }
    // The other SDKs' lines of a run may come just before Facebook's start-up; when the files
    // begin so, those lines join the first session rather than making one of their own.
    bool leadJoinsStartUp = false;
    // Only the first Facebook line matters: if it is a start-up, nothing of an earlier run was
    // kept in Facebook's lines.
    for (const AnalyticsLine& line : log.lines) {
        if (line.sdk != "facebook") continue;
        leadJoinsStartUp = line.call == "Init" || line.call == "ActivateApp";
        break;
    }
    bool awaitingStartUp = false;
    // Whether the last start-up line was an "Init" whose "ActivateApp" has not come yet.
    bool initAwaitsActivate = false;
    for (const AnalyticsLine& line : log.lines) {
        bool startUp = false;
        if (line.sdk == "facebook" && line.call == "Init") {
            startUp = true;
            initAwaitsActivate = true;
        } else if (line.sdk == "facebook" && line.call == "ActivateApp") {
            // An "ActivateApp" right after an "Init" belongs to the same start-up; one without it
            // is a start-up of its own.
            startUp = !initAwaitsActivate;
            initAwaitsActivate = false;
        }
        // The start-up that the leading lines were waiting for joins their session. With Firebase,
        // "Init", "ActivateApp", "Init" the first three lines make one session and the last opens
        // a second.
        if (startUp && awaitingStartUp) {
            awaitingStartUp = false;
        } else if (startUp || summary.sessions.empty()) {
            SessionTally& begun = summary.sessions.emplace_back();
            // False only when the log opens in the middle of a run.
            begun.startSeen = startUp || leadJoinsStartUp;
            begun.start = line.time;
            begun.startMs = line.timeMs;
            awaitingStartUp = !startUp && leadJoinsStartUp;
        }
        // There is always a session here, as the first line opens one whatever it is.
        SessionTally& session = summary.sessions.back();
        session.end = line.time;
        session.endMs = line.timeMs;

        if (IsGameEvent(line, summary.eventSource)) CountGameEvent(line, summary, session);
        if (line.sdk == "adjust" && line.call == "TrackEvent") {
            // Events without a name are gathered under one entry.
            AdjustTally& token = summary.adjustTokens[line.name.value_or("(no token)")];
            ++token.events;
            if (line.value) {
                ++token.withRevenue;
                token.revenue += *line.value;
                summary.adjustRevenue += *line.value;
                session.adjustRevenue += *line.value;
            }
        }
        // Kept apart from the game events, since IsGameEvent does not accept this call; a purchase
        // without a value adds to the count only.
        if (line.sdk == "facebook" && line.call == "LogPurchase") {
            ++summary.purchases;
            summary.purchaseSum += line.value.value_or(0.0);
        }
    }
    return summary;
}

}  // namespace linkfall::report
