#pragma once
// The three analytics SDKs as the services hub uses them: start-up, events with parameters,
// user properties, purchase reports. Answers may come on another thread; the caller posts them
// to the main thread. With no SDK installed (tests, tools) the hub's start-up modules report
// the SDK as not started and the analytics modules keep or drop what they are given.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

/// One event parameter for an SDK that takes any of them: whole number, real number, text or
/// yes/no. The platform cannot see the game's own parameter type, so it has this twin of it.
using SdkParamValue = std::variant<long long, double, std::string, bool>;
/// Parameters in the order they are sent.
using SdkParams = std::vector<std::pair<std::string, SdkParamValue>>;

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
    /// Logs an app event with its value to sum and its parameters, whatever their types.
    virtual void LogAppEvent(const std::string& name, double valueToSum,
                             const SdkParams& params) = 0;
};

/// A Firebase event parameter: the SDK takes longs, doubles and texts only.
struct FirebaseParam {
    std::string name;
    std::variant<long long, double, std::string> value;
};

class IFirebaseSdk {
public:
    virtual ~IFirebaseSdk() = default;
    /// Checks and fixes the SDK's dependencies; `done` gets the status ("available" when
    /// the SDK can be used).
    virtual void CheckAndFixDependencies(std::function<void(std::string status)> done) = 0;
    /// The SDK's standard parameter names for an event's value and its currency.
    static constexpr const char* kParameterValue = "value";
    static constexpr const char* kParameterCurrency = "currency";
    virtual void LogEvent(const std::string& name, const std::vector<FirebaseParam>& params) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
};

/// How the attribution SDK is started.
struct AdjustConfig {
    enum class Environment { Sandbox, Production };
    enum class LogLevel { Verbose, Debug, Info, Warn, Error, Assert, Suppress };

    std::string appToken;
    Environment environment = Environment::Production;
    LogLevel logLevel = LogLevel::Suppress;
    /// The SDK only honours Suppress when this is set.
    bool allowSuppressLogLevel = true;
    bool sendInBackground = false;
    bool eventBufferingEnabled = false;
    bool launchDeferredDeeplink = false;
};

/// One attribution event: its token and, for revenue events, the amount and currency.
struct AdjustEvent {
    std::string token;
    std::optional<double> revenue;
    std::string currency;  ///< set with `revenue`
};

class IAdjustSdk {
public:
    virtual ~IAdjustSdk() = default;
    /// Starts the SDK; events tracked before it is up are its own to hold.
    virtual void Start(const AdjustConfig& config) = 0;
    virtual void TrackEvent(const AdjustEvent& event) = 0;
    virtual std::string SdkVersion() const = 0;
};

/// The installed SDKs; null when none is.
IFacebookSdk* InstalledFacebookSdk();
IFirebaseSdk* InstalledFirebaseSdk();
IAdjustSdk* InstalledAdjustSdk();
void InstallFacebookSdk(std::shared_ptr<IFacebookSdk> sdk);
void InstallFirebaseSdk(std::shared_ptr<IFirebaseSdk> sdk);
void InstallAdjustSdk(std::shared_ptr<IAdjustSdk> sdk);

}  // namespace platform
