/*
 * Drives the services hub through simulated game starts and checks what it stores, raises, logs
 * and sends to analytics. The fixture builds a scene holding the hub and a recorder, loads it and
 * hands back the hub before any frame has run; tests then push events, step frames and move two
 * fake clocks by hand. Restarts are imitated by destroying the scene and resetting the
 * process-wide singletons while the key-value store stays, so a value that is still there in the
 * next run must have come from the store. Anything a run depends on has to be in place before the
 * load ends: SDKs and stored records before Run, settings and hub configuration in its callback.
 */
#include "services/services_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/application.h"
#include "engine/base/frame_loop.h"
#include "engine/base/main_thread_dispatcher.h"
#include "engine/base/time.h"
#include "engine/scene/scene.h"
#include "engine/storage/prefs.h"
#include "engine/tween/tween_manager.h"
#include "frame/event_controller.h"
#include "frame/game_events.h"
#include "frame/service_data.h"
#include "frame/settings.h"
#include "frame/stored_settings.h"
#include "platform/ads/ad_mediation_sdk.h"
#include "platform/analytics/analytics_sdks.h"
#include "platform/net/http_get.h"
#include "services/ads/ads_service.h"
#include "services/ads/fake_ad_sdk.h"
#include "services/analytics/retention_module.h"
#include "services/fake_http_get.h"
#include "services/location/user_location.h"
#include "services/save_log.h"
#include "services/services_fakes.h"
#include "services/time/time_server_module.h"
#include "support/run_binary.h"
#include "util/date_time.h"

namespace linkfall {
namespace {

namespace fs = std::filesystem;
using testing::FakeWallClock;
using testing::Local;
using testing::LogLines;
using testing::Utc;

// A hosted behaviour after the hub: what reaches the bus, and when its first frame comes.
class Recorder : public _BaseBehaviour, public IEventReciever, public IBaseStart {
public:
    void OnEventReciever(std::string_view gameEvent, const EventParams&) override {
        // Bus events and OnStart share one list, so a single vector comparison can check their
        // order as well as their presence. The parameters are dropped.
        events.emplace_back(gameEvent);
    }
    void OnStart() override { events.emplace_back("OnStart"); }
    int Count(std::string_view name) const {
        return static_cast<int>(std::count(events.begin(), events.end(), name));
    }
    std::vector<std::string> events;
};

// Keeps what the hub hands to an analytics module. The fixture holds it by shared pointer outside
// the scene, so its lists keep growing across restarts unless a test swaps in a new one.
class RecordingModule : public IAnalyticEvent {
public:
    // Owns copies of the name and the parameters, because the hub passes a view and a reference
    // that need not outlive the call.
    struct Pushed {
        std::string name;
        float value;
        AnalyticParams params;
    };
    void Init() override { ++inits; }
    void PushCachedEvents() override { ++cachedPushes; }
    void PushEvent(std::string_view eventName, float value, const AnalyticParams& param) override {
        pushed.push_back({std::string(eventName), value, param});
    }
    void SetUserProperty(std::string_view name, std::string_view property) override {
        properties.emplace_back(std::string(name) + "=" + std::string(property));
    }
    // Reads one integer parameter of the push at that position, counted from 0 in arrival order. A
    // missing push or parameter, or a value held as another type, throws and fails the test
    // instead of yielding a default.
    long long Int(std::size_t index, const std::string& param) const {
        return std::get<long long>(pushed.at(index).params.at(param));
    }

