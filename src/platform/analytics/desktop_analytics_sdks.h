#pragma once
// The desktop's stand-ins for the two analytics SDKs that need a start-up: they start at once
// and keep what they are given in the log, so the game runs the same start-up path as on a
// phone.

#include <string>

#include "platform/analytics/analytics_sdks.h"

namespace platform {

class DesktopFacebookSdk final : public IFacebookSdk {
public:
    bool IsInitialized() const override { return m_Initialized; }
    /// Initialises at once and answers on the caller's thread.
    void Init(std::function<void()> done) override;
    void ActivateApp() override;
    std::string SdkVersion() const override { return "desktop"; }
    std::string AppId() const override { return {}; }
    /// Logged; the desktop reports purchases nowhere.
    void LogPurchase(double amount, const std::string& currency) override;

    int Purchases() const { return m_Purchases; }

private:
    bool m_Initialized = false;
    int m_Purchases = 0;
};

class DesktopFirebaseSdk final : public IFirebaseSdk {
public:
    /// Nothing to fix on the desktop: answers "available" at once.
    void CheckAndFixDependencies(std::function<void(std::string status)> done) override;
};

}  // namespace platform
