#pragma once
// The ad-mediation SDK as the game's ad module talks to it. A real network lives behind it on
// a phone; the desktop has DesktopAdNetwork. Like real networks, an SDK may call the listener
// from a thread of its own: the listener must post what it does to the main thread.

#include <functional>
#include <memory>
#include <string>

namespace platform {

/// Where a banner sits.
enum class BannerPosition { TopCenter, BottomCenter };

/// Whether the privacy-consent dialog applies to this user, as the SDK learns it while it
/// initialises (values as the SDK numbers them).
enum class ConsentDialogState { Unknown = 0, Applies = 1, DoesNotApply = 2 };

/// What the SDK knows about a shown or loaded ad.
struct AdInfo {
    std::string adUnitIdentifier;
    std::string networkName;
    std::string placement;
    double revenue = 0.0;  ///< USD of this impression (revenue callbacks only)
};

/// Why a load or a display failed.
enum class AdErrorCode {
    Unspecified,
    NoFill,
    NetworkError,
    NetworkTimeout,
    DisplayFailed,
    NotReady,
};

/// "NoFill", "NetworkError", ...
const char* AdErrorCodeName(AdErrorCode code);

/// The callbacks an SDK delivers, each with the ad unit it concerns. Any of them may be
/// empty. They may arrive on any thread.
struct AdListener {
    std::function<void()> onInitialized;

    std::function<void(const std::string& unit, const AdInfo&)> onBannerLoaded;
    std::function<void(const std::string& unit, AdErrorCode)> onBannerLoadFailed;
    std::function<void(const std::string& unit, const AdInfo&)> onBannerClicked;
    std::function<void(const std::string& unit, const AdInfo&)> onBannerCollapsed;
    std::function<void(const std::string& unit, const AdInfo&)> onBannerExpanded;

    std::function<void(const std::string& unit, const AdInfo&)> onInterstitialLoaded;
    std::function<void(const std::string& unit, AdErrorCode)> onInterstitialLoadFailed;
    std::function<void(const std::string& unit, AdErrorCode, const AdInfo&)>
        onInterstitialDisplayFailed;
    std::function<void(const std::string& unit, const AdInfo&)> onInterstitialHidden;

    std::function<void(const std::string& unit, const AdInfo&)> onRewardedLoaded;
    std::function<void(const std::string& unit, AdErrorCode)> onRewardedLoadFailed;
    std::function<void(const std::string& unit, AdErrorCode, const AdInfo&)>
        onRewardedDisplayFailed;
    std::function<void(const std::string& unit, const AdInfo&)> onRewardedReceivedReward;
    std::function<void(const std::string& unit, const AdInfo&)> onRewardedHidden;

    /// One paid impression of any kind.
    std::function<void(const std::string& unit, const AdInfo&)> onRevenuePaid;
};

/// The mediation SDK. Every call is made on the main thread.
class IAdMediationSdk {
public:
    virtual ~IAdMediationSdk() = default;

    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void SetVerboseLogging(bool enabled) = 0;
    /// Subscribes the callbacks (replacing earlier ones).
    virtual void SetListener(AdListener listener) = 0;
    /// Starts initialising; `onInitialized` comes when done (never without an SDK key).
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
    virtual void SetHasUserConsent(bool consent) = 0;
    /// Whether consent applies; Unknown until initialised. An SDK that cannot tell says
    /// Unknown, so the player is asked.
    virtual ConsentDialogState GetConsentDialogState() const { return ConsentDialogState::Unknown; }

    virtual void CreateBanner(const std::string& unit, BannerPosition position) = 0;
    /// Colour as 0xRRGGBB.
    virtual void SetBannerBackgroundColor(const std::string& unit, unsigned rgb) = 0;
    virtual void ShowBanner(const std::string& unit) = 0;
    virtual void HideBanner(const std::string& unit) = 0;

    virtual void LoadInterstitial(const std::string& unit) = 0;
    virtual bool IsInterstitialReady(const std::string& unit) const = 0;
    virtual void ShowInterstitial(const std::string& unit) = 0;

    virtual void LoadRewardedAd(const std::string& unit) = 0;
    virtual bool IsRewardedAdReady(const std::string& unit) const = 0;
    virtual void ShowRewardedAd(const std::string& unit) = 0;

    /// Adaptive banner height for the full screen width, in density-independent pixels.
    virtual float AdaptiveBannerHeight() const = 0;
    /// Screen pixels per density-independent pixel.
    virtual float ScreenDensity() const = 0;
    /// Two-letter country code of the device, or empty.
    virtual std::string CountryCode() const = 0;
};

/// The SDK the game's ad module uses; null when none is installed (tests, tools), in which
/// case the game runs its ad-free placeholder as it does in development.
IAdMediationSdk* InstalledAdSdk();
/// Puts an SDK in use (null removes it). The app installs the desktop stand-in.
void InstallAdSdk(std::shared_ptr<IAdMediationSdk> sdk);

}  // namespace platform
