/*
 * Starts the attribution SDK at construction and afterwards translates game event names into its
 * tokens. The token table and the revenue list are filled in after construction, and an event
 * pushed before the table is set is dropped, not kept for later. With a null SDK the object still
 * works but sends nothing.
 */
#include "services/analytics/adjust_analytic_module.h"

#include <algorithm>

#include "engine/base/log.h"
#include "platform/analytics/analytics_sdks.h"
#include "services/analytics/analytic_text.h"
#include "util/mask_secret.h"

namespace linkfall {
namespace {

// An empty text counts as blank, because all_of is true for an empty range. The range '\t' to '\r'
// covers tab, line feed, vertical tab, form feed and carriage return.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

}  // namespace

AdjustAnalyticModule::AdjustAnalyticModule(const std::string& androidID, const std::string& iosID,
                                           platform::IAdjustSdk* sdk)
    : m_Sdk(sdk) {
    // The game does not run on Android here (the desktop), so the other platform's token is
    // the one.
    (void)androidID;
    const std::string& token = iosID;
    // Diagnostics for the support log, not problems: information, with the token masked.
    engine::Log::Info("Adjust AppID: " +
                      (IsBlank(token) ? std::string("null") : MaskSecret(token)));
    if (m_Sdk == nullptr) {
        engine::Log::Info("Adjust Version:none installed");
        return;
    }
    platform::AdjustConfig config;
    config.appToken = token;
    config.environment = platform::AdjustConfig::Environment::Production;
    config.logLevel = platform::AdjustConfig::LogLevel::Suppress;
    config.allowSuppressLogLevel = true;
    config.sendInBackground = false;
    config.eventBufferingEnabled = false;
    config.launchDeferredDeeplink = false;
    m_Sdk->Start(config);
    engine::Log::Info("Adjust Version:" + m_Sdk->SdkVersion());
}

void AdjustAnalyticModule::PushEvent(std::string_view eventName, float value,
                                     const AnalyticParams&) {
    if (IsDisable() || !DictEvent || m_Sdk == nullptr) return;
    // The map's transparent comparator lets the string_view be looked up without building a
    // string. A name missing from the table is skipped silently.
    const auto entry = DictEvent->find(eventName);
    if (entry == DictEvent->end()) return;
    platform::AdjustEvent event;
    event.token = entry->second;
    // The revenue list is matched by game event name, not by token. An event outside it is still
    // sent, but its value is left out.
    if (std::find(m_ListEventRev.begin(), m_ListEventRev.end(), eventName) !=
        m_ListEventRev.end()) {
        event.revenue = AnalyticValueAsDouble(value);
        event.currency = "USD";
    }
    m_Sdk->TrackEvent(event);
    engine::Log::Info("Push Adjust Event:" + event.token);
}

}  // namespace linkfall
