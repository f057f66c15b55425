/*
 * Looks up the device's country over HTTPS and tracks each lookup from request to callback.
 * RequestInfo files a Pending entry under a new id, OnAnswer judges the answer, and Finish removes
 * the entry and calls back; Update ends entries that waited too long through the same Finish. An
 * entry's presence in m_Pending marks its lookup as open, so whichever of answer and watchdog
 * comes second finds no entry and changes nothing.
 */
#include "services/location/user_location_ip.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/main_thread_dispatcher.h"
#include "frame/settings.h"
#include "platform/net/http_get.h"
#include "services/answer_text.h"

namespace linkfall {

UserLocationIP::UserLocationIP(std::function<bool()> isEditor, std::function<double()> realtime,
                               platform::IHttpGet* http)
    : m_IsEditor(std::move(isEditor)), m_Realtime(std::move(realtime)), m_Http(http) {
    const Settings defaults;
    endpointURL = defaults.ipLocationUrl + defaults.ipLocationPath;
    std::string error;
    m_RegionDB = ParseRegionDB(BuiltInRegionText(), &error);
    if (!error.empty()) engine::Log::Error("UserLocationIP: " + error);
}

UserLocationIP::~UserLocationIP() = default;

void UserLocationIP::RequestInfo(std::function<void(bool)> callback) {
    const unsigned id = ++m_NextId;
    // Filed before anything can answer, because OnAnswer drops ids it does not find. The two
    // failures below answer at once, so the callback can run before RequestInfo returns.
    m_Pending.push_back(Pending{id, m_Realtime(), std::move(callback)});
    platform::IHttpGet* http = m_Http != nullptr ? m_Http : platform::InstalledHttpGet();
    if (!IsHttpsAddress(endpointURL)) {
        OnAnswer(id, platform::HttpAnswer{0, {}, "not an https:// address"});
        return;
    }
    if (http == nullptr) {
        OnAnswer(id, platform::HttpAnswer{0, {}, "no HTTP client"});
        return;
    }
    std::weak_ptr<int> alive = m_Alive;
    http->Get(endpointURL, [this, alive, id](platform::HttpAnswer answer) {
        engine::MainThreadDispatcher::Instance().Post(
            [this, alive, id, answer = std::move(answer)] {
                // The test runs in the posted task, not in the HTTP callback: the client may be
                // destroyed while the task waits, and m_Alive expires with it.
                if (!alive.expired()) OnAnswer(id, answer);
            });
    });
}

void UserLocationIP::OnAnswer(unsigned id, const platform::HttpAnswer& answer) {
    const bool waiting = std::any_of(m_Pending.begin(), m_Pending.end(),
                                     [id](const Pending& pending) { return pending.id == id; });
    if (!waiting) return;  // the watchdog ended it
    if (!answer.error.empty() || answer.status < 200 || answer.status > 299) {
        const std::string why =
            answer.error.empty() ? "HTTP status " + std::to_string(answer.status) : answer.error;
        engine::Log::Warning("Error get location info: " + why);
        Finish(id, false);
        return;
    }
    engine::Log::Info("Location info: " + LoggedAnswer(answer.body));
    CountryInfoAnswer read = ReadCountryInfoAnswer(answer.body);
    if (!read.info) {
        engine::Log::Warning("Location info " + read.error);
        Finish(id, false);
        return;
    }
    // Stored before Finish, so the callback already reads the new country.
    m_Info = std::move(*read.info);
    m_IsHasInfo = true;
    Finish(id, true);
}

void UserLocationIP::Finish(unsigned id, bool result) {
    const auto it = std::find_if(m_Pending.begin(), m_Pending.end(),
                                 [id](const Pending& pending) { return pending.id == id; });
    if (it == m_Pending.end()) return;
    // The callback may start another lookup, which grows m_Pending and can invalidate `it`, so it
    // is moved out and its entry erased first.
    std::function<void(bool)> callback = std::move(it->callback);
    m_Pending.erase(it);
    if (callback) callback(result);
}

void UserLocationIP::Update() {
    if (m_Pending.empty()) return;
    const double now = m_Realtime();
    // Ids are gathered first because Finish erases from the vector being walked. A lookup begun at
    // 12.0 is late at 42.0, not yet at 41.9.
    std::vector<unsigned> late;
    for (const Pending& pending : m_Pending) {
        if (now - pending.startTime >= kRequestWatchdogSeconds) late.push_back(pending.id);
    }
    for (const unsigned id : late) {
        engine::Log::Warning("Error get location info: no answer within " +
                             std::to_string(static_cast<int>(kRequestWatchdogSeconds)) + " s");
        Finish(id, false);
    }
}

std::string UserLocationIP::GetRegion() const {
    return RegionOf(m_RegionDB, m_Info.countryCode);
}

bool UserLocationIP::IsRegionGDPR() const {
    if (m_IsEditor && m_IsEditor()) return true;
    // Until a lookup succeeds the region is empty, so this gives false.
    return GetRegion() == kRegionGDPR;
}

}  // namespace linkfall
