/*
 * Converts events to the SDK's names and parameter types and sends them, or caches them while the
 * SDK is not ready. PushCachedEvents replays events first and user properties after them, through
 * the same methods that take new ones. A failed start-up empties the event cache and stops it from
 * filling again, while properties are still stored.
 */
#include "services/analytics/firebase_analytic_module.h"

#include "engine/base/log.h"
#include "platform/analytics/analytics_sdks.h"
#include "services/analytics/analytic_text.h"
#include "services/sdk/set_up_sdk_service.h"

namespace linkfall {
namespace {

// Indexed by the variant index of a parameter value, so the order here must be that of the
// variant's alternatives.
constexpr const char* kTypeNames[] = {"long", "double", "string", "bool"};

}  // namespace

// "level-up done" becomes "level_up_done"; all other characters stay as they are.
std::string FirebaseAnalyticModule::FirebaseName(std::string_view eventName) {
    std::string name(eventName);
    for (char& c : name) {
        if (c == ' ' || c == '-') c = '_';
    }
    return name;
}

bool FirebaseAnalyticModule::IsReady() const {
    // Both are needed: a start-up reported as ready is no use without an SDK object to call.
    return m_Sdk != nullptr && m_FirebaseSDK.IsReady();
}

bool FirebaseAnalyticModule::HasFailed() {
    // Any other state may still lead to a ready SDK, so events go on being cached.
    if (m_FirebaseSDK.GetState() != SdkState::FailInit) return false;
    // The warning and the emptying happen once; later calls just answer true.
    if (!m_ReportedFailed) {
        m_ReportedFailed = true;
        engine::Log::Warning("Firebase did not start: its " +
                             std::to_string(m_ListCachedEvents.size()) +
                             " cached events and every later one are dropped");
        // The count in the warning is read before this line. Clearing alone keeps the memory, so
        // the shrink asks for its release.
        m_ListCachedEvents.clear();
        m_ListCachedEvents.shrink_to_fit();
    }
    return true;
}

void FirebaseAnalyticModule::PushEvent(std::string_view eventName, float value,
                                       const AnalyticParams& param) {
    if (IsDisable()) return;
    if (!IsReady()) {
        engine::Log::Info("Push Firebase Event Failed: " + std::string(eventName));
        // A copy: the hub's map is changed by the next push.
        if (!HasFailed()) m_ListCachedEvents.push_back({std::string(eventName), value, param});
        return;
    }
    const std::string name = FirebaseName(eventName);
    // A whole-number level replaces the value: an event pushed with value 1 and level 7 goes out
    // with 7. A level stored as a real number or text leaves the value alone.
    if (auto level = param.find("level"); level != param.end()) {
        if (const long long* number = std::get_if<long long>(&level->second)) {
            value = static_cast<float>(*number);
        }
    }
    std::vector<platform::FirebaseParam> params;
    // Two more than the event's own parameters, for the value and the currency put in front.
    params.reserve(param.size() + 2);
    params.push_back({platform::IFirebaseSdk::kParameterValue, AnalyticValueAsDouble(value)});
    params.push_back({platform::IFirebaseSdk::kParameterCurrency, std::string("USD")});
    for (const auto& [key, entry] : param) {
        engine::Log::Info("Firebase parameter " + key + ": " + kTypeNames[entry.index()]);
        if (const long long* number = std::get_if<long long>(&entry)) {
            params.push_back({key, *number});
        } else if (const double* real = std::get_if<double>(&entry)) {
            params.push_back({key, *real});
        } else if (const std::string* text = std::get_if<std::string>(&entry)) {
            params.push_back({key, *text});
        }
        // A yes/no has no parameter type in the SDK: left out.
    }
    // Logs the name as the game gave it, but the value after a level has replaced it.
    engine::Log::Info("Push Firebase Event: " + std::string(eventName) + ", " +
                      AnalyticValueText(value));
    m_Sdk->LogEvent(name, params);
}

void FirebaseAnalyticModule::PushCachedEvents() {
    if (IsDisable()) return;
    if (!m_ListCachedEvents.empty()) {
        engine::Log::Info("Push Firebase Cached Events: " +
                          std::to_string(m_ListCachedEvents.size()));
        // Taken out first: events that still find the SDK not ready go back into a fresh
        // cache, in order, and the replay never walks a list it appends to.
        std::vector<AnalyticEventData> cached = std::move(m_ListCachedEvents);
        m_ListCachedEvents.clear();
        for (const AnalyticEventData& event : cached) {
            PushEvent(event.eventName, event.value, event.param);
        }
    }
    if (!m_CacheSetProperty.empty()) {
        engine::Log::Info("Set Firebase Cached Property: " +
                          std::to_string(m_CacheSetProperty.size()));
        // Taken out like the events, because SetUserProperty writes back into this map while the
        // SDK is not ready.
        auto cached = std::move(m_CacheSetProperty);
        m_CacheSetProperty.clear();
        for (const auto& [name, property] : cached) SetUserProperty(name, property);
    }
}

void FirebaseAnalyticModule::SetUserProperty(std::string_view name, std::string_view property) {
    if (IsDisable()) return;
    if (IsReady()) {
        m_Sdk->SetUserProperty(std::string(name), std::string(property));
        return;
    }
    // Properties are few and replace each other by name, so they stay bounded even when the
    // SDK never comes.
    m_CacheSetProperty.insert_or_assign(std::string(name), std::string(property));
}

}  // namespace linkfall