    int inits = 0;
    int cachedPushes = 0;
    std::vector<Pushed> pushed;
    std::vector<std::string> properties;
};

// Throws from each of the four module calls, so a test can place it ahead of a working module and
// see whether the hub carries on.
class ThrowingModule : public IAnalyticEvent {
public:
    void Init() override { throw std::runtime_error("no SDK"); }
    void PushCachedEvents() override { throw std::runtime_error("cache broken"); }
    void PushEvent(std::string_view, float, const AnalyticParams&) override {
        throw std::runtime_error("SDK down");
    }
    // Throws an int, which a handler for std::exception would not catch, so the hub also has to
    // cope with exceptions that carry no message.
    void SetUserProperty(std::string_view, std::string_view) override { throw 42; }
};

// Much of the state under test is process-wide, so it is reset both before and after a test;
// otherwise a result could depend on which test ran earlier.
class ServicesControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetStderrEnabled(false);
        engine::Application::SetPersistentDataPath(dataDir.path());
        // With no SDK installed the hub falls back to its mock ads module. A test that wants the
        // real mediation path installs a fake before calling Run.
        platform::InstallAdSdk(nullptr);
        platform::InstallFacebookSdk(nullptr);
        platform::InstallFirebaseSdk(nullptr);
        engine::Prefs::Install(nullptr);
        SaveLog::Clear();
        // The retention test counts from this moment: 10 January at 09:00 is exactly nine days
        // after the first visit it stores for 1 January at 09:00.
        clock->now = Utc(2026, 1, 10, 9);
        NewProcess();
    }
    void TearDown() override {
        // The loop was built on the scene, so it goes first. The scene, and the hub in it, is
        // destroyed while the store and the data folder are still in place.
        loop.reset();
        scene.reset();
        NewProcess();
        engine::Prefs::Install(nullptr);
        platform::InstallAdSdk(nullptr);
        engine::Application::SetPersistentDataPath({});
        engine::Log::SetFilter(engine::LogType::Info);
        engine::Log::SetStderrEnabled(true);
    }

    // What a restart leaves behind: only the store (and the files of the data folder).
    void NewProcess() {
        // The scene is torn down before the pool is cleared, so the hub's destruction still finds
        // the shared objects it registered or used. Prefs is deliberately left alone here, since
        // it is what carries data into the next run.
        loop.reset();
        scene.reset();
        PoolData::Clear();
        StoredSettings::Reset();
        // These statics outlive the scene, so they are set back by hand; otherwise the next run
        // would start with state from a controller that no longer exists.
        EventController::s_Instance = nullptr;
        EventController::s_IsCheckInstance = false;
        engine::Time::Reset();
        engine::TweenManager::Reset();
        engine::MainThreadDispatcher::Instance().Reset();
        realtime = 0.0;
    }
    // A crash: the store is read back from its file, without what was never saved.
    void Crash() {
        // The old scene is destroyed before the store is replaced, and the new store is read from
        // prefs.db. A value reaches the next run only if it had been written to that file.
        NewProcess();
        engine::Prefs::Install(engine::KeyValueStore::Open(dataDir.path() / "prefs.db"));
    }

    // One start of the game: a scene with the hub and a recorder under the host, loaded.
    ServicesController& Run(const std::function<void(ServicesController&)>& beforeLoad = {}) {
        // Everything in the pool is lost here, so a test that changes Settings or the record
        // directly must do so in beforeLoad or after Run. Values written to the store beforehand
        // survive, as does a store installed by Crash.
        NewProcess();
        scene = std::make_unique<engine::Scene>();
        scene->BeginLoad();
        engine::Node& host = scene->CreateNode("EventController");
        hub = &scene->CreateNode("ServicesController", &host).AddComponent<ServicesController>();
        recorder = &scene->CreateNode("Recorder", &host).AddComponent<Recorder>();
        hub->SetWallClock(clock);
        // The lambda reads the fixture's member at call time, so assigning to realtime moves the
        // hub's clock without any waiting.
        hub->SetRealtimeClock([this] { return realtime; });
        for (const auto& module : modules) hub->AddAnalyticModule(module);
        // Runs while the hub exists but has not done its creation work: ads are still null and the
        // configuration can still be changed.
        if (beforeLoad) beforeLoad(*hub);
        host.AddComponent<EventController>();
        // The creation calls have been made by the time Run returns, while first-frame calls wait
        // for Frame(). Modules, clocks and configuration must therefore be set above this line.
        scene->EndLoad();
        loop = std::make_unique<engine::FrameLoop>(*scene);
        return *hub;
    }
    void Frame() { loop->StepHeadless(); }
    RecordingModule& Module() { return *recording; }

