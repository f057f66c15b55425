/*
 * Turns a spreadsheet of analytics events into a table and derives event lists and milestones from
 * it. ParseSheetAnswer turns JSON text into rows of cells, and FromSheetRows matches those cells
 * to headings and fills listData. The getters then scan listData on each call and cache nothing.
 * Milestone numbers are not stored apart: GetListValueEvent cuts them out of the event names, and
 * the level, ad and cent getters differ mainly in the prefix they pass to it.
 */
#include "content/analytics_event_config.h"

#include <charconv>
#include <cstddef>
#include <limits>
#include <utility>

#include "engine/base/json_util.h"
#include "engine/base/log.h"

namespace linkfall {
namespace {

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n\f\v";
    const std::size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(kSpace);
    return text.substr(first, last - first + 1);
}

// A whole number with optional surrounding spaces and sign; nothing else may follow.
std::optional<int> ParseInt(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // from_chars takes a minus sign itself, so without this check "+-5" would pass as a number. A
    // sign followed by a space is refused here as well.
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    long long number = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    // The sign is applied before the range check, so -2147483648 is accepted while 2147483648 is
    // not.
    if (negative) number = -number;
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(number);
}

std::string JoinNumbers(const std::vector<int>& numbers) {
    std::string text;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0) text += ',';
        text += std::to_string(numbers[i]);
    }
    return text;
}

std::string StepText(double step) {
    std::string text = std::to_string(step);
    // "0.050000" reads better as "0.05".
    while (text.size() > 1 && text.back() == '0') text.pop_back();
    // A whole number is down to "10." by now, since the point kept the loop from eating the zero
    // of 10.
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

}  // namespace

std::map<std::string, std::string, std::less<>> AdjustAnalyticEventConfig::GetDictEvent() const {
    std::map<std::string, std::string, std::less<>> dict;
    for (const Param& param : listData) {
        if (param.gameEvent.empty() || param.android.adjustEventId.empty()) continue;
        // A later row with the same gameEvent replaces the id of an earlier one.
        dict[param.gameEvent] = param.android.adjustEventId;
    }
    return dict;
}

std::vector<std::string> AdjustAnalyticEventConfig::GetListEventRev(bool isAndroid) const {
    std::vector<std::string> events;
    for (const Param& param : listData) {
        const PlatformParam& platform = isAndroid ? param.android : param.iOS;
        if (platform.isAdjustRev) events.push_back(param.gameEvent);
    }
    return events;
}

// The prefix may stand anywhere in the name, not just at its start. The text after it, up to end
// when one is given, must be a whole number or the event is skipped. Values keep the table's order
// and its duplicates.
std::vector<int> AdjustAnalyticEventConfig::GetListValueEvent(std::string_view prefix,
                                                              std::string_view end) const {
    std::vector<int> values;
    for (const Param& param : listData) {
        const std::string_view name = param.gameEvent;
        const std::size_t at = name.find(prefix);
        if (at == std::string_view::npos) continue;
        std::string_view rest = name.substr(at + prefix.size());
        if (!end.empty()) {
            // A name without the closing part names no milestone.
            const std::size_t stop = rest.find(end);
            if (stop == std::string_view::npos) continue;
            rest = rest.substr(0, stop);
        }
        if (const std::optional<int> number = ParseInt(rest)) values.push_back(*number);
    }
    return values;
}

// "play_level_first_time_5" matches this prefix too, but leaves "first_time_5", which ParseInt
// refuses, so it counts only in the first-time list.
std::vector<int> AdjustAnalyticEventConfig::GetListPlayLevel() const {
    return GetListValueEvent("play_level_", "");
}

std::vector<int> AdjustAnalyticEventConfig::GetListPlayLevelFirstTime() const {
    return GetListValueEvent("play_level_first_time_", "");
}

std::map<RevAdType, std::vector<int>> AdjustAnalyticEventConfig::GetListMilestone() const {
    static constexpr std::pair<RevAdType, std::string_view> kKinds[] = {
        {RevAdType::INTER, "rev_inter_"},
        {RevAdType::BANNER, "rev_banner_"},
        {RevAdType::REWARD, "rev_reward_"},
        {RevAdType::INTER_N_REWARD, "rev_inter_n_reward_"},
    };
    // Indexed by the numeric value of RevAdType, so the order must follow that enum and not kKinds
    // above.
    static constexpr std::string_view kKindNames[] = {"BANNER", "INTER", "REWARD",
                                                      "INTER_N_REWARD"};
    std::map<RevAdType, std::vector<int>> milestones;
    for (const auto& [kind, prefix] : kKinds) {
        // The assignment creates the map entry even when no event matches, so each kind in kKinds
        // gets a list, perhaps an empty one. "rev_inter_n_reward_3" stays out of INTER because
        // "n_reward_3" is not a number.
        std::vector<int>& numbers = milestones[kind] = GetListValueEvent(prefix, "");
        // Information, not warnings: the hub reads the milestones at every start.
        engine::Log::Info(std::string(kKindNames[static_cast<int>(kind)]) + ":" +
                          JoinNumbers(numbers));
    }
    return milestones;
}

