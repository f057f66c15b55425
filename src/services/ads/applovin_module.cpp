/*
 * Connects the game's load, show and hide calls to the mediation SDK and turns the SDK's events
 * back into answers for the stored callbacks. Init stores ids and callbacks and then starts the
 * SDK; until OnSdkInitialized sets m_IsInit, loads and shows are answered with FAIL. A full-screen
 * ad then goes from Load through its loaded event to Show, and its hidden or failed event answers
 * the show and may start the next load. An answer can run game code that destroys the module, so
 * handlers touch members afterwards only when Answer returns true. Paid impressions take a
 * separate path to the revenue action and the analytics push.
 */
#include "services/ads/applovin_module.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "engine/base/log.h"
#include "engine/base/main_thread_dispatcher.h"
#include "engine/storage/prefs.h"
#include "util/mask_secret.h"

namespace linkfall {
namespace {

#if defined(__ANDROID__)
// A constant rather than more #if blocks, so Init can choose with a plain conditional and both
// choices are compiled on every platform.
constexpr bool kIsAndroid = true;
#else
constexpr bool kIsAndroid = false;
#endif

constexpr unsigned kBannerBackground = 0xFFFFFF;

// Cuts blanks from both ends only. For " ab \n" the first kept index is 1 and the last is 2, so
// substr(1, 2) gives "ab". A text of blanks alone becomes empty, which the rest of the module
// treats as an id that is not configured.
std::string Trimmed(std::string_view text) {
    constexpr std::string_view kSpaces = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kSpaces);
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(kSpaces);
    return std::string(text.substr(first, last - first + 1));
}

/// The shortest text that reads back as `value`, whatever the locale.
template <typename Real>
std::string Number(Real value) {
    // The shortest form of a double needs at most 24 characters, as in -2.2250738585072014e-308,
    // so 32 always suffice and the error code needs no check. to_chars writes no terminator; the
    // length comes from result.ptr.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// What the module was set up with and what each impression paid: diagnostics for the support
// log, not problems, so they stay out of a normal run's warnings.
void Note(std::string_view label, std::string_view value) {
    engine::Log::Info(std::string(label) + std::string(value));
}

}  // namespace

ApplovinModule::ApplovinModule(platform::IAdMediationSdk& sdk,
                               std::function<bool()> isNetworkReachable,
                               std::function<int()> readVerboseLogging)
    : m_Sdk(sdk),
      m_IsNetworkReachable(std::move(isNetworkReachable)),
      m_ReadVerboseLogging(std::move(readVerboseLogging)) {
    // The default reader is only installed here. The stored setting itself is read when Init calls
    // it, so a value written between construction and Init still counts.
    if (!m_ReadVerboseLogging) {
        m_ReadVerboseLogging = [] { return engine::Prefs::Store().GetInt(kVerboseLoggingKey, 0); };
    }
}

// The SDK keeps the listener, whose callbacks only post and whose posts find the token
// expired; the SDK itself may already be gone at shutdown, so it is not called here.
ApplovinModule::~ApplovinModule() = default;

// Wraps a member handler in a callable with the same parameters, which are deduced from the
// handler's signature. The outer lambda is what the SDK calls; the inner one is what the
// dispatcher runs. Arguments are decayed to values because a `const std::string&` from the SDK
// need not live until the main thread gets to it.
template <typename... Params>
auto ApplovinModule::Posted(void (ApplovinModule::*handler)(Params...)) {
    return [this, alive = std::weak_ptr<int>(m_Alive), handler](Params... args) {
        // Runs on the SDK's thread: copies what the call needs and touches nothing else.
        engine::MainThreadDispatcher::Instance().Post(
            [this, alive, handler, ... copies = std::decay_t<Params>(args)]() {
                // Checked when the post runs, not when it is queued, since the module may go away
                // in between. It must stay ahead of the handler call, the first use of `this`.
                if (alive.expired()) return;
                (this->*handler)(copies...);
            });
    };
}

// Binds each SDK event the module handles to one member through Posted. A new event needs both a
// handler and an entry here; a handler bound directly, without Posted, would run on the SDK's
// thread and touch state that belongs to the main thread.
platform::AdListener ApplovinModule::MakeListener() {
    platform::AdListener listener;
    listener.onInitialized = Posted(&ApplovinModule::OnSdkInitialized);
    listener.onBannerLoaded = Posted(&ApplovinModule::OnBannerLoaded);
    listener.onBannerLoadFailed = Posted(&ApplovinModule::OnBannerLoadFailed);
    listener.onBannerClicked = Posted(&ApplovinModule::OnBannerClicked);
    listener.onBannerCollapsed = Posted(&ApplovinModule::OnBannerCollapsed);
    listener.onBannerExpanded = Posted(&ApplovinModule::OnBannerExpanded);
    listener.onInterstitialLoaded = Posted(&ApplovinModule::OnInterstitialLoaded);
    listener.onInterstitialLoadFailed = Posted(&ApplovinModule::OnInterstitialLoadFailed);
    listener.onInterstitialDisplayFailed = Posted(&ApplovinModule::OnInterstitialDisplayFailed);
    listener.onInterstitialHidden = Posted(&ApplovinModule::OnInterstitialHidden);
    listener.onRewardedLoaded = Posted(&ApplovinModule::OnRewardedLoaded);
    listener.onRewardedLoadFailed = Posted(&ApplovinModule::OnRewardedLoadFailed);
    listener.onRewardedDisplayFailed = Posted(&ApplovinModule::OnRewardedDisplayFailed);
    listener.onRewardedReceivedReward = Posted(&ApplovinModule::OnRewardedReceivedReward);
    listener.onRewardedHidden = Posted(&ApplovinModule::OnRewardedHidden);
    listener.onRevenuePaid = Posted(&ApplovinModule::OnRevenuePaid);
    return listener;
}

// The weak token is a local copy taken before the call, because the callback may delete the module
// and m_Alive with it. Afterwards only that local is read. An empty callback does nothing and
// still yields true, so callers carry on with their reload.
bool ApplovinModule::Answer(AdsCallback& callback, const AdsEventArgs& args) {
    const std::weak_ptr<int> alive = m_Alive;
    AdsStateData::SafeInvoke(callback, args);
    return !alive.expired();
}

void ApplovinModule::Init(const AdsConfig& adsConfig, const AmazonConfig&, bool isAcceptConsent,
                          bool isAutoReload, std::function<void(bool)> afterInitCallback,
                          PushEventAction pushEvent) {
    // Only a reference into the caller's config; the trimmed ids are copied into m_Config, so
    // nothing here depends on adsConfig after Init returns.
    const AdsPlatformConfig& chosen = kIsAndroid ? adsConfig.android : adsConfig.ios;
    m_Config.appID = Trimmed(chosen.appID);
    m_Config.bannerID = Trimmed(chosen.bannerID);
    m_Config.interstitialID = Trimmed(chosen.interstitialID);
    m_Config.rewardID = Trimmed(chosen.rewardID);

    // The app ID is also the SDK key passed to SetSdkKey below, hence the mask; the unit ids are
    // logged whole.
    Note("Applovin App ID:", MaskSecret(m_Config.appID));
    Note("Applovin Banner ID:", m_Config.bannerID);
    Note("Applovin Inter ID:", m_Config.interstitialID);
    Note("Applovin Reward ID:", m_Config.rewardID);

    // Everything is remembered before the SDK starts: an SDK that finishes at once on the main
    // thread runs OnSdkInitialized inside Initialize().
    pushEventAction = std::move(pushEvent);
    m_IsAutoReload = isAutoReload;
    m_IsAcceptConsent = isAcceptConsent;
    m_AfterInitCallback = std::move(afterInitCallback);
    // Without a key the SDK never starts, so m_IsInit stays false: loads and shows answer FAIL,
    // IsLoaded is false, and the init callback is not called.
    if (m_Config.appID.empty()) return;

    m_Sdk.SetSdkKey(m_Config.appID);
    // Read once per Init, ahead of Initialize; a later change of the stored value has no effect on
    // an SDK that is already running.
    if (m_ReadVerboseLogging() != 0) m_Sdk.SetVerboseLogging(true);
    // Every callback is subscribed here, before the start: none can come before a load or a
    // show, and those wait for m_IsInit.
    m_Sdk.SetListener(MakeListener());
    m_Sdk.Initialize();
}

// A repeated event is ignored, so consent is passed on and the init callback is run only once.
// m_IsInit is set before the callback so that the callback can already call Load. The callback is
// moved into a local first, so it stays valid even if it destroys the module, and no member is
// used after it.
void ApplovinModule::OnSdkInitialized() {
    if (m_IsInit) return;
    m_IsInit = true;
    m_Sdk.SetHasUserConsent(m_IsAcceptConsent);
    if (auto callback = std::exchange(m_AfterInitCallback, nullptr)) callback(true);
}

// Both banner positions share one unit id. Before Init the ids are empty strings; the fixed text
// after the switch is reached only by a value that is none of the listed kinds.
std::string ApplovinModule::GetInfo(AdsEnum adsType) const {
    switch (adsType) {
        case AdsEnum::BANNER_TOP:
        case AdsEnum::BANNER_BOTTOM:
            return m_Config.bannerID;
        case AdsEnum::INTERSTITIAL:
            return m_Config.interstitialID;
        case AdsEnum::REWARD:
            return m_Config.rewardID;
    }
    return "ApplovinAds";
}

// Requests that cannot start are answered through the argument itself, leaving a callback stored
// by an earlier load untouched. Only accepted interstitial and rewarded requests are stored in the
// kind's state, to be answered by the loaded or failed handler.
void ApplovinModule::Load(AdsEnum adsType, AdsCallback loadCallback) {
    if (!m_IsInit) {
        AdsStateData::SafeInvoke(loadCallback, AdsEventArgs::FAIL);
        return;
    }
    switch (adsType) {
        case AdsEnum::BANNER_TOP:
        case AdsEnum::BANNER_BOTTOM:
            if (m_Config.bannerID.empty()) {
                AdsStateData::SafeInvoke(loadCallback, AdsEventArgs::FAIL_NO_ID);
                return;
            }
            // A banner is answered with DONE as soon as it has been created, without waiting for
            // its content. The later OnBannerLoaded and OnBannerLoadFailed events only write to
            // the log, so a banner's DONE does not prove that an ad arrived.
            m_Sdk.CreateBanner(m_Config.bannerID, adsType == AdsEnum::BANNER_TOP
                                                      ? platform::BannerPosition::TopCenter
                                                      : platform::BannerPosition::BottomCenter);
            m_Sdk.SetBannerBackgroundColor(m_Config.bannerID, kBannerBackground);
            AdsStateData::SafeInvoke(loadCallback, AdsEventArgs::DONE);
            return;
        case AdsEnum::INTERSTITIAL: {
            if (m_Config.interstitialID.empty()) {
                AdsStateData::SafeInvoke(loadCallback, AdsEventArgs::FAIL_NO_ID);
                return;
            }
            AdsStateData& state = m_FullAdsState;
            state.onLoad = std::move(loadCallback);
            // The running load answers the newest callback.
            if (state.isLoading) return;
            if (IsLoaded(AdsEnum::INTERSTITIAL)) {
                // Through the stored one, so it cannot fire a second time.
                Answer(state.onLoad, AdsEventArgs::DONE);
                return;
            }
            // The flags are set before the SDK call because an event raised on the main thread may
            // run its handler inside that call. Set afterwards, isLoading would overwrite the
            // handler's false and stay true, and every later Load would return early.
            state.isLoading = true;
            state.isLoaded = false;
            state.isWaitToShow = false;
            m_Sdk.LoadInterstitial(m_Config.interstitialID);
            return;
        }
        case AdsEnum::REWARD: {
            if (m_Config.rewardID.empty()) {
                AdsStateData::SafeInvoke(loadCallback, AdsEventArgs::FAIL_NO_ID);
                return;
            }
            AdsStateData& state = m_RewardAdsState;
            state.onLoad = std::move(loadCallback);
            if (state.isLoading || IsLoaded(AdsEnum::REWARD)) return;
            // Marked before the SDK call for the same reason as the interstitial: the handler may
            // already clear the flag inside LoadRewardedAd.
            state.isLoading = true;
            state.isLoaded = false;
            m_Sdk.LoadRewardedAd(m_Config.rewardID);
            return;
        }
    }
}

// A banner is answered at once. Full-screen ads are answered when they end: the callback waits in
// onShow until a hidden, display-failed or reward event takes it out.
void ApplovinModule::Show(AdsEnum adsType, AdsCallback showCallback) {
    if (!m_IsInit) {
        AdsStateData::SafeInvoke(showCallback, AdsEventArgs::FAIL);
        return;
    }
    switch (adsType) {
        case AdsEnum::BANNER_TOP:
        case AdsEnum::BANNER_BOTTOM:
            if (m_Config.bannerID.empty()) {
                AdsStateData::SafeInvoke(showCallback, AdsEventArgs::FAIL_NO_ID);
                return;
            }
            m_Sdk.ShowBanner(m_Config.bannerID);
            m_Sdk.SetBannerBackgroundColor(m_Config.bannerID, kBannerBackground);
            AdsStateData::SafeInvoke(showCallback, AdsEventArgs::DONE);
            return;
        case AdsEnum::INTERSTITIAL:
            m_FullAdsState.isWaitToShow = true;
            // A refused show is answered through its own argument and never stored, so it cannot
            // displace the callback of an ad that is already on screen.
            if (!IsLoaded(AdsEnum::INTERSTITIAL)) {
                AdsStateData::SafeInvoke(showCallback, AdsEventArgs::FAIL);
                return;
            }
            // Stored before the SDK call, since a failure reported at once on the main thread
            // would otherwise find no callback to answer.
            m_FullAdsState.onShow = std::move(showCallback);
            m_Sdk.ShowInterstitial(m_Config.interstitialID);
            return;
        case AdsEnum::REWARD:
            if (!IsLoaded(AdsEnum::REWARD)) {
                // Rewarded ads tell a missing ad apart with FAIL_NOT_LOADED, while an interstitial
                // in the same position reports plain FAIL; callers that compare results have to
                // expect both.
                AdsStateData::SafeInvoke(showCallback, AdsEventArgs::FAIL_NOT_LOADED);
                return;
            }
            m_RewardAdsState.onShow = std::move(showCallback);
            m_Sdk.ShowRewardedAd(m_Config.rewardID);
            return;
    }
}

void ApplovinModule::SetOnClick(AdsEnum adsType, std::function<void()> clickCallback) {
    switch (adsType) {
        case AdsEnum::BANNER_TOP:
        case AdsEnum::BANNER_BOTTOM:
            m_BannerAdsState.onClick = std::move(clickCallback);
            return;
        case AdsEnum::INTERSTITIAL:
            m_FullAdsState.onClick = std::move(clickCallback);
            return;
        case AdsEnum::REWARD:
            m_RewardAdsState.onClick = std::move(clickCallback);
            return;
    }
}

// Asks the SDK each time rather than trusting the isLoaded flags, which only follow its events. A
// banner counts as loaded once the SDK is up, even with no id configured. A full-screen ad needs
// an id, a ready ad and a network, so a ready ad is reported as not loaded while the device is
// offline.
bool ApplovinModule::IsLoaded(AdsEnum adsType) const {
    if (!m_IsInit) return false;
    if (IsBanner(adsType)) return true;
    const bool online = !m_IsNetworkReachable || m_IsNetworkReachable();
    if (adsType == AdsEnum::INTERSTITIAL) {
        return !m_Config.interstitialID.empty() &&
               m_Sdk.IsInterstitialReady(m_Config.interstitialID) && online;
    }
    if (adsType == AdsEnum::REWARD) {
        return !m_Config.rewardID.empty() && m_Sdk.IsRewardedAdReady(m_Config.rewardID) && online;
    }
    return false;
}

// Only banners can be hidden by the game; for the other kinds the call does nothing, and their end
// arrives as a hidden event.
void ApplovinModule::Hide(AdsEnum adsType) {
    if (!IsBanner(adsType) || !m_IsInit || m_Config.bannerID.empty()) return;
    m_Sdk.HideBanner(m_Config.bannerID);
}

// Both factors are logged before they are multiplied: an adaptive height of 50 at a density of 2
// logs 50 and 2 and returns 100.
float ApplovinModule::GetBannerHeight() const {
    const float height = m_Sdk.AdaptiveBannerHeight();
    const float density = GetScreenDensity();
    Note("GetAdaptiveBannerHeight: ", Number(height));
    Note("GetScreenDensity: ", Number(density));
    return height * density;
}

float ApplovinModule::GetScreenDensity() const {
    // FIXME: on Android the design reads the display's vertical dots per inch / 160 (ydpi,
    // not the density class); the desktop SDK's density stands for it until the device layer
    // offers ydpi.
    return m_Sdk.ScreenDensity();
}

// Ids are compared in this order and the first match wins, so if two kinds shared one id, both
// would be reported under the earlier name.
std::string ApplovinModule::EventName(std::string_view adUnitId) const {
    if (adUnitId == m_Config.bannerID) return "rev_banner_ad";
    if (adUnitId == m_Config.interstitialID) return "rev_full_ad";
    if (adUnitId == m_Config.rewardID) return "rev_reward_ad";
    return "rev";
}

// Shared by the interstitial and rewarded failures. `state` and `retries` refer to members, so
// they may be used after the answer only if the module still exists.
void ApplovinModule::AfterFailedLoad(AdsEnum kind, AdsStateData& state, int& retries,
                                     std::string_view retryLog) {
    // Cleared before the answer so that a callback which calls Load again is not turned away by a
    // load that has already ended.
    state.isLoading = false;
    state.isLoaded = false;
    if (!Answer(state.onLoad, AdsEventArgs::FAIL)) return;
    // The first failure raises the count from 0 to 1 and reloads, the second and third do the
    // same, and the fourth finds 3 and stops. The count spans the whole run, so a successful load
    // in between does not grant new retries.
    if (retries > 2) return;
    ++retries;
    AdsStateData::DebugLog(std::string(retryLog) + std::to_string(retries));
    // No callback goes with the retry: the caller has already heard FAIL, and the outcome of the
    // retry shows only in the state and in IsLoaded.
    Load(kind, nullptr);
}

// --- Banner callbacks. ---

void ApplovinModule::OnBannerClicked(const std::string&, const platform::AdInfo&) {
    AdsStateData::DebugLog("BannerAd_OnAdClicked");
    // A copy: the registered action stays for the next click.
    std::function<void()> action = m_BannerAdsState.onClick;
    AdsStateData::SafeInvoke(action);
}

void ApplovinModule::OnBannerLoaded(const std::string&, const platform::AdInfo&) {
    AdsStateData::DebugLog("BannerAd_OnAdLoaded");
}

void ApplovinModule::OnBannerLoadFailed(const std::string&, platform::AdErrorCode code) {
    AdsStateData::DebugLog(std::string("BannerAd_OnAdFailedToLoad:") +
                           platform::AdErrorCodeName(code));
}

void ApplovinModule::OnBannerCollapsed(const std::string&, const platform::AdInfo&) {
    AdsStateData::DebugLog("BannerAd_OnAdCollapsed");
}

void ApplovinModule::OnBannerExpanded(const std::string&, const platform::AdInfo&) {
    AdsStateData::DebugLog("BannerAd_OnAdExpanded");
}

// --- Interstitial callbacks. ---

void ApplovinModule::OnInterstitialLoaded(const std::string&, const platform::AdInfo&) {
    AdsStateData::DebugLog("InterstitialAd_OnAdLoaded");
    // State first, answer last: the callback may call Show or Load and must find the load
    // finished. Nothing follows the answer, so its result is not needed.
    m_FullAdsState.isLoading = false;
    m_FullAdsState.isLoaded = true;
    Answer(m_FullAdsState.onLoad, AdsEventArgs::DONE);
}

// The error code goes only to the log; the caller hears a plain FAIL whatever the cause, and every
// cause is retried alike.
void ApplovinModule::OnInterstitialLoadFailed(const std::string&, platform::AdErrorCode code) {
    AdsStateData::DebugLog(std::string("InterstitialAd_OnAdFailedToLoad : ") +
                           platform::AdErrorCodeName(code));
    AfterFailedLoad(AdsEnum::INTERSTITIAL, m_FullAdsState, m_LoadFullAdCount,
                    "Reload full ad after failed to load:");
}

void ApplovinModule::OnInterstitialDisplayFailed(const std::string&, platform::AdErrorCode,
                                                 const platform::AdInfo&) {
    AdsStateData::DebugLog("InterstitialAd_OnAdFailedToDisplay");
    m_FullAdsState.isLoading = false;
    m_FullAdsState.isLoaded = false;
    // The show is answered before the reload starts, and the reload is skipped if that answer
    // destroyed the module.
    if (!Answer(m_FullAdsState.onShow, AdsEventArgs::FAIL)) return;
    if (m_IsAutoReload) Load(AdsEnum::INTERSTITIAL, nullptr);
}

// The end of a shown interstitial. DONE is sent here rather than when the ad appears, so a caller
// that waits for it resumes only once the ad is closed.
void ApplovinModule::OnInterstitialHidden(const std::string&, const platform::AdInfo&) {
    AdsStateData::DebugLog("InterstitialAd_OnAdClosed");
    m_FullAdsState.isLoading = false;
    m_FullAdsState.isLoaded = false;
    if (!Answer(m_FullAdsState.onShow, AdsEventArgs::DONE)) return;
    if (m_IsAutoReload) Load(AdsEnum::INTERSTITIAL, nullptr);
}

// --- Rewarded callbacks. ---

void ApplovinModule::OnRewardedLoaded(const std::string&, const platform::AdInfo&) {
    AdsStateData::DebugLog("RewardedAdsView_OnAdLoaded");
    m_RewardAdsState.isLoaded = true;
    m_RewardAdsState.isLoading = false;
    Answer(m_RewardAdsState.onLoad, AdsEventArgs::DONE);
}

void ApplovinModule::OnRewardedLoadFailed(const std::string&, platform::AdErrorCode code) {
    AdsStateData::DebugLog(std::string("RewardedAdsView_OnAdFailedToLoad : ") +
                           platform::AdErrorCodeName(code));
    AfterFailedLoad(AdsEnum::REWARD, m_RewardAdsState, m_LoadRewardCount,
                    "Reload reward after failed to load:");
}

// Unlike a failed interstitial display, this starts no reload, even with auto reload on; the next
// rewarded ad has to be requested by a Load from outside.
void ApplovinModule::OnRewardedDisplayFailed(const std::string&, platform::AdErrorCode code,
                                             const platform::AdInfo&) {
    m_RewardAdsState.isLoading = false;
    m_RewardAdsState.isLoaded = false;
    AdsStateData::DebugLog(std::string("RewardedAdsView_OnAdFailedToShow : ") +
                           platform::AdErrorCodeName(code));
    Answer(m_RewardAdsState.onShow, AdsEventArgs::FAIL);
}

// Takes the show callback out while the ad may still be open. The flags are left alone, because
// OnRewardedHidden ends the ad and starts the reload.
void ApplovinModule::OnRewardedReceivedReward(const std::string&, const platform::AdInfo&) {
    Answer(m_RewardAdsState.onShow, AdsEventArgs::DONE_NO_SKIP);
}

void ApplovinModule::OnRewardedHidden(const std::string&, const platform::AdInfo&) {
    AdsStateData::DebugLog("RewardedAdsView_OnAdClosed");
    m_RewardAdsState.isLoading = false;
    m_RewardAdsState.isLoaded = false;
    // Closed before the reward: the caller hears FAIL. After the reward the callback is
    // already spent and nothing more is sent.
    if (!Answer(m_RewardAdsState.onShow, AdsEventArgs::FAIL)) return;
    if (m_IsAutoReload) Load(AdsEnum::REWARD, nullptr);
}

// --- Revenue. ---

void ApplovinModule::OnRevenuePaid(const std::string& unit, const platform::AdInfo& info) {
    const double revenue = info.revenue;
    // Logged ahead of the checks below, so impressions that paid nothing also leave a trace.
    Note("Ads Revenue Event:", unit);
    Note("rev:", Number(revenue));
    Note("country code:", m_Sdk.CountryCode());
    Note("network name:", info.networkName);
    Note("ad unit identifier:", info.adUnitIdentifier);
    Note("placement:", info.placement);
    // Nothing was earned (or the SDK sent garbage): no revenue bookkeeping, no events.
    if (!(revenue > 0.0) || !std::isfinite(revenue)) return;

    const std::string name = EventName(unit);
    // The kind stays BANNER_BOTTOM for the banner, whichever position it has, and also for an
    // unknown unit, whose event name is then "rev".
    AdsEnum kind = AdsEnum::BANNER_BOTTOM;
    if (unit == m_Config.interstitialID) {
        kind = AdsEnum::INTERSTITIAL;
    } else if (unit == m_Config.rewardID) {
        kind = AdsEnum::REWARD;
    }
    // The revenue action and the push are outside code that may destroy the module, so the token
    // is checked after each before another member is read. In the next test expired() must come
    // first, because pushEventAction is itself a member.
    const std::weak_ptr<int> alive = m_Alive;
    if (onAdRevenueAction) onAdRevenueAction(kind, revenue);
    if (alive.expired() || !pushEventAction) return;

    // Each paid impression is pushed twice: under its own name with the unit id, then under a
    // common name with the kind as a parameter. A rewarded impression of 0.02 gives
    // "rev_reward_ad" and "rev_all_ad", both with 0.02, so adding the two together would count it
    // double.
    AnalyticParams unitParams{
        {"revenue", revenue}, {"ad_unit_id", unit}, {"network_name", info.networkName}};
    pushEventAction(name, static_cast<float>(revenue), &unitParams);
    if (alive.expired()) return;
    AnalyticParams allParams{{"ad_type", name}, {"network_name", info.networkName}};
    pushEventAction("rev_all_ad", static_cast<float>(revenue), &allParams);
}

}  // namespace linkfall
