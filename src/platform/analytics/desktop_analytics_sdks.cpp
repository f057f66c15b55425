#include "platform/analytics/desktop_analytics_sdks.h"

#include <cstdio>

#include "engine/base/log.h"

namespace platform {

void DesktopFacebookSdk::Init(std::function<void()> done) {
    m_Initialized = true;
    if (done) done();
}

void DesktopFacebookSdk::ActivateApp() {
    engine::Log::Info("Desktop analytics SDK: app activated");
}

void DesktopFacebookSdk::LogPurchase(double amount, const std::string& currency) {
    ++m_Purchases;
    char text[64];
    std::snprintf(text, sizeof text, "%.6f", amount);
    engine::Log::Info("Desktop analytics SDK: purchase " + std::string(text) + " " + currency);
}

void DesktopFirebaseSdk::CheckAndFixDependencies(std::function<void(std::string status)> done) {
    if (done) done("available");
}

}  // namespace platform