std::vector<RevMilestone> AdjustAnalyticEventConfig::GetListRevAllAdCentMilestone() const {
    std::vector<RevMilestone> milestones;
    for (const int cents : GetListValueEvent("rev_all_ad_", "_cent")) {
        // 5 cents give the name "rev_all_ad_5_cent" and a step of 0.05.
        RevMilestone& milestone =
            milestones.emplace_back("rev_all_ad_" + std::to_string(cents) + "_cent", cents / 100.0);
        engine::Log::Info(milestone.eventName + ":" + StepText(milestone.step));
    }
    return milestones;
}

AdjustAnalyticEventConfig AdjustAnalyticEventConfig::FromSheetRows(const SheetRows& rows,
                                                                   std::string* error) {
    AdjustAnalyticEventConfig table;
    if (rows.empty()) return table;

    // cell(0) to cell(5) below address these headings by position, so reordering them means
    // changing those indices.
    static constexpr std::string_view kColumns[] = {
        "Adjust Android",
        "Adjust iOS",
        "Firebase Android",
        "Firebase iOS",
        "Adjust in app revenue Android",
        "Adjust in app revenue iOS",
    };
    // No row is as long as the largest size_t, so a heading that was not found reads as an empty
    // cell, just like a row that is too short.
    constexpr std::size_t kMissing = static_cast<std::size_t>(-1);
    std::size_t column[std::size(kColumns)];
    for (std::size_t c = 0; c < std::size(kColumns); ++c) {
        column[c] = kMissing;
        const std::vector<std::string>& header = rows.front();
        for (std::size_t h = 0; h < header.size(); ++h) {
            if (header[h] == kColumns[c]) {
                column[c] = h;
                break;
            }
        }
    }

    for (std::size_t r = 1; r < rows.size(); ++r) {
        const std::vector<std::string>& row = rows[r];
        if (row.empty()) {
            const std::string message =
                "Event table row " + std::to_string(r) + " has no cell; the import stops there";
            // The rows read so far are still returned, so only error tells a shortened table from
            // a complete one; a full import leaves error untouched.
            engine::Log::Error(message);
            if (error) *error = message;
            return table;
        }
        const auto cell = [&](std::size_t c) -> std::string_view {
            return column[c] < row.size() ? Trim(row[column[c]]) : std::string_view{};
        };
        Param param;
        // The event name comes from the first cell whatever its heading says. The flags below are
        // true only for the exact text TRUE.
        param.gameEvent = std::string(Trim(row[0]));
        if (param.gameEvent.empty()) continue;
        param.android = {std::string(cell(0)), cell(2) == "TRUE", cell(4) == "TRUE"};
        param.iOS = {std::string(cell(1)), cell(3) == "TRUE", cell(5) == "TRUE"};
        table.listData.push_back(std::move(param));
    }
    return table;
}

// All or nothing: the first element of the wrong type discards the rows already gathered. An empty
// array is accepted and gives no rows, and an empty row passes here but ends the import in
// FromSheetRows if it comes after the headings.
std::optional<SheetRows> AdjustAnalyticEventConfig::ParseSheetAnswer(std::string_view answer,
                                                                     std::string* error) {
    const auto fail = [&](std::string message) -> std::optional<SheetRows> {
        if (error) *error = std::move(message);
        return std::nullopt;
    };
    std::string parseError;
    const std::optional<engine::json::Json> json = engine::json::Parse(answer, &parseError);
    if (!json) return fail("the answer is not JSON: " + parseError);
    if (!json->is_array()) return fail("the answer is not an array of rows");
    SheetRows rows;
    rows.reserve(json->size());
    for (std::size_t r = 0; r < json->size(); ++r) {
        const engine::json::Json& row = (*json)[r];
        if (!row.is_array()) return fail("row " + std::to_string(r) + " is not an array");
        std::vector<std::string>& cells = rows.emplace_back();
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (!row[c].is_string()) {
                return fail("row " + std::to_string(r) + " cell " + std::to_string(c) +
                            " is not a text");
            }
            cells.push_back(row[c].get<std::string>());
        }
    }
    return rows;
}

}  // namespace linkfall
