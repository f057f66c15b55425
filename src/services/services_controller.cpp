/*
 * Starts the services in two stages and then drives them from the host's calls. InitModules runs
 * on first use by most accessors and builds the clock, location, time, counter and saved-record
 * parts; InitServices, called from OnAwake, adds the SDK set-up, analytics modules and ads on top
 * of them. Events go through PushEvent, which adds counters and custom parameters and hands one
 * shared map to the modules in list order. Start-up events wait in a queue until OnStart, and
 * OnUpdate runs the answers posted to the main thread. Callbacks hold a weak reference to m_Alive
 * and do nothing once the hub is gone.
 */
#include "services/services_controller.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <typeinfo>

#include "content/game_config.h"
#include "engine/base/application.h"
#include "engine/base/log.h"
#include "engine/base/main_thread_dispatcher.h"
#include "engine/base/time.h"
#include "engine/storage/prefs.h"
#include "engine/tween/tween_manager.h"
#include "frame/event_controller.h"
#include "frame/game_events.h"
#include "frame/kept_records.h"
#include "frame/service_data.h"
#include "frame/settings.h"
#include "frame/stored_settings.h"
#include "platform/ads/ad_mediation_sdk.h"
#include "platform/analytics/analytics_sdks.h"
#include "platform/device/device_services.h"
#include "platform/net/http_get.h"
#include "services/abtest/analytic_ab_test_service.h"
#include "services/ads/ads_mock.h"
#include "services/ads/applovin_module.h"
#include "services/analytics/adjust_analytic_module.h"
#include "services/analytics/analytic_event_mock.h"
#include "services/analytics/event_count_module.h"
#include "services/analytics/fb_analytic_event.h"
#include "services/analytics/firebase_analytic_module.h"
#include "services/analytics/retention_module.h"
#include "services/consent/consent_controller.h"
#include "services/location/user_location_ip.h"
#include "services/save_log.h"
#include "services/sdk/set_up_facebook_module.h"
#include "services/sdk/set_up_firebase_module.h"
#include "services/time/time_server_module.h"
#include "services/time/wall_clock.h"
#include "util/date_time.h"
#include "util/mask_secret.h"

