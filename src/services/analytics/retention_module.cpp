#include "services/analytics/retention_module.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/base/log.h"
#include "services/analytics/kept_setting.h"

namespace linkfall {

void RetentionModule::UpdateTimeNow() {
    IDataService& store = m_Store();
    const WallTicks now = ToWallTicks(m_TimeServer.GetTimeNowToLocal(), m_Clock);

    WallTicks first = now;
    WallTicks last = now;
    if (!store.HasKey(kFirstTimeKey)) {
        store.SetString(kFirstTimeKey, WallTicksText(now));
        store.SetString(kLastTimeKey, WallTicksText(now));
    } else {
        first = ReadTicks(store, kFirstTimeKey, now);
        last = ReadTicks(store, kLastTimeKey, now);
    }
    m_FirstTime = first;
    m_LastTime = last;
    int countDate = ReadCounter(store, kCountDateKey);
    int countDay = ReadCounter(store, kCountDayKey);

    // Only a later day is a new one: a clock set back to a day already counted, and then
    // put right, must not count that day twice. So the last time never moves back either.
    if (WallDay(now) > WallDay(last) && countDate < INT_MAX) ++countDate;
    m_LastTime = std::max(last, now);
    store.SetString(kLastTimeKey, WallTicksText(m_LastTime));

    // Whole days since the first answer, fractions dropped; before it, nothing changes.
    const WallTicks elapsed = now - first;
    if (elapsed >= 0) {
        const WallTicks days = elapsed / kTicksPerDay;
        const int dayNumber = days >= INT_MAX - 1 ? INT_MAX : static_cast<int>(days) + 1;
        countDay = std::max(countDay, dayNumber);
    }

    m_CountDate = countDate;
    m_CountDay = countDay;
    store.SetInt(kCountDateKey, m_CountDate);
    store.SetInt(kCountDayKey, m_CountDay);
}

WallTicks RetentionModule::ReadTicks(IDataService& store, std::string_view key, WallTicks now) {
    if (!store.HasKey(key)) return now;
    const std::string text = StoredText(store, key);
    if (std::optional<WallTicks> ticks = ParseWallTicks(text)) return *ticks;
    const std::string kept = KeepSettingAside(store, key, text, m_Clock.Now());
    engine::Log::Warning("Stored '" + std::string(key) +
                         "' is not a tick count; using the time now (the stored text is kept "
                         "under '" +
                         kept + "')");
    store.SetString(key, WallTicksText(now));
    return now;
}

int RetentionModule::ReadCounter(IDataService& store, std::string_view key) {
    if (!store.HasKey(key)) return 1;
    // Asked with two defaults, so a value of another type tells itself from a stored 0.
    const int count = store.GetInt(key, 0);
    const bool isInt = count != 0 || store.GetInt(key, -1) != -1;
    if (isInt && count >= 1) return count;
    const std::string kept = KeepSettingAside(store, key, StoredText(store, key), m_Clock.Now());
    engine::Log::Warning("Stored '" + std::string(key) + "' is not a day count; counting from 1 " +
                         "(the stored value is kept under '" + kept + "')");
    return 1;
}

}  // namespace linkfall
