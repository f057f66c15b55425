#pragma once
// The start-up side of the two analytics SDKs that need one, as the services hub starts them.
// Answers may come on another thread; the caller posts them to the main thread. With no SDK
// installed (tests, tools) the hub's start-up modules report the SDK as not started.

#include <functional>
#include <memory>
#include <string>

namespace platform {

class IFacebookSdk {
public:
    virtual ~IFacebookSdk() = default;
    virtual bool IsInitialized() const = 0;
    /// Starts initialising; `done` comes once it ended, whatever the outcome.
    virtual void Init(std::function<void()> done) = 0;
    /// Tells the SDK the app was activated.
    virtual void ActivateApp() = 0;
    virtual std::string SdkVersion() const = 0;
    /// The configured app id, or empty.
    virtual std::string AppId() const = 0;
    /// Reports a purchase of `amount` in `currency` ("USD").
    virtual void LogPurchase(double amount, const std::string& currency) = 0;
};

class IFirebaseSdk {
public:
    virtual ~IFirebaseSdk() = default;
    /// Checks and fixes the SDK's dependencies; `done` gets the status ("available" when
    /// the SDK can be used).
    virtual void CheckAndFixDependencies(std::function<void(std::string status)> done) = 0;
};

/// The installed SDKs; null when none is.
IFacebookSdk* InstalledFacebookSdk();
IFirebaseSdk* InstalledFirebaseSdk();
void InstallFacebookSdk(std::shared_ptr<IFacebookSdk> sdk);
void InstallFirebaseSdk(std::shared_ptr<IFirebaseSdk> sdk);

}  // namespace platform