    testing::TempDir dataDir;
    std::shared_ptr<FakeWallClock> clock = std::make_shared<FakeWallClock>();
    double realtime = 0.0;
    std::shared_ptr<RecordingModule> recording = std::make_shared<RecordingModule>();
    // Initialised from recording, so it has to stay declared after it. Replacing recording later
    // does not change this list; a test must assign both.
    std::vector<std::shared_ptr<IAnalyticEvent>> modules = {recording};
    std::unique_ptr<engine::Scene> scene;
    std::unique_ptr<engine::FrameLoop> loop;
    // Both raw pointers refer to components owned by the scene. They dangle after NewProcess or
    // Crash until the next Run sets them again.
    ServicesController* hub = nullptr;
    Recorder* recorder = nullptr;
};

TEST_F(ServicesControllerTest, OnlyTheFirstRunIsANewInstallEvenWhenItEndsWithoutAPause) {
    // Opens a store backed by a file before the first run. No test step saves afterwards, so the
    // second run can answer false only if the first start wrote its mark to the file by itself.
    Crash();  // a store on file
    EXPECT_TRUE(Run().IsNewInstall());
    Crash();
    EXPECT_FALSE(Run().IsNewInstall());
    Crash();
    EXPECT_FALSE(Run().IsNewInstall());
}

TEST_F(ServicesControllerTest, CountersAndTheRecordSurviveRestartsThroughThePauseSave) {
    Crash();
    Run();
    // The count sent with an event includes the push itself: the first carries 1 and the one at
    // index 59 carries 60.
    for (int i = 0; i < 60; ++i) hub->PushEvent("play_level");
    EXPECT_EQ(Module().Int(0, "count"), 1);
    EXPECT_EQ(Module().Int(59, "count"), 60);
    PoolData::Get<ServiceData>().revTotalAd = 3.25;
    // The pause is what writes the counters and the record to the file. The Crash that follows
    // discards whatever the pause did not save.
    loop->NotifyPause(true);

    Crash();
    // A new recorder makes indexes start at 0 again, so index 39 below is the 40th push of this
    // run, and 60 stored plus 40 new gives 100.
    modules = {recording = std::make_shared<RecordingModule>()};
    Run();
    EXPECT_EQ(PoolData::Get<ServiceData>().revTotalAd, 3.25);
    EXPECT_EQ(hub->GetEventCount("play_level"), 60);
    for (int i = 0; i < 40; ++i) hub->PushEvent("play_level");
    EXPECT_EQ(Module().Int(39, "count"), 100) << "the hundredth push over two runs";
    EXPECT_EQ(hub->GetEventCount("win_level"), 0);
}

TEST_F(ServicesControllerTest, RetentionCountersReachEventsFromTheFirstTimeAnswerOn) {
    // An old installation: first seen on the 1st, last on the 8th, on six days so far.
    IDataService& plain = StoredSettings::Get().DataNormal();
    // Written straight to the store before Run, under the module's own keys, so the hub finds them
    // as if left by earlier runs.
    plain.SetString(RetentionModule::kFirstTimeKey, WallTicksText(Local(2026, 1, 1, 9)));
    plain.SetString(RetentionModule::kLastTimeKey, WallTicksText(Local(2026, 1, 8, 9)));
    plain.SetInt(RetentionModule::kCountDateKey, 6);
    plain.SetInt(RetentionModule::kCountDayKey, 8);
    Run();
    hub->PushEvent("play_level");
    EXPECT_EQ(Module().Int(0, "Dx"), 1) << "no answer yet in this run";
    EXPECT_EQ(Module().Int(0, "Dy"), 1);

    Frame();  // the offline client answers on the first frame
    EXPECT_EQ(recorder->Count(GameEvents::UPDATE_TIME_SERVER), 1);
    hub->PushEvent("play_level");
    // The 10th is a date not yet counted, so the six stored days become 7. Nine full days have
    // passed since the first visit, and the first day counts as 1, which gives 10.
    EXPECT_EQ(Module().Int(1, "Dx"), 7);
    EXPECT_EQ(Module().Int(1, "Dy"), 10);

    struct Step {
        DateTime now;
        long long dx, dy;
    };
    // Separates the two counters. Later on the 10th nothing moves. At 08:00 on the 11th the date
    // is new, so Dx becomes 8, but only 9 days and 23 hours have passed and Dy stays 10. At 09:00
    // the tenth full day is complete and Dy becomes 11.
    for (const Step& step : {Step{Utc(2026, 1, 10, 20), 7, 10}, Step{Utc(2026, 1, 11, 8), 8, 10},
                             Step{Utc(2026, 1, 11, 9), 8, 11}}) {
        clock->now = step.now;
        hub->RequestTimeServer();
        hub->PushEvent("play_level");
        EXPECT_EQ(Module().Int(Module().pushed.size() - 1, "Dx"), step.dx);
        EXPECT_EQ(Module().Int(Module().pushed.size() - 1, "Dy"), step.dy);
    }
}

