#pragma once
// The desktop's stand-ins for the three analytics SDKs. Each writes every call it takes as one
// JSON line to a file of its own in the data folder (`analytics/facebook.jsonl`,
// `firebase.jsonl`, `adjust.jsonl`), for the report tool:
//   {"time":"…Z","sdk":"facebook","call":"LogAppEvent","name":…,"value":…,"params":{…}}
// Each comes up only some seconds after it is started, timed by the frame clock (they are
// frame stages, pumped at StagePoint::Devices), so the analytics modules' caches see real use
// and a headless run stays the same frame by frame. Main thread only.

#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/base/frame_loop.h"
#include "platform/analytics/analytics_sdks.h"
#include "platform/analytics/json_lines_file.h"

namespace platform {

struct DesktopAnalyticsConfig {
    /// Folder of the three files; empty: nothing is written.
    std::filesystem::path folder;
    /// A file past this many bytes moves to `<name>.1` and a fresh one starts.
    std::uintmax_t maxFileBytes = JsonLinesFile::kDefaultMaxBytes;
    /// Seconds of the frame clock from the start call until the SDK is up (0: at once).
    double startSeconds = 2.0;
    /// The lines' times; the system clock when empty.
    std::function<std::chrono::system_clock::time_point()> wallClock;
};

/// What the three stand-ins share: the file and the start-up timer.
class DesktopAnalyticsSdk : public engine::FrameStage {
public:
    /// Pump(engine::Time::UnscaledTime()).
    void RunStage() override;
    /// Moves the stand-in's clock to `now` (never back); a start that fell due completes.
    void Pump(double now);

protected:
    DesktopAnalyticsSdk(const DesktopAnalyticsConfig& config, const char* sdk);
    /// One line; `name` and `value` are null when absent.
    void Write(const char* call, const engine::json::Json& name, const engine::json::Json& value,
               engine::json::Json params);
    /// Runs `ready` once the start-up time has passed on the frame clock (at once for 0).
    void StartAfterDelay(std::function<void()> ready);

private:
    const char* m_Sdk;
    JsonLinesFile m_File;
    double m_StartSeconds;
    std::function<std::chrono::system_clock::time_point()> m_WallClock;
    double m_Now = 0.0;  ///< the frame clock as last seen
    std::optional<double> m_ReadyAt;
    std::function<void()> m_OnReady;
};

class DesktopFacebookSdk final : public IFacebookSdk, public DesktopAnalyticsSdk {
public:
    explicit DesktopFacebookSdk(const DesktopAnalyticsConfig& config = {});

    bool IsInitialized() const override { return m_Initialized; }
    /// Initialised once the start-up time has passed; `done` comes then, on the main thread.
    void Init(std::function<void()> done) override;
    void ActivateApp() override;
    std::string SdkVersion() const override { return "desktop"; }
    std::string AppId() const override { return {}; }
    void LogPurchase(double amount, const std::string& currency) override;
    void LogAppEvent(const std::string& name, double valueToSum, const SdkParams& params) override;

private:
    bool m_Initialized = false;
};

class DesktopFirebaseSdk final : public IFirebaseSdk, public DesktopAnalyticsSdk {
public:
    explicit DesktopFirebaseSdk(const DesktopAnalyticsConfig& config = {});

    /// Nothing to fix on the desktop: answers "available" once the start-up time has passed.
    void CheckAndFixDependencies(std::function<void(std::string status)> done) override;
    void LogEvent(const std::string& name, const std::vector<FirebaseParam>& params) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
};

class DesktopAdjustSdk final : public IAdjustSdk, public DesktopAnalyticsSdk {
public:
    explicit DesktopAdjustSdk(const DesktopAnalyticsConfig& config = {});

    /// Started once the start-up time has passed; events tracked before wait until then.
    void Start(const AdjustConfig& config) override;
    void TrackEvent(const AdjustEvent& event) override;
    std::string SdkVersion() const override { return "desktop"; }

    bool IsStarted() const { return m_Started; }

private:
    void Send(const AdjustEvent& event);

    bool m_Started = false;
    std::deque<AdjustEvent> m_Waiting;
};

}  // namespace platform
