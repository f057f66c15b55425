#pragma once
// The analytics event table: which game events go to the attribution service under which
// token, which of them carry revenue, and the level and revenue milestones named by its rows
// ("play_level_5", "rev_inter_10", "rev_all_ad_5_cent"). The table is fixed at run time; the
// authoring import builds it from the rows of a spreadsheet (FromSheetRows).

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/base/json_record.h"
#include "frame/ad_types.h"
#include "frame/service_data.h"

namespace linkfall {

/// What one game event does on one platform.
struct PlatformParam {
    std::string adjustEventId;  ///< attribution event token; empty: not sent there
    bool isPushEventFirebase = false;
    bool isAdjustRev = false;  ///< the event's value goes to the attribution service as revenue

    static auto JsonFields() {
        using engine::json::Field;
        using P = PlatformParam;
        return std::make_tuple(Field("adjustEventId", &P::adjustEventId),
                               Field("isPushEventFirebase", &P::isPushEventFirebase),
                               Field("isAdjustRev", &P::isAdjustRev));
    }
};

/// One row of the table.
struct Param {
    std::string gameEvent;
    PlatformParam android;
    PlatformParam iOS;

    static auto JsonFields() {
        using engine::json::Field;
        return std::make_tuple(Field("gameEvent", &Param::gameEvent),
                               Field("android", &Param::android), Field("iOS", &Param::iOS));
    }
};

/// The rows of a spreadsheet as texts, row 0 the header.
using SheetRows = std::vector<std::vector<std::string>>;

struct AdjustAnalyticEventConfig {
    std::string adjustEventConfigUrl;  ///< the source spreadsheet
    std::vector<Param> listData;

    /// Game event → attribution token, for the rows with both; a later row replaces an earlier
    /// one. The Android token serves every platform.
    std::map<std::string, std::string, std::less<>> GetDictEvent() const;
    /// The game events whose `isAdjustRev` is set for the platform (`android`, or `iOS`).
    std::vector<std::string> GetListEventRev(bool isAndroid) const;
    /// The numbers in the event names that hold `prefix`: the text after its first occurrence,
    /// up to the next `end` (or the end of the name when `end` is empty), when it reads as a
    /// whole number; other names are skipped.
    std::vector<int> GetListValueEvent(std::string_view prefix, std::string_view end) const;
    /// Levels with a "play_level_N" row.
    std::vector<int> GetListPlayLevel() const;
    /// Levels with a "play_level_first_time_N" row.
    std::vector<int> GetListPlayLevelFirstTime() const;
    /// Show-count milestones per ad kind ("rev_inter_N", "rev_banner_N", "rev_reward_N",
    /// "rev_inter_n_reward_N"), every kind present, possibly empty.
    std::map<RevAdType, std::vector<int>> GetListMilestone() const;
    /// One cent milestone per "rev_all_ad_N_cent" row: step N / 100 USD.
    std::vector<RevMilestone> GetListRevAllAdCentMilestone() const;

    /// The table from the spreadsheet's rows. Column 0 holds the event names; the six named
    /// columns ("Adjust Android", …) may stand in any order and a missing one reads as empty.
    /// Rows without an event name are skipped. A row without any cell is an error: the table
    /// so far is returned and `error`, when given, names the row.
    static AdjustAnalyticEventConfig FromSheetRows(const SheetRows& rows,
                                                   std::string* error = nullptr);
    /// The sheet-export service's answer as rows: a JSON array of arrays of texts. Nullopt,
    /// with `error` saying what was wrong, for anything else.
    static std::optional<SheetRows> ParseSheetAnswer(std::string_view answer, std::string* error);

    static auto JsonFields() {
        using engine::json::Field;
        using A = AdjustAnalyticEventConfig;
        return std::make_tuple(Field("adjustEventConfigUrl", &A::adjustEventConfigUrl),
                               Field("listData", &A::listData));
    }
};

}  // namespace linkfall