TEST_F(ServicesControllerTest, TheCallersParametersComeBackEnrichedWithProvidersLast) {
    Run();
    // The provider deliberately returns Dx, a name the hub also fills in, to show which of the two
    // wins.
    PoolData::Get<ServiceData>().SetDictEventParam("win_level", [] {
        return AnalyticParams{{"level", 7LL}, {"Dx", 99LL}};
    });
    AnalyticParams param{{"count", std::string("mine")}, {"where", std::string("menu")}};
    // The map is passed by pointer and filled in place, so the caller sees the same parameters the
    // module received. A null pointer is accepted too, as the second push shows.
    hub->PushEvent("win_level", 2.0f, &param);
    EXPECT_EQ(param.at("count"), AnalyticValue(1LL)) << "the caller's count is overwritten";
    EXPECT_EQ(param.at("where"), AnalyticValue(std::string("menu")));
    EXPECT_EQ(param.at("Dy"), AnalyticValue(1LL));
    EXPECT_EQ(param.at("level"), AnalyticValue(7LL));
    EXPECT_EQ(param.at("Dx"), AnalyticValue(99LL)) << "a provider's entry replaces the hub's";
    ASSERT_EQ(Module().pushed.size(), 1u);
    EXPECT_EQ(Module().pushed[0].params, param);
    EXPECT_EQ(Module().pushed[0].value, 2.0f);

    hub->PushEvent("lose_level", 1.0f, nullptr);
    EXPECT_FALSE(Module().pushed[1].params.contains("level")) << "providers are per event";
    // No frame is stepped in this test, so the start-up flush of the first frame does not add to
    // the two pushes.
    EXPECT_EQ(Module().cachedPushes, 2) << "every push first sends what the modules held";
}

TEST_F(ServicesControllerTest, StartUpEventsWaitForTheFirstFrameButAdsAreReadyDuringCreation) {
    Run();
    EXPECT_EQ(PoolData::TryGet<IScreenServices>(), hub);
    EXPECT_EQ(PoolData::TryGet<ServicesController>(), hub);
    EXPECT_EQ(recorder->events, std::vector<std::string>{"Service.INIT_AD_DONE"})
        << "raised in the creation calls, before any first-frame call";
    EXPECT_EQ(Module().inits, 1);
    EXPECT_EQ(Module().cachedPushes, 0);

    Frame();
    std::vector<std::string> startUp;
    for (const std::string& event : recorder->events) {
        // The time answer also arrives during the first frame. It is left out so the list compares
        // just the start-up events and their order.
        if (event != GameEvents::UPDATE_TIME_SERVER) startUp.push_back(event);
    }
    // The social SDK's failed start still releases its event; the analytics SDK's does not.
    EXPECT_EQ(startUp, (std::vector<std::string>{"Service.INIT_AD_DONE", "Service.FACEBOOK_LOADED",
                                                 "OnStart"}));
    EXPECT_EQ(Module().cachedPushes, 1);
}

