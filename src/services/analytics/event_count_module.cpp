#include "services/analytics/event_count_module.h"

#include <chrono>
#include <climits>

#include "engine/base/log.h"
#include "services/analytics/kept_setting.h"

namespace linkfall {
namespace {

std::string KeyOf(std::string_view eventName) {
    return std::string(EventCountModule::kKeyPrefix) + std::string(eventName);
}

}  // namespace

int EventCountModule::GetCount(std::string_view eventName) {
    IDataService& store = m_Store();
    const std::string key = KeyOf(eventName);
    if (!store.HasKey(key)) return 0;
    // Asked with two defaults, so a value of another type tells itself from a stored -1.
    const int count = store.GetInt(key, -1);
    const bool isInt = count != -1 || store.GetInt(key, -2) != -2;
    if (isInt && count >= 0) return count;
    // Never written by us: keep it and count on from zero.
    const std::string text = StoredText(store, key);
    const std::string kept = KeepSettingAside(store, key, text, std::chrono::system_clock::now());
    engine::Log::Warning("Stored event counter '" + key + "' holds '" + text +
                         "', not a count; counting from 0 (kept under '" + kept + "')");
    store.SetInt(key, 0);
    return 0;
}

int EventCountModule::IncreaseCount(std::string_view eventName) {
    const int count = GetCount(eventName);
    const int next = count == INT_MAX ? count : count + 1;
    m_Store().SetInt(KeyOf(eventName), next);
    return next;
}

void EventCountModule::ResetCount(std::string_view eventName) {
    m_Store().SetInt(KeyOf(eventName), 0);
}

}  // namespace linkfall
