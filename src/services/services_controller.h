#pragma once
// The services hub: the one hosted behaviour that owns every service outside the game rules.
// It starts them in order after the records load, enriches and delivers every analytics
// event, keeps the per-event and retention counters, runs the ad policy over the ad service,
// captures the log for the support mail, runs the rating flow and drains the main-thread
// dispatcher every frame. Screens reach it through IScreenServices; the rest of the services
// layer calls it directly.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/services_config.h"
#include "engine/tween/tween.h"
#include "frame/ad_types.h"
#include "frame/base_behaviour.h"
#include "frame/data_service.h"
#include "frame/json_service.h"
#include "frame/life_cycle.h"
#include "frame/screen_services.h"
#include "services/analytics/analytic_event.h"

namespace platform {
class IStoreReview;
}

namespace linkfall {

class IAdsService;
struct AdsEventArgs;
class ITimeServer;
class IUserLocation;
class IAnalyticABTestService;
class EventCountModule;
class RetentionModule;
class ISetUpSdkService;
class AdjustAnalyticModule;
class TimeServerModule;
class UserLocationIP;
class WallClock;
struct ServiceData;

class ServicesController : public _BaseBehaviour,
                           public IPoolData,
                           public IEventReciever,
                           public IBaseAwake,
                           public IBaseStart,
                           public IBaseUpdate,
                           public IBasePauseApp,
                           public IBaseQuitApp,
                           public IScreenServices {
public:
    /// Secure key of ServiceData.
    static constexpr std::string_view kServiceDataKey = "ServiceKey";
    /// Plain key: whether this installation has run before.
    static constexpr std::string_view kNewInstallKey = "NewInstall";

    ServicesController();
    ~ServicesController() override;

    ServicesConfig config;  ///< authored configuration (filled from the content at OnAwake)

    // --- Services. Each makes sure the basic modules exist first. ---
    IDataService& DataNormal();
    IDataService& DataSecure();
    IJsonService& Json();
    ITimeServer& TimeServer();
    IUserLocation* Location();
    /// The current ad service; null until OnAwake has run.
    IAdsService* Ads();
    /// The A/B-test module; null until it exists.
    IAnalyticABTestService* ABTest();

    // --- Analytics. ---
    /// Enriches (count, Dx, Dy, custom parameters) and delivers one event to every analytics
    /// module; the caller's map is changed in place. A missing map means an empty one.
    void PushEvent(std::string_view eventName, float value, AnalyticParams* param);
    void PushEvent(std::string_view eventName, float value, AnalyticParams param);
    /// Value 1, no parameters of its own (the hub's own events).
    void PushEvent(std::string_view eventName);
    /// IScreenServices: the event's name, value and parameters, read in that order.
    void PushEvent(const GamePlayAnalyticEvent& event) override;
    void SetUserProperty(std::string_view name, std::string_view property) override;
    /// IScreenServices: the level lists of the configuration's event table.
    std::optional<AnalyticLevelLists> AnalyticsLevelLists() const override;
    int GetEventCount(std::string_view eventName);
    /// Registers one A/B test with the A/B module and draws its variant when due; a drawn
    /// variant is logged, pushed as the event named after the test and set as "AB_Version".
    void SetUpAbTest(const ABTestConfig& abTest, int versionCode);
    /// Adds an analytics module at the end of the delivery order (the analytics layer and
    /// tests).
    void AddAnalyticModule(std::shared_ptr<IAnalyticEvent> module);
    const std::vector<std::shared_ptr<IAnalyticEvent>>& AnalyticModules() const {
        return m_ListAnalytics;
    }

    // --- Other hub operations. ---
    void RequestTimeServer();
    /// The store's rating flow, with the store page when the in-app review cannot run.
    void RateUs() override;
    /// Writes the log file and hands a support mail with it to the mail program.
    void SendEmail();
    /// Stores ServiceData and flushes both stored-settings services.
    void SaveData();
    bool IsNewInstall() const { return m_IsNewInstall; }
    /// The device's advertising identifier, or empty.
    const std::string& UserIDFA() const { return m_UserIDFA; }

    // --- Ad policy. ---
    bool IsCanShowFullAds();
    void ShowFullAds(std::function<void()> closeCallback, std::function<void()> canShowCallback,
                     std::function<void()> cantShowCallback);
    void ShowFullAdsWithTime(float timeCondition, std::function<void()> closeCallback,
                             std::function<void()> canShowCallback);
    /// IScreenServices: an interstitial with nothing to follow it.
    void ShowFullAdsWithTime(float timeCondition) override;
    void ShowRewardAds(std::function<void()> closeCallback, std::function<void()> skipCallback,
                       bool isResetInterCD) override;
    bool IsRewardReady() const override;
    /// The banner's height in the screen canvas's units while ads can show (an ad SDK is
    /// installed and the player has not switched ads off); 0 otherwise.
    float BannerReserve() override;
    void SetActiveBanner(AdsEnum bannerType, bool isActive);
    void ActiveNoAds(bool isActive);
    /// Banner height for a layout whose canvas is scaled by `canvasScale`.
    float GetBannerHeight(float canvasScale);
    float GetValueToSum();
    float GetRevAllAd();
    void SetRevAllAd(float value);
    /// Seconds of real time since start-up of the last interstitial (or reward-resetting
    /// rewarded ad); -1 when none yet.
    float LastFullAdsTime() const { return lastFullAdsTime; }

    /// Replaces the ad service (tests, and the developer panel's ad switch).
    void SetAds(std::unique_ptr<IAdsService> ads);
    /// Whether the hub runs as in development, without an ad SDK (rewards granted at once, no
    /// interstitials); tests of the ad policy say false to take the device's path.
    bool IsEditor() const;
    void SetIsEditor(bool isEditor) { m_IsEditorOverride = isEditor; }
    /// The count milestones per ad kind (the analytics layer's event table, and tests).
    void SetDictListMilestoneAd(std::map<RevAdType, std::vector<int>> milestones) {
        m_DictListMilestoneAd = std::move(milestones);
    }
    /// The step of the show-count milestones around `number`: 10 below 100, 100 below 1000,
    /// and so on up to 10^9; 0 (no milestone) for a number of 0 or less.
    static int GetMilestone(int number);

    /// Real seconds since start-up; the engine's unscaled clock unless a test sets another.
    double RealtimeSinceStartup() const;
    void SetRealtimeClock(std::function<double()> clock) { m_RealtimeClock = std::move(clock); }
    /// Replaces the device clock and time zone that the world-time client and the retention
    /// counters read (tests); takes effect only before the basic modules exist.
    void SetWallClock(std::shared_ptr<WallClock> clock);

    // --- Host calls. ---
    void AddPoolData() override;
    void OnEventReciever(std::string_view gameEvent, const EventParams& param) override;
    void OnAwake() override;
    void OnStart() override;
    void OnUpdate(float deltaTime) override;
    void OnPauseApp(bool pause) override;
    void OnQuitApp() override;

private:
    void InitModules();
    void InitServices();
    /// The analytics modules of this run: the placeholder in development, else the social and
    /// analytics SDKs' modules; then the attribution module.
    void AddAnalyticModules();
    /// The A/B module over the plain stored settings.
    void InitABTest();
    /// Every authored A/B test, in order; a broken one stops the game outside development.
    void SetUpAbTests();
    void InitAds();
    void RequestAdvertisingId();
    /// Queues a start-up event until OnStart; raises it at once afterwards.
    void CallInitEvent(std::string_view name);
    /// The ad follow-up after "show_full_ad" and "show_reward_ad": count milestones and the
    /// purchase report every ten shows.
    void AfterShowEvent(std::string_view eventName);
    void PushCountMilestones(RevAdType kind, int count);
    /// "Service.INIT_AD_DONE" with no-ads off: the banner and the hub's loading loop.
    void OnInitAdDone();
    /// Both loading loops ask for an interstitial and a rewarded ad every 3 real seconds.
    void StartLoadingLoop();
    /// One interstitial or rewarded request waiting for the ad service's answer.
    struct AdShowRequest;
    /// Shows the request's ad; the request must be the pending one of its kind.
    void ShowRequest(std::shared_ptr<AdShowRequest> request);
    void FinishFullAds(const std::shared_ptr<AdShowRequest>& request, const AdsEventArgs& result);
    void FinishRewardAds(const std::shared_ptr<AdShowRequest>& request, const AdsEventArgs& result);
    /// Answers a request whose result will not come (the service dropped it, or a newer request
    /// of the same kind came first) as a failure.
    void AbandonRequest(const std::shared_ptr<AdShowRequest>& request);

    ServiceData& Data();

    // BannerReserve asks the ad service once per canvas scale: the layout asks every frame.
    float m_BannerReserveScale = 0.0f;
    float m_BannerReserve = 0.0f;
    /// Reads ServiceData from the secure store; a stored record that cannot be used as it is
    /// is kept aside first.
    std::unique_ptr<ServiceData> LoadServiceData();
    void KeepServiceDataAside(const std::string& stored, const std::string& why);
    /// The world-time answer: on success the retention counters move on.
    void OnTimeServerAnswer(bool isSuccess);
    /// Raises "Service.COUNT_ONE_SEC" for each whole real second since OnAwake.
    void UpdateOneSecond();
    /// Runs `call` on every analytics module in order; a module that fails is logged and
    /// skipped, so the others and whatever follows still run.
    template <class Call>
    void ForEachAnalytic(std::string_view operation, std::string_view name, Call&& call);

    bool isInitAll = false;
    bool isInitModule = false;
    bool isInitServices = false;
    bool m_IsNewInstall = true;
    float lastFullAdsTime = -1.0f;
    bool m_IsInitializing = true;
    std::vector<std::string> m_InitEvents;
    std::unique_ptr<EventCountModule> m_EventCount;
    std::unique_ptr<RetentionModule> m_Retention;
    std::map<RevAdType, std::vector<int>> m_DictListMilestoneAd;
    std::string m_UserIDFA;
    std::unique_ptr<ISetUpSdkService> m_SetUpFacebook;
    std::unique_ptr<ISetUpSdkService> m_SetUpFirebase;
    std::unique_ptr<TimeServerModule> m_TimeServer;
    std::unique_ptr<IAdsService> m_Ads;
    std::unique_ptr<UserLocationIP> m_Location;
    std::unique_ptr<IAnalyticABTestService> m_ABTest;
    std::vector<std::shared_ptr<IAnalyticEvent>> m_ListAnalytics;
    /// The attribution module, also in m_ListAnalytics.
    std::shared_ptr<AdjustAnalyticModule> m_AdjustAnalytic;
    std::function<double()> m_RealtimeClock;
    engine::TweenHandle m_OneSecond;
    engine::TweenHandle m_LoadingLoop;
    int m_LogListener = -1;
    std::shared_ptr<WallClock> m_WallClock;
    std::unique_ptr<platform::IStoreReview> m_Review;
    /// Real seconds since start-up at which the next "Service.COUNT_ONE_SEC" is due.
    double m_NextOneSecond = 0.0;
    /// Answers posted to the main thread check it, so none runs after the hub is gone.
    std::shared_ptr<int> m_Alive = std::make_shared<int>(0);
    std::optional<bool> m_IsEditorOverride;
    // The one request of each kind that is waiting; a result for any other is stale.
    std::shared_ptr<AdShowRequest> m_PendingFullAd;
    std::shared_ptr<AdShowRequest> m_PendingReward;
};

}  // namespace linkfall