TEST_F(ServicesControllerTest, WithAnAdSdkTheMediationModuleStartsWithTheSettingsKeyAndEarns) {
    auto sdk = std::make_shared<testing::FakeAdSdk>();
    platform::InstallAdSdk(sdk);
    // Read before Run, which clears the pool. The comparison holds because the Settings created
    // afterwards carries the same default key.
    const std::string key = PoolData::Get<Settings>().adSdkKey;
    // Declared before Run so that messages logged during start-up are captured too.
    LogLines log;
    Run([](ServicesController& early) {
        // The SDK key is left to the setting.
        early.config.ApplovinConfig.android = {"", "inter-1", "banner-1", "reward-1"};
        early.config.ApplovinConfig.ios = {"", "inter-1", "banner-1", "reward-1"};
    });
    ASSERT_NE(hub->Ads(), nullptr);
    EXPECT_EQ(hub->Ads()->ToString(), "ApplovinModule");
    EXPECT_EQ(sdk->Count("SetSdkKey " + key), 1);
    EXPECT_FALSE(log.Mentions(key)) << "the SDK key is never logged in clear";
    EXPECT_EQ(recorder->Count(GameEvents::INIT_AD_DONE), 1);
    EXPECT_GE(sdk->Count("LoadInterstitial inter-1"), 1);
    EXPECT_GE(sdk->Count("LoadRewardedAd reward-1"), 1);

    platform::AdInfo paid;
    paid.adUnitIdentifier = "inter-1";
    paid.revenue = 0.02;
    // The SDK's callback is invoked directly. The total is read after one more frame, which leaves
    // room for the revenue to be handed over to the frame loop rather than added within the call.
    sdk->listener.onRevenuePaid("inter-1", paid);
    Frame();
    EXPECT_DOUBLE_EQ(PoolData::Get<ServiceData>().revTotalAd, 0.02) << "revenue reaches the record";
}

TEST_F(ServicesControllerTest, StoredSettingsServeOtherBehavioursBeforeTheHubsCreation) {
    ServiceData stored;
    stored.revTotalAd = 1.5;
    stored.isNoAds = true;
    // Goes through the secure service, so the text in the store is in the form the hub expects to
    // read back.
    StoredSettings::Get().DataSecure().SetObject(ServicesController::kServiceDataKey, stored);
    Run([](ServicesController& early) {
        IDataService& secure = early.DataSecure();
        EXPECT_EQ(&secure, &StoredSettings::Get().DataSecure()) << "one way into the store";
        EXPECT_EQ(&early.DataNormal(), &StoredSettings::Get().DataNormal());
        EXPECT_EQ(&early.Json(), &StoredSettings::Get().Json());
        secure.SetInt("probe", 5);
        EXPECT_EQ(secure.GetInt("probe", 0), 5);
        // A failed ASSERT inside a lambda leaves just the lambda; the test body goes on after Run.
        ASSERT_NE(PoolData::TryGet<ServiceData>(), nullptr);
        EXPECT_EQ(PoolData::TryGet<ServiceData>()->revTotalAd, 1.5);
        EXPECT_EQ(early.Ads(), nullptr);
    });
    ASSERT_NE(hub->Ads(), nullptr);
    EXPECT_EQ(hub->Ads()->ToString(), "AdsMock");
    // The stored no-ads flag survives loading, and an ads module is created all the same.
    EXPECT_TRUE(PoolData::Get<ServiceData>().isNoAds);
}

TEST_F(ServicesControllerTest, AFailingAnalyticsModuleIsSkippedAndTheNextStillGetsTheEvent) {
    // The failing module comes first, so the recorder receives something only if the hub catches
    // the exception and moves on to the next module.
    modules = {std::make_shared<ThrowingModule>(), recording};
    LogLines log;
    Run();
    EXPECT_EQ(Module().inits, 1);
    hub->PushEvent("show_full_ad");
    hub->SetUserProperty("AB_Version", "2");
    ASSERT_EQ(Module().pushed.size(), 1u);
    EXPECT_EQ(Module().pushed[0].name, "show_full_ad");
    EXPECT_EQ(Module().properties, std::vector<std::string>{"AB_Version=2"});
    EXPECT_TRUE(log.Mentions(engine::LogType::Error,
                             "ThrowingModule failed in PushEvent for "
                             "'show_full_ad': SDK down"));
    // The thrown int has no text, so this message ends at the property name, whereas the other two
    // append what the exception says.
    EXPECT_TRUE(log.Mentions("ThrowingModule failed in SetUserProperty for 'AB_Version'"));
    EXPECT_TRUE(log.Mentions("ThrowingModule failed in Init: no SDK"));
}

