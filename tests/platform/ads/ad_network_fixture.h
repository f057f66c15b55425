/*
 * Lets tests drive a DesktopAdNetwork by hand and look at what it reported. A test calls Start,
 * makes requests, moves the clock with Wait or Pump and then reads the recorded calls; Wait(0.0)
 * leaves the clock alone but still delivers what is pending. Callbacks and log lines can arrive on
 * another thread, so both records sit behind a mutex and readers get copies. The listeners hold
 * plain pointers to these records, so the network has to be destroyed before them.
 */
#pragma once
// A desktop ad network on a fresh clock with a listener that writes down every callback (which
// one, its unit, code and ad information, and the thread it came on), and the log collected
// instead of printed.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/time.h"
#include "platform/ads/desktop_ad_network.h"

namespace platform::testing {

// One recorded call. Fields that a callback does not carry keep a filler: onInitialized has an
// empty unit, and callbacks without an error code are recorded as Unspecified.
struct Callback {
    std::string name;
    std::string unit;
    AdErrorCode code = AdErrorCode::Unspecified;
    AdInfo info;
    std::thread::id thread;
};

/// Every callback of a listener, in order. Callbacks may come on any thread.
class CallbackLog {
public:
    // Each handler captures this, so the log must outlive every network that was given the
    // listener and must not be moved meanwhile.
    AdListener Listener() {
        AdListener l;
        l.onInitialized = [this] { Add("onInitialized", "", {}, {}); };
        l.onBannerLoaded = Info("onBannerLoaded");
        l.onBannerLoadFailed = Code("onBannerLoadFailed");
        l.onBannerClicked = Info("onBannerClicked");
        l.onInterstitialLoaded = Info("onInterstitialLoaded");
        l.onInterstitialLoadFailed = Code("onInterstitialLoadFailed");
        l.onInterstitialDisplayFailed = Display("onInterstitialDisplayFailed");
        l.onInterstitialHidden = Info("onInterstitialHidden");
        l.onRewardedLoaded = Info("onRewardedLoaded");
        l.onRewardedLoadFailed = Code("onRewardedLoadFailed");
        l.onRewardedDisplayFailed = Display("onRewardedDisplayFailed");
        l.onRewardedReceivedReward = Info("onRewardedReceivedReward");
        l.onRewardedHidden = Info("onRewardedHidden");
        l.onRevenuePaid = Info("onRevenuePaid");
        return l;
    }

    // Returns a copy made under the lock, so the caller can walk through it while further
    // callbacks are being added.
    std::vector<Callback> All() const {
        std::lock_guard lock(m_Mutex);
        return m_Calls;
    }
    /// The names in order.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Callback& call : All()) names.push_back(call.name);
        return names;
    }
    int Count(std::string_view name) const {
        const auto calls = All();
        return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                              [&](const Callback& c) { return c.name == name; }));
    }
    void Clear() {
        std::lock_guard lock(m_Mutex);
        m_Calls.clear();
    }

private:
    // Runs inside the callback itself, which is why the thread id taken here is that of the thread
    // the network called on.
    void Add(std::string name, std::string unit, AdErrorCode code, AdInfo info) {
        std::lock_guard lock(m_Mutex);
        m_Calls.push_back(
            {std::move(name), std::move(unit), code, std::move(info), std::this_thread::get_id()});
    }
    // The handler keeps the bare name pointer, so it must be a string that lives as long as the
    // listener; the callers above pass literals.
    std::function<void(const std::string&, const AdInfo&)> Info(const char* name) {
        return [this, name](const std::string& unit, const AdInfo& info) {
            Add(name, unit, AdErrorCode::Unspecified, info);
        };
    }
    std::function<void(const std::string&, AdErrorCode)> Code(const char* name) {
        return
            [this, name](const std::string& unit, AdErrorCode code) { Add(name, unit, code, {}); };
    }
    std::function<void(const std::string&, AdErrorCode, const AdInfo&)> Display(const char* name) {
        return [this, name](const std::string& unit, AdErrorCode code, const AdInfo& info) {
            Add(name, unit, code, info);
        };
    }

    mutable std::mutex m_Mutex;
    std::vector<Callback> m_Calls;
};

/// The settings most tests start from: every load fills, nothing fails.
inline DesktopAdNetworkConfig SureConfig() {
    DesktopAdNetworkConfig config;
    config.fillRate = 1.0;
    config.loadSeconds = 1.5;
    config.loadFailRate = 0.0;
    config.displayFailRate = 0.0;
    config.interstitialCloseSeconds = 3.0;
    config.rewardedSeconds = 5.0;
    // Start moves the clock on by exactly this much, so a longer time here, or in a test's own
    // config, would leave the network uninitialised.
    config.initSeconds = 0.5;
    config.bannerRefreshSeconds = 30.0;
    return config;
}

class AdNetworkFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        engine::Log::SetStderrEnabled(false);
        // The listener captures the fixture, so its id is kept and TearDown has to remove it
        // before the fixture goes.
        m_LogId = engine::Log::AddListener([this](engine::LogType type, std::string_view text) {
            std::lock_guard lock(m_LogMutex);
            m_Log.push_back({type, std::string(text)});
        });
    }
    void TearDown() override {
        // The network goes first, while the log listener and the call record it reports to still
        // exist.
        network.reset();
        engine::Log::RemoveListener(m_LogId);
        engine::Log::SetStderrEnabled(true);
        engine::Time::Reset();
    }

    /// A network with a key and the recording listener, initialised (its clock at
    /// initSeconds), the initialisation callback cleared from the log.
    DesktopAdNetwork& Start(DesktopAdNetworkConfig config = SureConfig(),
                            engine::Scene* scene = nullptr) {
        // May be called again within a test: the new network is built first, and then the
        // assignment destroys the old one. References returned earlier dangle from here on.
        network = std::make_unique<DesktopAdNetwork>(std::move(config), scene);
        network->SetSdkKey("test-sdk-key");
        network->SetListener(calls.Listener());
        network->Initialize();
        network->Pump(network->Now() + 0.5);
        // EXPECT and not ASSERT, since ASSERT can only be used in functions returning void. A
        // failed start is therefore reported, but the test runs on.
        EXPECT_TRUE(network->IsInitialized());
        calls.Clear();
        return *network;
    }

    /// Moves the network's clock on by `seconds`.
    void Wait(double seconds) { network->Pump(network->Now() + seconds); }

    std::vector<std::string> LogLines(engine::LogType type) const {
        std::lock_guard lock(m_LogMutex);
        std::vector<std::string> lines;
        for (const auto& [t, text] : m_Log) {
            if (t == type) lines.push_back(text);
        }
        return lines;
    }
    std::vector<std::string> AllLogLines() const {
        std::lock_guard lock(m_LogMutex);
        std::vector<std::string> lines;
        for (const auto& entry : m_Log) lines.push_back(entry.second);
        return lines;
    }

    // Declared before the network, so that it is destroyed after it even without the reset in
    // TearDown.
    CallbackLog calls;
    std::unique_ptr<DesktopAdNetwork> network;

private:
    int m_LogId = 0;
    mutable std::mutex m_LogMutex;
    std::vector<std::pair<engine::LogType, std::string>> m_Log;
};

}  // namespace platform::testing
