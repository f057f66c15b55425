/*
 * Keeps pending notifications sorted by fire time in memory and mirrors them to a JSON schedule
 * file. The constructor loads that file; Send and CancelAll change only the list and mark it
 * dirty, and Pump moves due entries from its front to the shown record. Flush writes the schedule,
 * and RunStage calls it right after Pump, so a frame's changes reach the disk together. Channels
 * are not saved and have to be registered again after a restart.
 */
#include "platform/notify/desktop_notifications.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <system_error>
#include <utility>

#include "engine/base/json_util.h"
#include "engine/base/log.h"
#include "platform/device/data_files.h"

namespace platform {
namespace {

using Clock = std::chrono::system_clock;
using engine::json::Json;

// The reader takes this exact text only, so changing it makes Load set existing schedule files
// aside.
constexpr const char* kFormat = "linkfall-notifications-1";

// Drops the fraction of a second: a time of 100.9 s is saved as 100, so after a reload it can fall
// due slightly sooner.
std::int64_t UnixSeconds(Clock::time_point when) {
    return std::chrono::duration_cast<std::chrono::seconds>(when.time_since_epoch()).count();
}

// Compares times only; entries with equal times count as ties, and the sort and insertion below
// keep those in order.
bool Sooner(const LocalNotification& a, const LocalNotification& b) {
    return a.fireAt < b.fireAt;
}

// Null means the file did not open; an empty file gives an empty string, which then fails as JSON.
std::optional<std::string> ReadWhole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A text member of `entry`, or null when it is missing or not text.
const std::string* TextOf(const Json& entry, const char* name) {
    auto it = entry.find(name);
    if (it == entry.end() || !it->is_string()) return nullptr;
    return it->get_ptr<const std::string*>();
}

}  // namespace

std::string ScheduleFileText(const std::vector<LocalNotification>& pending) {
    Json list = Json::array();
    for (const LocalNotification& n : pending) {
        list.push_back({{"channel", n.channel},
                        {"title", n.title},
                        {"text", n.text},
                        {"smallIcon", n.smallIcon},
                        {"largeIcon", n.largeIcon},
                        {"fireAt", UnixSeconds(n.fireAt)}});
    }
    return engine::json::DumpPretty(Json{{"format", kFormat}, {"pending", std::move(list)}}) + "\n";
}

// All or nothing: one bad entry fails the whole text, and no partial list is returned. `error` may
// be null.
std::optional<std::vector<LocalNotification>> ReadScheduleFile(std::string_view text,
                                                               std::string* error) {
    auto fail = [error](std::string why) -> std::optional<std::vector<LocalNotification>> {
        if (error != nullptr) *error = std::move(why);
        return std::nullopt;
    };
    std::string parseError;
    std::optional<Json> json = engine::json::Parse(text, &parseError);
    if (!json) return fail("not JSON (" + parseError + ")");
    // The object check comes first because value() throws on other JSON types; a missing format
    // becomes a JSON null, which does not match.
    if (!json->is_object() || json->value("format", Json()) != kFormat) {
        return fail(std::string("not a schedule of format ") + kFormat);
    }
    auto list = json->find("pending");
    if (list == json->end() || !list->is_array()) return fail("no list of pending notifications");
    std::vector<LocalNotification> pending;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& entry = (*list)[i];
        // Counted from 1 for the reader of the log: index 0 is reported as "pending notification
        // 1".
        const std::string where = "pending notification " + std::to_string(i + 1);
        if (!entry.is_object()) return fail(where + " is not an object");
        LocalNotification n;
        // All five texts must be present, but each may be empty.
        std::pair<const char*, std::string*> texts[] = {{"channel", &n.channel},
                                                        {"title", &n.title},
                                                        {"text", &n.text},
                                                        {"smallIcon", &n.smallIcon},
                                                        {"largeIcon", &n.largeIcon}};
        for (auto& [name, field] : texts) {
            const std::string* value = TextOf(entry, name);
            if (value == nullptr) return fail(where + ": " + name + " is missing or not text");
            *field = *value;
        }
        auto fireAt = entry.find("fireAt");
        if (fireAt == entry.end() || !fireAt->is_number_integer()) {
            return fail(where + ": fireAt is missing or not whole seconds");
        }
        const auto seconds = fireAt->get<std::int64_t>();
        // Within years 1970 to 9999: anything else is no time a notification was set for.
        if (seconds < 0 || seconds > 253'402'300'799LL)
            return fail(where + ": fireAt is out of range");
        n.fireAt = Clock::time_point(std::chrono::seconds(seconds));
        pending.push_back(std::move(n));
    }
    // Send and Pump rely on this order, and the file's own order is not trusted; equal times stay
    // as the file had them.
    std::stable_sort(pending.begin(), pending.end(), Sooner);
    return pending;
}

DesktopNotifications::DesktopNotifications(DesktopNotificationsConfig config)
    : m_Config(std::move(config)) {
    Load();
}

DesktopNotifications::~DesktopNotifications() {
    Flush();
}

void DesktopNotifications::Load() {
    const std::filesystem::path& file = m_Config.scheduleFile;
    if (file.empty()) return;
    std::error_code exists;
    // A failed check also counts as no file, and the schedule starts empty without a warning.
    if (!std::filesystem::exists(file, exists)) return;
    std::optional<std::string> text = ReadWhole(file);
    // This reason stands only when the file did not open; otherwise ReadScheduleFile replaces it
    // with its own.
    std::string why = "it cannot be read";
    if (text) {
        if (auto read = ReadScheduleFile(*text, &why)) {
            m_Pending = std::move(*read);
            return;
        }
    }
    // Kept aside, never overwritten: the next write starts a fresh schedule in its place.
    std::string keepError;
    const std::string stem = file.stem().string();
    // For notifications.json and n = 1 the name offered is notifications.broken-1.json.
    std::optional<std::filesystem::path> aside = WriteNewFile(
        file.parent_path(),
        [&stem](int n) { return stem + ".broken-" + std::to_string(n) + ".json"; },
        text.value_or(std::string()), &keepError);
    std::string message =
        "Notification: the schedule " + file.filename().string() + " does not read (" + why + "); ";
    if (aside) {
        std::error_code removed;
        std::filesystem::remove(file, removed);
        message += "kept aside as " + aside->filename().string() + ", ";
    } else {
        message += "it could not be kept aside (" + keepError + ") and is left as it is, ";
    }
    // The dirty flag stays unset here, so no new schedule is written until a Send changes the
    // list.
    engine::Log::Warning(message + "no notification is pending");
}

Clock::time_point DesktopNotifications::Now() const {
    return m_Config.clock ? m_Config.clock() : Clock::now();
}

// Registering an id again replaces that channel where it stands, so ids stay unique in the list.
void DesktopNotifications::RegisterChannel(const NotificationChannel& channel) {
    auto same = [&channel](const NotificationChannel& c) { return c.id == channel.id; };
    auto it = std::find_if(m_Channels.begin(), m_Channels.end(), same);
    if (it != m_Channels.end()) {
        *it = channel;
    } else {
        m_Channels.push_back(channel);
    }
}

void DesktopNotifications::CancelAll() {
    // An empty list is left undirtied, which spares a needless file write.
    if (m_Pending.empty()) return;
    m_Pending.clear();
    m_Dirty = true;
}

void DesktopNotifications::Send(const LocalNotification& notification) {
    auto same = [&notification](const NotificationChannel& c) {
        return c.id == notification.channel;
    };
    if (std::none_of(m_Channels.begin(), m_Channels.end(), same)) {
        engine::Log::Warning("Notification: channel '" + notification.channel +
                             "' was never registered");
    }
    // Inserts after entries with the same time: with 10, 20, 20, 30 pending, a new 20 goes in just
    // before the 30, so ties show in the order sent.
    auto at = std::upper_bound(m_Pending.begin(), m_Pending.end(), notification, Sooner);
    m_Pending.insert(at, notification);
    m_Dirty = true;
}

std::vector<LocalNotification> DesktopNotifications::Pending() const {
    return m_Pending;
}

// Times that passed while the game was closed count as due too, so the first call after a load
// shows them.
void DesktopNotifications::Pump(Clock::time_point now) {
    if (m_Config.presenter) m_Config.presenter->Poll();
    // The list is sorted, so the due entries are a prefix: with 10, 20, 30 pending and `now` at
    // 20, `due` ends at 2.
    std::size_t due = 0;
    while (due < m_Pending.size() && m_Pending[due].fireAt <= now) ++due;
    if (due == 0) return;
    for (std::size_t i = 0; i < due; ++i) {
        const LocalNotification& n = m_Pending[i];
        engine::Log::Info("Notification: shown \"" + n.title + "\": " + n.text);
        if (m_Config.presenter) m_Config.presenter->Show(n.title, n.text);
        m_Shown.push_back({n, now});
    }
    // Erased only after the loop, because `n` refers into this list while the entries are shown
    // and copied to the record.
    m_Pending.erase(m_Pending.begin(), m_Pending.begin() + static_cast<std::ptrdiff_t>(due));
    // Without this the file would keep the shown entries, and a restart would show them again.
    m_Dirty = true;
}

// Pump goes first so that what it has just shown leaves the file in the same frame.
void DesktopNotifications::RunStage() {
    Pump(Now());
    Flush();
}

// True also when there was nothing to write or no file is configured. After a failure the dirty
// flag stays set, so the next call tries again.
bool DesktopNotifications::Flush() {
    if (!m_Dirty || m_Config.scheduleFile.empty()) return true;
    std::string error;
    if (!ReplaceFile(m_Config.scheduleFile, ScheduleFileText(m_Pending), &error)) {
        // exchange returns the old value, so only the first failure in a row warns; a success
        // resets the flag and lets a later failure warn anew.
        if (!std::exchange(m_WriteFailed, true)) {
            engine::Log::Warning("Notification: the schedule could not be written (" + error + ")");
        }
        return false;
    }
    m_WriteFailed = false;
    m_Dirty = false;
    return true;
}

}  // namespace platform