TEST_F(ServicesControllerTest, AStoredRecordThatDoesNotReadIsKeptAsideAndReplaced) {
    struct Row {
        const char* name;
        std::function<void()> store;
        double revTotalAd;  // what the hub uses afterwards
    };
    // Gives the name under which the entry really lies in the raw store, which differs from the
    // plain key because it passes through the cipher.
    const auto rawKey = [] {
        return StoredSettings::Get().DataSecure().Cipher().StoredKey(
            ServicesController::kServiceDataKey);
    };
    const auto secure = [](std::string_view text) {
        StoredSettings::Get().DataSecure().SetString(ServicesController::kServiceDataKey, text);
    };
    const std::vector<Row> rows = {
        {"fails its check", [&] { engine::Prefs::Store().SetString(rawKey(), "tampered"); }, 0.0},
        {"not JSON", [&] { secure("{ revTotalAd"); }, 0.0},
        {"a member of the wrong type", [&] { secure(R"({"isNoAds":"yes","revTotalAd":2.5})"); },
         2.5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Clears the file kept by the previous row, since the check below expects exactly one file
        // in the folder.
        for (const auto& entry : fs::directory_iterator(dataDir.path())) fs::remove(entry);
        engine::Prefs::Install(nullptr);
        NewProcess();
        row.store();
        // Taken from the raw store before Run, as the kept file must hold the stored form and not
        // the decoded text.
        const std::string stored = engine::Prefs::Store().GetString(rawKey(), "");
        LogLines log;
        Run();
        EXPECT_TRUE(log.Mentions(engine::LogType::Warning, "Stored services record"));
        EXPECT_EQ(PoolData::Get<ServiceData>().revTotalAd, row.revTotalAd);
        std::vector<fs::path> kept;
        for (const auto& entry : fs::directory_iterator(dataDir.path())) {
            kept.push_back(entry.path());
        }
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_TRUE(kept[0].filename().string().starts_with("ServiceData.kept-"));
        EXPECT_EQ(testing::ReadFileText(kept[0]), stored) << "kept byte for byte";

        hub->SaveData();
        // The secure read falls back to the empty string, so a non-empty result means the replaced
        // entry can be read again.
        EXPECT_FALSE(StoredSettings::Get()
                         .DataSecure()
                         .GetString(ServicesController::kServiceDataKey, "")
                         .empty())
            << "the next save writes a record that reads";
    }
}

TEST_F(ServicesControllerTest, EveryLoggedMessageIsCapturedWithItsLevelWhileTheHubLives) {
    Run();
    engine::Log::Warning("disk nearly full");
    engine::Log::Error("boom");
    engine::Log::Exception("thrown");
    const std::vector<Logs> logs = SaveLog::GetLog();
    // Returns a pointer into the local copy of the log, which stays valid because that copy is
    // never changed.
    const auto find = [&](std::string_view text) -> const Logs* {
        for (const Logs& record : logs) {
            if (record.condition == text) return &record;
        }
        return nullptr;
    };
    struct Row {
        const char* text;
        int type;
    };
    // The captured type is a plain number: 2 for a warning, 0 for an error and 4 for an exception.
    for (const Row& row : {Row{"disk nearly full", 2}, Row{"boom", 0}, Row{"thrown", 4}}) {
        const Logs* record = find(row.text);
        ASSERT_NE(record, nullptr) << row.text;
        EXPECT_EQ(record->type, row.type) << row.text;
        EXPECT_TRUE(ParseLocalDateTime(record->dateTime).has_value()) << record->dateTime;
    }
    // Captured records stay readable after the hub is destroyed, but new messages must no longer
    // be added.
    NewProcess();  // the hub goes away
    engine::Log::Warning("after the hub");
    for (const Logs& record : SaveLog::GetLog()) EXPECT_NE(record.condition, "after the hub");
}

TEST_F(ServicesControllerTest, TheOneSecondCounterCountsRealSecondsFromCreation) {
    Run();
    std::vector<int> eventFrames;
    for (int frame = 1; frame <= 5 * 60; ++frame) {
        // Sixty frames make one second, so the events are due at frames 60, 120 and so on; 60 /
        // 60.0 is exactly 1.0, and the event comes on that frame, not the one after.
        realtime = frame / 60.0;
        const int before = recorder->Count(GameEvents::COUNT_ONE_SEC);
        Frame();
        if (recorder->Count(GameEvents::COUNT_ONE_SEC) != before) eventFrames.push_back(frame);
    }
    EXPECT_EQ(eventFrames, (std::vector<int>{60, 120, 180, 240, 300}));

    // Back from an hour in the background: one event, not a burst, and on the same beat.
    realtime = 3600.5;
    Frame();
    EXPECT_EQ(recorder->Count(GameEvents::COUNT_ONE_SEC), 6);
    realtime = 3600.9;
    Frame();
    EXPECT_EQ(recorder->Count(GameEvents::COUNT_ONE_SEC), 6);
    realtime = 3601.0;
    Frame();
    EXPECT_EQ(recorder->Count(GameEvents::COUNT_ONE_SEC), 7);
}

TEST_F(ServicesControllerTest, BothWebClientsAskTheEndpointsOfTheSettingsAndEndOnTheHubsFrames) {
    ServiceData stored;
    // The check type is part of the stored record, so it has to be in the store before the hub
    // loads it.
    stored.timeCheckType = TimeCheckType::AllOnline;
    StoredSettings::Get().DataSecure().SetObject(ServicesController::kServiceDataKey, stored);
    auto http = std::make_shared<testing::FakeHttpGet>();
    platform::InstallHttpGet(http);
    // The destructor also runs when an ASSERT leaves the test early. TearDown does not remove the
    // HTTP client, so without this guard it would stay installed for later tests.
    struct Uninstall {
        ~Uninstall() { platform::InstallHttpGet(nullptr); }
    } uninstall;
    Run([](ServicesController&) {
        Settings& settings = PoolData::Get<Settings>();
        // Set in the callback because Run clears the pool first, and the clients must find these
        // addresses when they start.
        settings.worldTimeUrl = "https://time.example";
        settings.ipLocationUrl = "https://ip.example";
    });

    Frame();
    ASSERT_EQ(http->urls,
              std::vector<std::string>{"https://time.example/api/timezone/Asia/Bangkok"});
    http->Answer({200, R"({"unixtime":"1777888999"})", ""});
    // The event is counted with no frame in between, so the answer is handled within the client's
    // callback.
    EXPECT_EQ(recorder->Count(GameEvents::UPDATE_TIME_SERVER), 1);
    EXPECT_TRUE(hub->TimeServer().IsHaveTimeNow());

    IUserLocation* location = hub->Location();
    ASSERT_NE(location, nullptr);
    std::vector<bool> answers;
    location->RequestInfo([&answers](bool ok) { answers.push_back(ok); });
    ASSERT_EQ(http->urls.size(), 2u);
    EXPECT_EQ(http->urls[1], "https://ip.example/json/");
    http->Answer({200, R"({"countryCode":"US","countryName":"United States"})", ""});
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(location->GetRegion(), "north america");
    EXPECT_TRUE(location->IsRegionGDPR()) << "without an ad SDK the hub runs as in development";
    // The answer for the same US location flips with this switch, so the earlier true came from
    // development mode and not from the region.
    hub->SetIsEditor(false);
    EXPECT_FALSE(location->IsRegionGDPR());

    // Neither client answers again; the hub's frames end both requests.
    realtime = 60.0;
    Frame();
    ASSERT_EQ(http->urls.size(), 3u) << "the next automatic time request";
    location->RequestInfo([&answers](bool ok) { answers.push_back(ok); });
    // Both open requests began at 60.0, so 35 seconds have passed. The location request reports
    // false to its caller, while the time request ends without raising another update event.
    realtime = 95.0;
    Frame();
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    EXPECT_FALSE(static_cast<TimeServerModule&>(hub->TimeServer()).IsRequesting());
    EXPECT_EQ(recorder->Count(GameEvents::UPDATE_TIME_SERVER), 1);
}

}  // namespace
}  // namespace linkfall
