/*
 * Copies an unusable stored value to a free key, and reads a value of unknown type as text for
 * that copy.
 */
#include "services/analytics/kept_setting.h"

#include <climits>

#include "frame/kept_records.h"

namespace linkfall {

std::string KeepSettingAside(IDataService& store, std::string_view key, std::string_view text,
                             std::chrono::system_clock::time_point when) {
    std::string kept;
    // The empty name forces a first round; after that the counter rises while the name is taken,
    // so no earlier copy is overwritten.
    for (int counter = 1; kept.empty() || store.HasKey(kept); ++counter) {
        kept = KeptName(key, when, counter);
    }
    store.SetString(kept, text);
    return kept;
}

std::string StoredText(IDataService& store, std::string_view key) {
    if (!store.HasKey(key)) return {};
    // Each type is told apart by asking with two defaults no stored value can match both.
    std::string text = store.GetString(key, "\x01");
    if (text != "\x01" || store.GetString(key, "\x02") != "\x02") return text;
    const int asInt = store.GetInt(key, INT_MIN);
    if (asInt != INT_MIN || store.GetInt(key, INT_MAX) != INT_MAX) return std::to_string(asInt);
    // Neither text nor int, so read as a float, with six decimals: 0.5 gives "0.500000".
    return std::to_string(store.GetFloat(key, 0.0f));
}

}  // namespace linkfall