namespace linkfall {

namespace {

constexpr float kTimeServerDelaySeconds = 60.0f;
constexpr std::string_view kUserIdfaKey = "UserIDFA";
constexpr std::string_view kClickBannerEvent = "click_banner_ads";
constexpr std::string_view kServiceDataKeptName = "ServiceData";

// An empty text is blank too, since all_of is true for an empty range; RequestAdvertisingId relies
// on this for a missing stored value.
bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

// Readable class name of an analytics module, for the log line that names a failing one.
std::string ModuleName(const IAnalyticEvent& module) {
    // typeid on a reference to a polymorphic object yields the dynamic type, so the name is that
    // of the concrete module and not of the interface.
    const char* mangled = typeid(module).name();
    int status = 0;
    // With a null buffer the function allocates the result with malloc, so it must go back through
    // std::free, which accepts null. When demangling fails, the raw name is used, so the log line
    // still has something to show.
    char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && readable != nullptr ? readable : mangled;
    std::free(readable);
    return name;
}

// Set while one message is being captured on this thread: anything the capture itself logs
// is not captured again, so it cannot recurse.
thread_local bool t_Capturing = false;

// Runs as the log listener that OnAwake adds. The flag is per thread, so a capture on one thread
// does not make another thread's messages disappear.
void CaptureLog(engine::LogType type, std::string_view message) {
    if (t_Capturing) return;
    t_Capturing = true;
    Logs record;
    record.condition = std::string(message);
    record.type = static_cast<int>(type);
    record.dateTime = FormatLocalDateTime(std::chrono::system_clock::now());
    SaveLog::AddLog(std::move(record));
    t_Capturing = false;
}

}  // namespace

ServicesController::ServicesController() = default;

// Members are destroyed in reverse order of declaration, so m_Alive goes before the ad, time and
// analytics modules. A callback that one of those raises while being destroyed already finds the
// token expired and leaves the hub alone.
ServicesController::~ServicesController() {
    // A negative id means OnAwake never added the listener.
    if (m_LogListener >= 0) engine::Log::RemoveListener(m_LogListener);
    // Timed callbacks of the hub hold it; none may run once it is gone.
    engine::TweenManager::Kill(m_OneSecond);
    engine::TweenManager::Kill(m_LoadingLoop);
}

void ServicesController::SetWallClock(std::shared_ptr<WallClock> clock) {
    // InitModules hands *m_WallClock to the time and retention modules. A later swap could destroy
    // the object they were given, so it is refused with a warning.
    if (isInitModule) {
        engine::Log::Warning("ServicesController: the wall clock is set once the modules exist");
        return;
    }
    m_WallClock = std::move(clock);
}

// The modules receive this as a callback and not as a value, so a clock set after they were built
// still reaches them.
double ServicesController::RealtimeSinceStartup() const {
    return m_RealtimeClock ? m_RealtimeClock() : engine::Time::UnscaledTime();
}

// --- Services. ---

IDataService& ServicesController::DataNormal() {
    InitModules();
    return StoredSettings::Get().DataNormal();
}

IDataService& ServicesController::DataSecure() {
    InitModules();
    return StoredSettings::Get().DataSecure();
}

IJsonService& ServicesController::Json() {
    InitModules();
    return StoredSettings::Get().Json();
}

ITimeServer& ServicesController::TimeServer() {
    InitModules();
    return *m_TimeServer;
}

IUserLocation* ServicesController::Location() {
    InitModules();
    return m_Location.get();
}

// Returned as it stands, without starting the modules. InitServices first puts an AdsMock here and
// InitAds then replaces it, so a caller should not keep the pointer across start-up.
IAdsService* ServicesController::Ads() {
    return m_Ads.get();
}

IAnalyticABTestService* ServicesController::ABTest() {
    return m_ABTest.get();
}

// The previous service is destroyed here, which leaves raw pointers obtained from Ads() dangling.
void ServicesController::SetAds(std::unique_ptr<IAdsService> ads) {
    m_Ads = std::move(ads);
}

// The record lives in PoolData, where InitModules puts it as its last step, so the modules must
// exist before it is looked up.
ServiceData& ServicesController::Data() {
    InitModules();
    return PoolData::Get<ServiceData>();
}

// --- Start-up. ---

void ServicesController::AddPoolData() {
    // Registered under both types: the services layer looks up the hub itself, screens only the
    // interface.
    PoolData::Add<ServicesController>(this);
    PoolData::Add<IScreenServices>(this);
}

void ServicesController::OnAwake() {
    if (isInitAll) return;
    // Added before anything else starts, so that messages logged during start-up are captured as
    // well.
    if (m_LogListener < 0) m_LogListener = engine::Log::AddListener(CaptureLog);
    engine::MainThreadDispatcher::Instance().Start();

    InitModules();
    InitServices();

    const Settings& settings = PoolData::Get<Settings>();
    // The address and the check type have to be in place before the first request. The check type
    // comes from the saved record, which InitModules has just loaded.
    m_TimeServer->SetServerURL(settings.worldTimeUrl + settings.worldTimePath);
    m_TimeServer->SetCheckType(Data().timeCheckType);
    std::weak_ptr<int> alive = m_Alive;
    m_TimeServer->RequestTimeAuto(kTimeServerDelaySeconds, [this, alive](bool isSuccess) {
        if (!alive.expired()) OnTimeServerAnswer(isSuccess);
    });

    // The first one-second event falls due a full second from now, not in the first frame.
    m_NextOneSecond = RealtimeSinceStartup() + 1.0;

    m_Review = platform::MakeStoreReview();
    if (m_Review) {
        m_Review->RequestReviewFlow([alive](const platform::IStoreReview::Handle* handle,
                                            std::string error) {
            // Only the verdict and the error text are posted, not the handle pointer, so nothing
            // depends on the handle outliving this callback. A successful answer is silent.
            const bool ok = handle != nullptr && error.empty();
            engine::MainThreadDispatcher::Instance().Post([alive, ok, error = std::move(error)] {
                if (alive.expired() || ok) return;
                engine::Log::Error("request review info error:" + error);
            });
        });
    }

    // Set last: OnUpdate leaves the modules alone until this is true.
    isInitAll = true;
}

void ServicesController::InitModules() {
    if (isInitModule) return;
    // Set before the work, so an accessor called from further down returns at once and does not
    // start building a second set.
    isInitModule = true;

    if (!m_WallClock) m_WallClock = std::make_shared<SystemWallClock>();
    StoredSettings::Get();  // the JSON, plain and secure services
    // Both web clients take the HTTP client installed when each request starts, so neither
    // holds on to one that the platform has since replaced.
    m_Location = std::make_unique<UserLocationIP>(
        [this] { return IsEditor(); }, [this] { return RealtimeSinceStartup(); }, nullptr);
    {
        const Settings& settings = PoolData::Get<Settings>();
        m_Location->endpointURL = settings.ipLocationUrl + settings.ipLocationPath;
    }
    m_TimeServer = std::make_unique<TimeServerModule>(
        *m_WallClock, [this] { return RealtimeSinceStartup(); }, nullptr);
    auto plain = []() -> IDataService& { return StoredSettings::Get().DataNormal(); };
    m_EventCount = std::make_unique<EventCountModule>(plain);
    // The retention counters take the time module by reference, so it has to be built first.
    m_Retention = std::make_unique<RetentionModule>(plain, *m_TimeServer, *m_WallClock);

    // The authored configuration, unless a test put its own in first.
    const ServicesConfig unset;
    // The two are compared as JSON text, so any member written differently from its default marks
    // the configuration as already set, and the content's version is then not copied over it.
    if (engine::json::ToJson(config) == engine::json::ToJson(unset)) {
        if (const GameConfig* content = PoolData::TryGet<GameConfig>()) {
            config = content->servicesConfig;
        }
    }
    // The SDK key is a setting, not content.
    const std::string& sdkKey = PoolData::Get<Settings>().adSdkKey;
    for (AdsPlatformConfig* platformIds :
         {&config.ApplovinConfig.android, &config.ApplovinConfig.ios}) {
        // Fills only an empty ID; one authored in the configuration wins over the setting.
        if (platformIds->appID.empty()) platformIds->appID = sdkKey;
    }

    std::unique_ptr<ServiceData> data = LoadServiceData();
    // A stale record cannot take back a no-ads switch made before it was read.
    if (const ServiceData* before = PoolData::TryGet<ServiceData>(); before && before->isNoAds) {
        // This works one way only: an earlier true is carried over, but an earlier false does not
        // clear a true that was stored.
        data->isNoAds = true;
    }
    std::weak_ptr<int> alive = m_Alive;
    const std::optional<AdjustAnalyticEventConfig>& table = config.adjustEventConfig;
    std::optional<std::vector<RevMilestone>> centMilestones;
    if (table) centMilestones = table->GetListRevAllAdCentMilestone();
    // The milestones are passed as a pointer to a local, null when there is no event table. The
    // list is gone when InitModules returns, so Init must not keep the pointer.
    data->Init(centMilestones ? &*centMilestones : nullptr,
               [this, alive](std::string_view eventName, float value, AnalyticParams* param) {
                   if (!alive.expired()) PushEvent(eventName, value, param);
               });
    // With an event table present, this replaces milestones set earlier through
    // SetDictListMilestoneAd; without one they stay.
    if (table) m_DictListMilestoneAd = table->GetListMilestone();
    PoolData::Set<ServiceData>(std::move(data));
}

// Never returns null. No stored key gives a fresh record without a warning; an unreadable record
// is kept aside and replaced by a fresh one; a partly readable one is used with its defaults
// filled in, and its original is kept aside as well.
std::unique_ptr<ServiceData> ServicesController::LoadServiceData() {
    SecurePrefsModule& secure = StoredSettings::Get().DataSecure();
    engine::KeyValueStore& store = engine::Prefs::Store();
    // The raw store is asked under the ciphered key, because the secure GetString alone cannot
    // tell a missing record from one that does not decode.
    const std::string storedKey = secure.Cipher().StoredKey(kServiceDataKey);
    if (!store.HasKey(storedKey)) return std::make_unique<ServiceData>();

    // Read in its stored form, so the copy kept aside is exactly what was on the device and not a
    // decoded version.
    const std::string stored = store.GetString(storedKey, "");
    const std::string text = secure.GetString(kServiceDataKey, "");
    if (text.empty()) {
        KeepServiceDataAside(stored, "failed its check, so a fresh record is used");
        return std::make_unique<ServiceData>();
    }
    engine::json::ReadReport problems;
    std::optional<ServiceData> read;
    // Text with a NUL byte inside is not given to the parser; read stays empty and the record is
    // handled as invalid JSON.
    if (text.find('\0') == std::string::npos) {
        read = StoredSettings::Get().Json().FromJson<ServiceData>(text, &problems);
    }
    if (!read) {
        KeepServiceDataAside(stored, "is not a JSON object, so a fresh record is used");
        return std::make_unique<ServiceData>();
    }
    auto data = std::make_unique<ServiceData>(std::move(*read));
    bool exact = problems.Ok();
    if (!exact) {
        engine::Log::Warning(
            "Stored services record: members that did not read keep their "
            "defaults: " +
            problems.Text());
    }
    const int checkType = static_cast<int>(data->timeCheckType);
    // The enum was read from a stored number, so it can hold a value with no enumerator. A stored
    // -1, for example, becomes AllOffline here and marks the record as changed.
    if (checkType < 0 || checkType > static_cast<int>(TimeCheckType::Mix)) {
        engine::Log::Warning("Stored services record: timeCheckType " + std::to_string(checkType) +
                             " is no check type; using AllOffline");
        data->timeCheckType = TimeCheckType::AllOffline;
        exact = false;
    }
    // Reached once for both kinds of change, so a record with several problems is kept aside once.
    if (!exact) KeepServiceDataAside(stored, "was loaded with the changes above");
    return data;
}

// Tries a file first and falls back to a new key in the preferences store. The caller goes on with
// its own record either way.
void ServicesController::KeepServiceDataAside(const std::string& stored, const std::string& why) {
    const auto now = std::chrono::system_clock::now();
    std::string error;
    if (auto file = WriteKeptFile(engine::Application::PersistentDataPath(), kServiceDataKeptName,
                                  stored, now, &error)) {
        engine::Log::Warning("Stored services record " + why +
                             "; the record is kept as stored in " + file->string());
        return;
    }
    engine::KeyValueStore& store = engine::Prefs::Store();
    std::string key;
    // The empty key forces the first pass. If the name for counter 1 is taken, 2 is tried, and so
    // on, so an earlier kept record is not overwritten.
    for (int counter = 1; key.empty() || store.HasKey(key); ++counter) {
        key = KeptName(kServiceDataKeptName, now, counter);
    }
    store.SetString(key, stored);
    store.Save();
    engine::Log::Warning("Stored services record " + why + "; no file for it (" + error +
                         "), the record is kept as stored under '" + key + "'");
}

void ServicesController::InitServices() {
    if (isInitServices) return;
    InitModules();
    isInitServices = true;

    IDataService& plain = DataNormal();
    // A missing key reads as true, which is what marks a first run. The member keeps that answer
    // for the whole session, although the stored value turns false just below.
    m_IsNewInstall = plain.GetBool(kNewInstallKey, true);
    if (m_IsNewInstall) {
        plain.SetBool(kNewInstallKey, false);
        // At once: a run that ends without a pause must not count as a new install again.
        if (!plain.Save())
            engine::Log::Error("NewInstall could not be stored yet; it stays pending");
    }

    std::weak_ptr<int> alive = m_Alive;
    m_SetUpFacebook = std::make_unique<SetUpFacebookModule>(platform::InstalledFacebookSdk());
    m_SetUpFacebook->Init([this, alive](bool) {
        // Raised whatever the result, while the Firebase event below needs a success. Both go
        // through CallInitEvent, so an answer that arrives before OnStart is queued.
        if (!alive.expired()) CallInitEvent(GameEvents::FACEBOOK_LOADED);
    });
    m_SetUpFirebase = std::make_unique<SetUpFirebaseModule>(platform::InstalledFirebaseSdk());
    m_SetUpFirebase->Init([this, alive](bool isSuccess) {
        if (isSuccess && !alive.expired()) CallInitEvent(GameEvents::FIREBASE_LOADED);
    });

    // Ad calls made before the mediation module exists need a target.
    m_Ads = std::make_unique<AdsMock>(false);

    // The order matters: the ad module can push events as soon as it starts, so the analytics list
    // is filled before it. The A/B tests come after the Init loop because a drawn variant is
    // pushed as an event.
    InitABTest();
    AddAnalyticModules();
    InitAds();

    for (std::size_t i = 0; i < m_ListAnalytics.size(); ++i) {
        // Holds its own reference and goes by index, because a module's Init may append to the
        // list and move its storage.
        std::shared_ptr<IAnalyticEvent> module = m_ListAnalytics[i];
        try {
            module->Init();
        } catch (const std::exception& e) {
            engine::Log::Error("Analytics module " + ModuleName(*module) +
                               " failed in Init: " + e.what());
        } catch (...) {
            engine::Log::Error("Analytics module " + ModuleName(*module) + " failed in Init");
        }
    }
    SetUpAbTests();
}

void ServicesController::AddAnalyticModules() {
    if (IsEditor()) {
        m_ListAnalytics.push_back(std::make_shared<AnalyticEventMock>());
    } else {
        m_ListAnalytics.push_back(
            std::make_shared<FBAnalyticEvent>(platform::InstalledFacebookSdk()));
        m_ListAnalytics.push_back(std::make_shared<FirebaseAnalyticModule>(
            *m_SetUpFirebase, platform::InstalledFirebaseSdk()));
        // A version text, not a problem: information.
        engine::Log::Info("Firebase Analytic SDK Version: " + config.firebaseSDKVersion);
    }
    // Created in development as well as on a device, and added last, so it receives each event
    // after the modules above.
    m_AdjustAnalytic = std::make_shared<AdjustAnalyticModule>(
        config.adjustConfig.androidID, config.adjustConfig.iosID, platform::InstalledAdjustSdk());
    if (const std::optional<AdjustAnalyticEventConfig>& table = config.adjustEventConfig) {
        m_AdjustAnalytic->DictEvent = table->GetDictEvent();
        // The desktop is not Android: the other platform's revenue list.
        m_AdjustAnalytic->SetListEventRev(table->GetListEventRev(false));
    }
    m_ListAnalytics.push_back(m_AdjustAnalytic);
}

void ServicesController::InitAds() {
    platform::IAdMediationSdk* sdk = platform::InstalledAdSdk();
    if (sdk == nullptr) {
        m_Ads = std::make_unique<AdsMock>(false);
        // Without an SDK the event is raised directly. With one, it comes only from a successful
        // Init, so a failed start leads to neither the banner nor the loading loop.
        EventController::CallEvent(GameEvents::INIT_AD_DONE);
        return;
    }
    auto module = std::make_unique<ApplovinModule>(
        *sdk, [] { return platform::DeviceServices().IsNetworkReachable(); });
    ApplovinModule* applovin = module.get();
    std::weak_ptr<int> alive = m_Alive;
    // Connected before Init, so that revenue reported early is not lost.
    applovin->onAdRevenueAction = [this, alive](AdsEnum type, double revenue) {
        if (!alive.expired()) Data().OnAdRevenue(type, revenue);
    };
    applovin->Init(
        config.ApplovinConfig, config.AmazonConfig, IsConsentGiven(), true,
        [applovin, alive](bool isSuccess) {
            if (!isSuccess || alive.expired()) return;
            // Uses the captured pointer and not m_Ads, which still holds the AdsMock if the answer
            // arrives while Init is running.
            applovin->Load(AdsEnum::BANNER_BOTTOM, nullptr);
            applovin->Load(AdsEnum::INTERSTITIAL, nullptr);
            applovin->Load(AdsEnum::REWARD, nullptr);
            EventController::CallEvent(GameEvents::INIT_AD_DONE);
        },
        [this, alive](std::string_view eventName, float value, AnalyticParams* param) {
            if (!alive.expired()) PushEvent(eventName, value, param);
        });
    m_Ads = std::move(module);
    engine::Log::Info("Ads:" + m_Ads->ToString());
    m_Ads->SetOnClick(AdsEnum::BANNER_BOTTOM, [this, alive] {
        if (!alive.expired()) PushEvent(kClickBannerEvent);
    });
    RequestAdvertisingId();
}

void ServicesController::RequestAdvertisingId() {
    const std::string stored = engine::Prefs::Store().GetString(kUserIdfaKey, "");
    // A usable stored identifier ends the matter here, without asking the device.
    if (!IsBlank(stored)) {
        m_UserIDFA = stored;
        engine::Log::Info("advertisingId " + MaskSecret(m_UserIDFA));
        return;
    }
    std::weak_ptr<int> alive = m_Alive;
    platform::DeviceServices().RequestAdvertisingId([this,
                                                     alive](platform::AdvertisingIdAnswer answer) {
        // Posted so that m_UserIDFA is written while OnUpdate drains the dispatcher, whichever
        // thread the answer arrives on. A blank answer leaves the member as it was.
        engine::MainThreadDispatcher::Instance().Post([this, alive, answer = std::move(answer)] {
            if (alive.expired()) return;
            engine::Log::Info("advertisingId " + MaskSecret(answer.id) + " , " +
                              (answer.trackingEnabled ? "True" : "False") + " , " + answer.error);
            if (!IsBlank(answer.id)) m_UserIDFA = answer.id;
        });
    });
}

void ServicesController::CallInitEvent(std::string_view name) {
    if (m_IsInitializing) {
        // Stored as a string of its own, since the view need not outlive the call.
        m_InitEvents.emplace_back(name);
        return;
    }
    EventController::CallEvent(name);
}

void ServicesController::OnStart() {
    // Cleared before the queue is delivered, so an event raised by one of the receivers goes
    // straight out and is not left in a queue that nothing would empty again.
    m_IsInitializing = false;
    // Taken first: a receiver of one of them may queue nothing more, but it may raise more.
    std::vector<std::string> events = std::move(m_InitEvents);
    // A moved-from vector is valid but its contents are unspecified; clearing makes it certainly
    // empty.
    m_InitEvents.clear();
    for (const std::string& name : events) EventController::CallEvent(name);
}

void ServicesController::OnEventReciever(std::string_view gameEvent, const EventParams&) {
    if (gameEvent == GameEvents::FACEBOOK_LOADED || gameEvent == GameEvents::FIREBASE_LOADED) {
        // Either SDK becoming ready flushes the waiting events of the whole list, not only those
        // of its own module.
        ForEachAnalytic("PushCachedEvents", gameEvent,
                        [](IAnalyticEvent& module) { module.PushCachedEvents(); });
    } else if (gameEvent == GameEvents::INIT_AD_DONE) {
        if (!Data().isNoAds) OnInitAdDone();
    }
}

void ServicesController::OnUpdate(float) {
    // Runs before the start-up check, so posted answers are delivered even while OnAwake has not
    // finished.
    engine::MainThreadDispatcher::Instance().Drain();
    if (!isInitAll) return;
    m_TimeServer->Update();
    m_Location->Update();
    UpdateOneSecond();
}

void ServicesController::UpdateOneSecond() {
    // Due times are whole seconds after OnAwake, so late frames never add up to drift. After
    // a stall (the app in the background) the missed seconds are not raised in a burst: one
    // event, and the count carries on from the present second.
    const double now = RealtimeSinceStartup();
    if (now < m_NextOneSecond) return;
    // With the next event due at 10.0 and the clock at 13.4, behind is 3 and the next due time
    // becomes 14.0, with one event raised. In a normal frame at 10.02, behind is 0 and the next is
    // due at 11.0.
    const double behind = std::floor(now - m_NextOneSecond);
    m_NextOneSecond += behind + 1.0;
    EventController::CallEvent(GameEvents::COUNT_ONE_SEC);
}

void ServicesController::OnPauseApp(bool pause) {
    // Only going into the background saves; coming back does not.
    if (pause) SaveData();
}

void ServicesController::OnQuitApp() {
    SaveData();
}

void ServicesController::SaveData() {
    InitModules();
    IDataService& secure = DataSecure();
    // The record lives in memory between saves, so it has to be put into the secure service before
    // that service is flushed.
    secure.SetObject(kServiceDataKey, Data());
    // Both results are taken before they are tested, so a failed plain save does not skip the
    // secure one.
    const bool plainSaved = DataNormal().Save();
    const bool secureSaved = secure.Save();
    if (!plainSaved || !secureSaved) {
        engine::Log::Error("Services record could not be written; it stays pending");
    }
}

// --- Analytics. ---

template <class Call>
void ServicesController::ForEachAnalytic(std::string_view operation, std::string_view name,
                                         Call&& call) {
    // By index, holding each module: a module may add another while it is being called.
    for (std::size_t i = 0; i < m_ListAnalytics.size(); ++i) {
        std::shared_ptr<IAnalyticEvent> module = m_ListAnalytics[i];
        try {
            // A throw ends only this module's turn. The operation and name are used for nothing
            // but the log text.
            call(*module);
        } catch (const std::exception& e) {
            engine::Log::Error("Analytics module " + ModuleName(*module) + " failed in " +
                               std::string(operation) + " for '" + std::string(name) +
                               "': " + e.what());
        } catch (...) {
            engine::Log::Error("Analytics module " + ModuleName(*module) + " failed in " +
                               std::string(operation) + " for '" + std::string(name) + "'");
        }
    }
}

void ServicesController::AddAnalyticModule(std::shared_ptr<IAnalyticEvent> module) {
    if (!module) return;
    // Before InitServices this is all that happens, and its loop calls Init later. A module whose
    // Init throws stays in the list and is still offered events.
    m_ListAnalytics.push_back(module);
    // A module that comes after start-up is started at once, as the others were.
    if (!isInitServices) return;
    try {
        module->Init();
    } catch (const std::exception& e) {
        engine::Log::Error("Analytics module " + ModuleName(*module) +
                           " failed in Init: " + e.what());
    } catch (...) {
        engine::Log::Error("Analytics module " + ModuleName(*module) + " failed in Init");
    }
}

void ServicesController::PushEvent(std::string_view eventName, float value, AnalyticParams* param) {
    InitModules();
    // Waiting events are flushed first, so that they go out ahead of the new one.
    ForEachAnalytic("PushCachedEvents", eventName,
                    [](IAnalyticEvent& module) { module.PushCachedEvents(); });

    AnalyticParams own;
    AnalyticParams& params = param != nullptr ? *param : own;
    // These three replace entries of the same name from the caller, and the custom parameters
    // below can in turn replace them.
    params["count"] = static_cast<long long>(m_EventCount->IncreaseCount(eventName));
    params["Dx"] = static_cast<long long>(m_Retention->m_CountDate);
    params["Dy"] = static_cast<long long>(m_Retention->m_CountDay);

    ServiceData& data = Data();
    // A registered but empty function is skipped, since calling it would throw.
    if (auto provider = data.dictCustomParams.find(eventName);
        provider != data.dictCustomParams.end() && provider->second) {
        try {
            for (auto& [name, extra] : provider->second()) params[name] = std::move(extra);
        } catch (const std::exception& e) {
            engine::Log::Error("Parameters of '" + std::string(eventName) +
                               "' could not be added: " + e.what());
        }
    }

    ForEachAnalytic("PushEvent", eventName,
                    [&](IAnalyticEvent& module) { module.PushEvent(eventName, value, params); });

    // Comes after delivery, so events pushed as a follow-up reach the modules after the one that
    // caused them.
    AfterShowEvent(eventName);
}

void ServicesController::PushEvent(std::string_view eventName, float value, AnalyticParams param) {
    // The enrichment lands in this by-value copy, so the caller's map stays unchanged, unlike with
    // the pointer overload.
    PushEvent(eventName, value, &param);
}

void ServicesController::PushEvent(std::string_view eventName) {
    PushEvent(eventName, 1.0f, nullptr);
}

// Does not start the modules: called before any module has been added, it does nothing and the
// property is not remembered here.
void ServicesController::SetUserProperty(std::string_view name, std::string_view property) {
    ForEachAnalytic("SetUserProperty", name,
                    [&](IAnalyticEvent& module) { module.SetUserProperty(name, property); });
}

int ServicesController::GetEventCount(std::string_view eventName) {
    InitModules();
    return m_EventCount->GetCount(eventName);
}

// --- World time. ---

void ServicesController::RequestTimeServer() {
    InitModules();
    std::weak_ptr<int> alive = m_Alive;
    // The same answer handler serves this request and the automatic one from OnAwake, so both have
    // the same effects.
    m_TimeServer->RequestTimeNow([this, alive](bool isSuccess) {
        if (!alive.expired()) OnTimeServerAnswer(isSuccess);
    });
}

void ServicesController::OnTimeServerAnswer(bool isSuccess) {
    if (!isSuccess) return;
    // The counters move before the event is raised, so a receiver that pushes an analytics event
    // in response already sends the updated Dx and Dy. A failed answer changes nothing.
    m_Retention->UpdateTimeNow();
    EventController::CallEvent(GameEvents::UPDATE_TIME_SERVER);
}

}  // namespace linkfall
