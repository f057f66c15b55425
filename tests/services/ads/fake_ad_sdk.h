#pragma once
// A mediation SDK for the ad module's tests: records every call, answers loads and shows the
// way a test tells it to, and fires listener callbacks inline or from a thread of its own.

#include <atomic>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/ads/ad_mediation_sdk.h"

namespace linkfall::testing {

class FakeAdSdk : public platform::IAdMediationSdk {
public:
    ~FakeAdSdk() override { Join(); }

    // --- What the test sets. ---
    bool initializeInline = true;  ///< Initialize() calls onInitialized at once
    std::atomic<bool> interstitialReady{false};
    std::atomic<bool> rewardedReady{false};
    float adaptiveHeight = 50.0f;
    float density = 1.0f;
    std::string countryCode = "VN";
    platform::ConsentDialogState consentState = platform::ConsentDialogState::Unknown;
    /// What a load or a show does beyond recording it (nothing by default).
    std::function<void(const std::string& unit)> onLoadInterstitial;
    std::function<void(const std::string& unit)> onLoadRewarded;
    std::function<void(const std::string& unit)> onShowInterstitial;
    std::function<void(const std::string& unit)> onShowRewarded;

    // --- What the module did. ---
    std::vector<std::string> calls;  ///< "LoadInterstitial inter-1", "SetHasUserConsent 0", ...
    platform::AdListener listener;

    /// How many recorded calls begin with `prefix`.
    int Count(std::string_view prefix) const {
        int count = 0;
        for (const std::string& call : calls) count += call.starts_with(prefix) ? 1 : 0;
        return count;
    }

    /// Runs `work` on a thread of the SDK's own (one at a time; Join waits for it).
    void OnSdkThread(std::function<void()> work) {
        Join();
        m_Thread = std::thread(std::move(work));
    }
    void Join() {
        if (m_Thread.joinable()) m_Thread.join();
    }

    void SetSdkKey(const std::string& key) override { calls.push_back("SetSdkKey " + key); }
    void SetVerboseLogging(bool enabled) override {
        calls.push_back(std::string("SetVerboseLogging ") + (enabled ? "1" : "0"));
    }
    void SetListener(platform::AdListener newListener) override {
        calls.push_back("SetListener");
        listener = std::move(newListener);
    }
    void Initialize() override {
        calls.push_back("Initialize");
        if (initializeInline && listener.onInitialized) listener.onInitialized();
    }
    bool IsInitialized() const override { return true; }
    void SetHasUserConsent(bool consent) override {
        calls.push_back(std::string("SetHasUserConsent ") + (consent ? "1" : "0"));
    }
    void CreateBanner(const std::string& unit, platform::BannerPosition position) override {
        calls.push_back("CreateBanner " + unit +
                        (position == platform::BannerPosition::TopCenter ? " top" : " bottom"));
    }
    void SetBannerBackgroundColor(const std::string& unit, unsigned rgb) override {
        calls.push_back("SetBannerBackgroundColor " + unit + " " + std::to_string(rgb));
    }
    void ShowBanner(const std::string& unit) override { calls.push_back("ShowBanner " + unit); }
    void HideBanner(const std::string& unit) override { calls.push_back("HideBanner " + unit); }
    void LoadInterstitial(const std::string& unit) override {
        calls.push_back("LoadInterstitial " + unit);
        if (onLoadInterstitial) onLoadInterstitial(unit);
    }
    bool IsInterstitialReady(const std::string&) const override { return interstitialReady; }
    void ShowInterstitial(const std::string& unit) override {
        calls.push_back("ShowInterstitial " + unit);
        if (onShowInterstitial) onShowInterstitial(unit);
    }
    void LoadRewardedAd(const std::string& unit) override {
        calls.push_back("LoadRewardedAd " + unit);
        if (onLoadRewarded) onLoadRewarded(unit);
    }
    bool IsRewardedAdReady(const std::string&) const override { return rewardedReady; }
    void ShowRewardedAd(const std::string& unit) override {
        calls.push_back("ShowRewardedAd " + unit);
        if (onShowRewarded) onShowRewarded(unit);
    }
    platform::ConsentDialogState GetConsentDialogState() const override { return consentState; }
    float AdaptiveBannerHeight() const override { return adaptiveHeight; }
    float ScreenDensity() const override { return density; }
    std::string CountryCode() const override { return countryCode; }

private:
    std::thread m_Thread;
};

}  // namespace linkfall::testing
