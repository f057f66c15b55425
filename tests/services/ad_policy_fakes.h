#pragma once
// Stand-ins for the ad policy's tests: an ad service that answers only when told to (or never,
// or twice), an analytics module that records what reached it, and a Facebook SDK that
// records purchase reports.

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/analytics/analytics_sdks.h"
#include "services/ads/ads_service.h"
#include "services/analytics/analytic_event.h"

namespace linkfall::testing {

// The answers an ad service gives, as the mediation module makes them.
inline const AdsEventArgs kFail(false, "");
inline const AdsEventArgs kDone(true, "");
inline const AdsEventArgs kDoneSkip(true, "");
inline const AdsEventArgs kDoneNoSkip(true, "", false);

class FakeAds : public IAdsService {
public:
    std::map<AdsEnum, bool> loaded;
    /// Show callbacks not answered yet, oldest first (banners are only counted).
    std::vector<std::pair<AdsEnum, AdsCallback>> waiting;
    int shows = 0;  ///< interstitial and rewarded shows asked for
    std::vector<AdsEnum> loads;
    std::vector<AdsEnum> bannerShows;
    std::vector<AdsEnum> hides;
    float bannerHeight = 0.0f;

    std::string GetInfo(AdsEnum) const override { return "FakeAds"; }
    bool IsAcceptGDPR() const override { return true; }
    void Load(AdsEnum type, AdsCallback) override { loads.push_back(type); }
    void Show(AdsEnum type, AdsCallback callback) override {
        if (IsBanner(type)) {
            bannerShows.push_back(type);
            return;
        }
        ++shows;
        waiting.emplace_back(type, std::move(callback));
    }
    void SetOnClick(AdsEnum, std::function<void()>) override {}
    bool IsLoaded(AdsEnum type) const override {
        const auto it = loaded.find(type);
        return it != loaded.end() && it->second;
    }
    void Hide(AdsEnum type) override { hides.push_back(type); }
    double GetEcpm(AdsEnum) const override { return 0.0; }
    float GetBannerHeight() const override { return bannerHeight; }
    std::string ToString() const override { return "FakeAds"; }

    /// Answers the oldest waiting show; `twice` answers it again, as a faulty SDK might.
    void Answer(const AdsEventArgs& result, bool twice = false) {
        if (waiting.empty()) return;
        AdsCallback callback = std::move(waiting.front().second);
        waiting.erase(waiting.begin());
        if (callback) callback(result);
        if (callback && twice) callback(result);
    }
    /// Forgets every waiting show without answering it.
    void Drop() { waiting.clear(); }
};

class RecordingAnalytics : public IAnalyticEvent {
public:
    std::vector<std::pair<std::string, float>> events;

    void Init() override {}
    void PushCachedEvents() override {}
    void PushEvent(std::string_view eventName, float value, const AnalyticParams&) override {
        events.emplace_back(std::string(eventName), value);
    }
    void SetUserProperty(std::string_view, std::string_view) override {}

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& event : events) names.push_back(event.first);
        return names;
    }
};

class RecordingFacebook : public platform::IFacebookSdk {
public:
    bool initialized = true;
    std::vector<std::pair<double, std::string>> purchases;

    bool IsInitialized() const override { return initialized; }
    void Init(std::function<void()> done) override {
        if (done) done();
    }
    void ActivateApp() override {}
    std::string SdkVersion() const override { return "test"; }
    std::string AppId() const override { return ""; }
    void LogPurchase(double amount, const std::string& currency) override {
        purchases.emplace_back(amount, currency);
    }
    void LogAppEvent(const std::string&, double, const platform::SdkParams&) override {}
};

}  // namespace linkfall::testing
