#pragma once
// The desktop stand-in for the ad-mediation SDK: a made-up ad network that behaves the way a
// real one does, seen in the window. Loads take time and may find no ad or fail; shows may
// fail; interstitials keep their close button back for a while; rewarded ads pay their reward
// only when watched to the end; banners pay a new impression every refresh period while they
// show.
//
// Threads, as real networks have them: the network runs a worker thread of its own, and every
// listener callback is called from it, never from the caller's thread. Its clock is the game's
// unscaled clock, handed over by the main thread once a frame (the network is the frame stage
// of StagePoint::Devices): Pump(now) blocks until the worker has delivered every event due at
// or before `now`, so a headless run is the same frame by frame. Outcomes are drawn from the
// network's own seeded generator at the moment of each request, so the same seed and the same
// requests give the same outcomes.

#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "engine/base/frame_loop.h"
#include "platform/ads/ad_mediation_sdk.h"

namespace engine {
class Scene;
}

namespace platform {

class AdOverlay;

/// How the made-up network behaves. Rates are shares from 0 to 1, times are seconds of the
/// unscaled game clock; values out of range are clamped.
struct DesktopAdNetworkConfig {
    /// Share of loads that find an ad (the others answer NoFill).
    double fillRate = 0.9;
    /// Seconds from a load request to its answer.
    double loadSeconds = 1.5;
    /// Share of loads that fail with NetworkError; drawn before the fill.
    double loadFailRate = 0.0;
    /// Share of shows of a ready ad that fail with DisplayFailed (the ad is used up).
    double displayFailRate = 0.0;
    /// Seconds an interstitial shows before its close button appears.
    double interstitialCloseSeconds = 3.0;
    /// Seconds a rewarded ad must be watched to earn its reward.
    double rewardedSeconds = 5.0;
    /// USD paid per impression, per kind.
    double revenueBanner = 0.0004;
    double revenueInterstitial = 0.008;
    double revenueRewarded = 0.015;
    /// Seconds Initialize takes.
    double initSeconds = 0.5;
    /// Seed of the generator every outcome is drawn from.
    std::uint64_t seed = 1;
    /// A shown banner pays a new impression every this many seconds (0: once per load). A
    /// banner whose load failed tries again after the same time.
    double bannerRefreshSeconds = 30.0;
    /// Screen pixels per density-independent pixel; 0 or less: derived from the screen, as a
    /// phone of the reference width (1080 px, 2.625) scaled like the game's canvas.
    float density = 0.0f;
    /// What CountryCode() answers.
    std::string countryCode = "us";
    /// Whether the privacy-consent dialog applies, as answered once initialised.
    bool consentApplies = true;
};

/// What the network shows, for the app's state dump and the bot. Main thread only.
struct AdNetworkView {
    /// "", "interstitial" or "rewarded".
    std::string showing;
    /// The ad unit of the ad showing, or empty.
    std::string unit;
    /// Interstitial: seconds until the close button; rewarded: until the reward (0 after).
    double secondsLeft = 0.0;
    bool closeVisible = false;
    /// The rewarded ad showing has paid its reward.
    bool rewardEarned = false;
    /// A banner strip is on screen.
    bool bannerVisible = false;
    /// Impressions paid (revenue callbacks delivered) and their sum in USD, since creation.
    int impressions = 0;
    double revenuePaid = 0.0;
};

class DesktopAdNetwork final : public IAdMediationSdk, public engine::FrameStage {
public:
    /// The ad network every AdInfo names.
    static constexpr const char* kNetworkName = "Linkfall Test Network";
    /// What AdaptiveBannerHeight() answers, in density-independent pixels.
    static constexpr float kBannerHeightDp = 50.0f;
    /// Screen density of a phone 1080 px wide (the canvas's reference width).
    static constexpr float kReferenceDensity = 2.625f;

    /// Starts the worker. With a scene, ads are drawn in it (built on the main thread, the
    /// thread that makes the network); without one nothing is drawn and all else is the same.
    /// The scene must outlive the network, or be gone before it (the network then draws no
    /// more).
    explicit DesktopAdNetwork(DesktopAdNetworkConfig config, engine::Scene* scene = nullptr);
    /// Stops and joins the worker: no callback comes after this returns. Removes the overlay.
    ~DesktopAdNetwork() override;
    DesktopAdNetwork(const DesktopAdNetwork&) = delete;
    DesktopAdNetwork& operator=(const DesktopAdNetwork&) = delete;

    void SetSdkKey(const std::string& key) override;
    void SetVerboseLogging(bool enabled) override;
    void SetListener(AdListener listener) override;
    /// Without an SDK key this logs an error (once) and never initialises. Asked again once
    /// initialised, it answers initialised again (the consent step starts the network before
    /// the ad module does).
    void Initialize() override;
    bool IsInitialized() const override;
    void SetHasUserConsent(bool consent) override;
    ConsentDialogState GetConsentDialogState() const override;

    /// Loads a banner for the unit (a unit created before only moves to `position`).
    void CreateBanner(const std::string& unit, BannerPosition position) override;
    void SetBannerBackgroundColor(const std::string& unit, unsigned rgb) override;
    /// Shows the strip once loaded (at once when it is).
    void ShowBanner(const std::string& unit) override;
    void HideBanner(const std::string& unit) override;

    /// A load while the unit's load runs is ignored; a load of a ready ad answers loaded.
    void LoadInterstitial(const std::string& unit) override;
    bool IsInterstitialReady(const std::string& unit) const override;
    void ShowInterstitial(const std::string& unit) override;

    void LoadRewardedAd(const std::string& unit) override;
    bool IsRewardedAdReady(const std::string& unit) const override;
    void ShowRewardedAd(const std::string& unit) override;

    float AdaptiveBannerHeight() const override { return kBannerHeightDp; }
    float ScreenDensity() const override;
    std::string CountryCode() const override;

    /// Pump(engine::Time::UnscaledTime()); install at StagePoint::Devices.
    void RunStage() override;
    /// Moves the network's clock to `now` (never back) and waits until the worker has
    /// delivered every event due by then; then brings the overlay up to date. Main thread.
    void Pump(double now);

    /// What tapping the close button does: hides the full-screen ad. False when no close
    /// button shows. Main thread.
    bool Close();
    /// What tapping the banner does: a clicked callback. False when no banner shows.
    bool ClickBanner();

    /// What shows now. Main thread.
    AdNetworkView View() const;
    /// The network's clock: the last time pumped (the clock at creation before that).
    double Now() const;

private:
    struct Shared;
    enum class FullKind;

    void LoadFullscreen(FullKind kind, const std::string& unit);
    bool IsFullscreenReady(FullKind kind, const std::string& unit) const;
    void ShowFullscreen(FullKind kind, const std::string& unit);
    void WorkerMain();
    void SyncOverlay();

    DesktopAdNetworkConfig m_Config;
    std::unique_ptr<Shared> m_Shared;
    std::unique_ptr<AdOverlay> m_Overlay;
    std::thread::id m_MainThread;
    std::thread m_Worker;
};

}  // namespace platform
