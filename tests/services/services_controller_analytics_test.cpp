// The hub's analytics modules over SDKs that write down what they get: which modules a run
// has, what each SDK receives for a push, and the caches across the SDKs' start-up.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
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
#include "frame/service_data.h"
#include "frame/stored_settings.h"
#include "platform/ads/ad_mediation_sdk.h"
#include "platform/analytics/desktop_analytics_sdks.h"
#include "services/analytics/fake_analytics_sdks.h"
#include "services/save_log.h"
#include "services/services_controller.h"
#include "services/services_fakes.h"
#include "support/json_lines.h"
#include "support/run_binary.h"

namespace linkfall {
namespace {

namespace fs = std::filesystem;
using testing::LogLines;
using testing::RecordingAdjustSdk;
using testing::RecordingFacebookSdk;
using testing::RecordingFirebaseSdk;

// A Firebase SDK whose dependency check answers when the test says.
class SlowFirebaseSdk final : public platform::IFirebaseSdk {
public:
    void CheckAndFixDependencies(std::function<void(std::string)> done) override {
        // Until the test calls this, the module has to hold back whatever is pushed.
        pending = std::move(done);
    }
    // Only names are kept, since the tests with this SDK look at which events arrive and in what
    // order.
    void LogEvent(const std::string& name, const std::vector<platform::FirebaseParam>&) override {
        names.push_back(name);
    }
    void SetUserProperty(const std::string& name, const std::string& value) override {
        properties.push_back(name + "=" + value);
    }
    std::function<void(std::string)> pending;
    std::vector<std::string> names;
    std::vector<std::string> properties;
};

// Builds one row of the event table. The token goes into the Android column alone, while the
// revenue flag is set per platform. The desktop run below is not Android, yet it sends this token
// and takes the revenue flag from the iOS column.
Param Row(std::string gameEvent, std::string token, bool isRevIos, bool isRevAndroid = false) {
    Param row;
    row.gameEvent = std::move(gameEvent);
    row.android.adjustEventId = std::move(token);
    row.android.isAdjustRev = isRevAndroid;
    row.iOS.isAdjustRev = isRevIos;
    return row;
}

// Starts the hub in a small scene over whichever SDKs a test installs. A test installs its SDKs
// and fills `table` first, then calls Run, then steps the loop or pushes events.
class ServicesAnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetStderrEnabled(false);
        // Saved data goes to a temporary folder, so nothing a run stores reaches the next test or
        // the developer's own files.
        engine::Application::SetPersistentDataPath(dataDir.path());
        platform::InstallAdSdk(nullptr);
        engine::Prefs::Install(nullptr);
        SaveLog::Clear();
        Reset();
    }
    void TearDown() override {
        // The loop refers to the scene, so it goes first. The scene goes before Reset, so its
        // components are gone by the time the shared state is cleared.
        loop.reset();
        scene.reset();
        Reset();
        platform::InstallFacebookSdk(nullptr);
        platform::InstallFirebaseSdk(nullptr);
        platform::InstallAdjustSdk(nullptr);
        engine::Prefs::Install(nullptr);
        engine::Application::SetPersistentDataPath({});
        engine::Log::SetStderrEnabled(true);
    }
    // Clears the state that lives outside the scene, such as the pools, the clock, the tweens and
    // the dispatcher queue. It runs before and after each test.
    void Reset() {
        PoolData::Clear();
        StoredSettings::Reset();
        // Both statics go together; otherwise the next scene could meet a pointer to a controller
        // that was destroyed with the last one.
        EventController::s_Instance = nullptr;
        EventController::s_IsCheckInstance = false;
        engine::Time::Reset();
        engine::TweenManager::Reset();
        engine::MainThreadDispatcher::Instance().Reset();
    }

    // One start of the game as on a device (the hub takes the SDKs' path), or in development.
    ServicesController& Run(bool isEditor = false) {
        scene = std::make_unique<engine::Scene>();
        scene->BeginLoad();
        engine::Node& host = scene->CreateNode("EventController");
        hub = &scene->CreateNode("ServicesController", &host).AddComponent<ServicesController>();
        // The hub's flag and settings are filled in while the scene is still loading, so they are
        // in place before EndLoad and the loop's first step.
        hub->SetIsEditor(isEditor);
        hub->config.adjustConfig.iosID = "ios-app-token";
        hub->config.firebaseSDKVersion = "11.6";
        hub->config.adjustEventConfig = table;
        host.AddComponent<EventController>();
        scene->EndLoad();
        loop = std::make_unique<engine::FrameLoop>(*scene);
        return *hub;
    }

    testing::TempDir dataDir;
    // Run assigns this to the hub's config, so it has to be filled before Run. Left empty, the hub
    // runs without an event table.
    std::optional<AdjustAnalyticEventConfig> table;
    std::unique_ptr<engine::Scene> scene;
    std::unique_ptr<engine::FrameLoop> loop;
    // Owned by the scene, so it is valid only from Run until the scene is reset.
    ServicesController* hub = nullptr;
};

TEST_F(ServicesAnalyticsTest, APushReachesEachSdkAsItTakesIt) {
    auto facebook = std::make_shared<RecordingFacebookSdk>();
    auto firebase = std::make_shared<RecordingFirebaseSdk>();
    auto adjust = std::make_shared<RecordingAdjustSdk>();
    platform::InstallFacebookSdk(facebook);
    platform::InstallFirebaseSdk(firebase);
    platform::InstallAdjustSdk(adjust);
    table.emplace();
    table->listData = {Row("rev_all_ad", "tokRev", true), Row("game_over", "tokOver", false),
                       Row("android only-rev", "tokAnd", false, true)};
    Run();
    // One frame is enough for the recording SDKs to be started, so the pushes below arrive
    // directly and not from a cache.
    loop->StepHeadless();
    ASSERT_EQ(adjust->starts.size(), 1u);
    EXPECT_EQ(adjust->starts[0].appToken, "ios-app-token") << "the desktop is not Android";

    // One push together with what Firebase and Adjust should receive for it. Facebook should get
    // the name and the value unchanged, so it needs no columns.
    struct Push {
        const char* name;
        float value;
        AnalyticParams params;
        const char* firebaseName;
        double firebaseValue;
        const char* adjustToken;  // null: not sent there
        std::optional<double> revenue;
    };
    // For "game_over" Firebase's value is the level, 12, and not the pushed 1. "rev_all_ad" is
    // flagged as revenue for iOS, so its 0.5 is also sent as revenue; the row flagged only for
    // Android sends a token without revenue. Blanks and hyphens turn into underscores for Firebase
    // alone. The last name has no row in the table, so Adjust gets nothing.
    const Push pushes[] = {
        {"game_over",
         1.0f,
         {{"level", 12LL}, {"time", 30LL}, {"isWin", true}},
         "game_over",
         12.0,
         "tokOver",
         std::nullopt},
        {"rev_all_ad", 0.5f, {{"ad_type", std::string("INTER")}}, "rev_all_ad", 0.5, "tokRev", 0.5},
        {"android only-rev", 2.0f, {}, "android_only_rev", 2.0, "tokAnd", std::nullopt},
        {"play-level 3", 1.0f, {}, "play_level_3", 1.0, nullptr, std::nullopt},
    };
    for (const Push& push : pushes) {
        SCOPED_TRACE(push.name);
        // The recorders add up over the whole test, so they are emptied for each row to let the
        // checks expect exactly one event.
        facebook->events.clear();
        firebase->events.clear();
        adjust->events.clear();
        hub->PushEvent(push.name, push.value, push.params);

        ASSERT_EQ(facebook->events.size(), 1u);
        const auto& fb = facebook->events[0];
        EXPECT_EQ(fb.name, push.name);
        EXPECT_EQ(fb.valueToSum, push.value);
        // Every parameter, the hub's three included, with its own type.
        EXPECT_EQ(fb.params.size(), push.params.size() + 3);
        for (const auto& [name, value] : fb.params) {
            if (name == "count" || name == "Dx" || name == "Dy") {
                // The variant's type is compared as well as its value, so a 1 sent as a double or
                // a bool would fail.
                EXPECT_EQ(value, platform::SdkParamValue(1LL)) << name;
            }
            if (name == "isWin") {
                EXPECT_EQ(value, platform::SdkParamValue(true));
            }
        }

        ASSERT_EQ(firebase->events.size(), 1u);
        const auto& fire = firebase->events[0];
        EXPECT_EQ(fire.name, push.firebaseName);
        ASSERT_GE(fire.params.size(), 2u);
        EXPECT_EQ(fire.params[0].name, "value");
        // std::get throws if the value is held as another type, so this also checks that Firebase
        // gets a double.
        EXPECT_EQ(std::get<double>(fire.params[0].value), push.firebaseValue);
        for (const auto& param : fire.params) {
            EXPECT_NE(param.name, "isWin") << "a yes/no is left out";
            if (param.name == "count") {
                EXPECT_EQ(std::get<long long>(param.value), 1);
            }
        }

        if (push.adjustToken == nullptr) {
            EXPECT_TRUE(adjust->events.empty());
        } else {
            ASSERT_EQ(adjust->events.size(), 1u);
            EXPECT_EQ(adjust->events[0].token, push.adjustToken);
            // Compares optionals, so a revenue of 0 would not pass for no revenue.
            EXPECT_EQ(adjust->events[0].revenue, push.revenue);
        }
    }
}

TEST_F(ServicesAnalyticsTest, FiveEventsWhileFirebaseStartsGoOutInOrderBeforeTheNextPush) {
    platform::InstallFacebookSdk(std::make_shared<RecordingFacebookSdk>());
    auto firebase = std::make_shared<SlowFirebaseSdk>();
    platform::InstallFirebaseSdk(firebase);
    Run();
    loop->StepHeadless();
    // The dependency check has not been answered yet, so the module keeps these five in its cache.
    for (int i = 1; i <= 5; ++i) hub->PushEvent("e" + std::to_string(i));
    hub->SetUserProperty("Level", "1");
    // A user property is a state and not an event: only the latest value per name is kept while
    // waiting, so Level=1 is never sent.
    hub->SetUserProperty("Level", "2");
    EXPECT_TRUE(firebase->names.empty());

    ASSERT_TRUE(firebase->pending);
    firebase->pending("available");
    // The cached events have to leave before this one, whether they go out at the answer or at
    // this push.
    hub->PushEvent("next");
    EXPECT_EQ(firebase->names, (std::vector<std::string>{"e1", "e2", "e3", "e4", "e5", "next"}));
    EXPECT_EQ(firebase->properties, std::vector<std::string>{"Level=2"});
}

TEST_F(ServicesAnalyticsTest, InDevelopmentThePlaceholderLogsAndTheAttributionModuleStaysLast) {
    auto adjust = std::make_shared<RecordingAdjustSdk>();
    platform::InstallAdjustSdk(adjust);
    table.emplace();
    table->listData = {Row("win", "tokWin", false)};
    Run(true);
    LogLines log;  // after the start-up, which sets the release run's filter
    // The logging placeholder and Adjust. The Facebook and Firebase modules are not part of a
    // development run.
    ASSERT_EQ(hub->AnalyticModules().size(), 2u);
    hub->PushEvent("win", 1.0f, AnalyticParams{{"level", 2LL}});
    hub->SetUserProperty("Level", "2");
    // The hub adds `count`, `Dx` and `Dy` to the event's own parameters, and the placeholder
    // prints them all sorted by name.
    EXPECT_TRUE(log.Mentions(engine::LogType::Info,
                             R"(AnalyticMockEvent win: {"Dx":1,"Dy":1,"count":1,"level":2})"));
    EXPECT_TRUE(log.Mentions("AnalyticMock SetUserProperty: Level; 2"));
    // Adjust is not replaced by the placeholder, so a table row's token is sent in development
    // too.
    ASSERT_EQ(adjust->events.size(), 1u);
    EXPECT_EQ(adjust->events[0].token, "tokWin");
}

TEST_F(ServicesAnalyticsTest, TheEventTablesMilestonesReachTheRecordAndTheAdPolicy) {
    // The milestones are read out of the event names: "rev_all_ad_5_cent" gives a step of 0.05 and
    // "rev_all_ad_50_cent" one of 0.5. "rev_inter_2" is no revenue step; it names the event due at
    // the second full-screen ad.
    table.emplace();
    table->listData = {Row("rev_all_ad_5_cent", "", false), Row("rev_all_ad_50_cent", "", false),
                       Row("rev_inter_2", "", false)};
    auto facebook = std::make_shared<RecordingFacebookSdk>();
    platform::InstallFacebookSdk(facebook);
    Run();
    std::vector<double> steps;
    for (const RevMilestone& milestone : PoolData::Get<ServiceData>().ListRevMilestones) {
        steps.push_back(milestone.step);
    }
    EXPECT_EQ(steps, (std::vector<double>{0.05, 0.5}));
    hub->PushEvent("show_full_ad");
    // The second "show_full_ad" reaches the count in "rev_inter_2", so that event follows it
    // without being pushed by the test.
    hub->PushEvent("show_full_ad");
    EXPECT_EQ(facebook->Names(),
              (std::vector<std::string>{"show_full_ad", "show_full_ad", "rev_inter_2"}));
}

// The desktop's stand-ins, slow to start as set: what comes before they are up waits in the
// modules and reaches the files in order once they are.
TEST_F(ServicesAnalyticsTest, EventsBeforeTheDesktopSdksAreUpReachTheirFilesInOrder) {
    platform::DesktopAnalyticsConfig config;
    config.folder = dataDir.path() / "analytics";
    config.startSeconds = 2.0;
    auto facebook = std::make_shared<platform::DesktopFacebookSdk>(config);
    auto firebase = std::make_shared<platform::DesktopFirebaseSdk>(config);
    auto adjust = std::make_shared<platform::DesktopAdjustSdk>(config);
    platform::InstallFacebookSdk(facebook);
    platform::InstallFirebaseSdk(firebase);
    platform::InstallAdjustSdk(adjust);
    table.emplace();
    table->listData = {Row("e2", "tokE2", false)};
    Run();
    // The loop takes one stage per point, so this one passes each frame on to all three SDKs,
    // which need it to move their start-up forward.
    struct Stages final : engine::FrameStage {
        std::vector<platform::DesktopAnalyticsSdk*> sdks;
        void RunStage() override {
            for (auto* sdk : sdks) sdk->RunStage();
        }
    } stages;
    stages.sdks = {facebook.get(), firebase.get(), adjust.get()};
    // The loop is created in Run, so the stage can only be attached after it.
    loop->SetStage(engine::StagePoint::Devices, &stages);

    // Reads a log file again on each call and gives one text per line: the call, followed by its
    // name if it has one. A file that does not exist gives an empty list.
    const auto calls = [&](const char* file) {
        std::ifstream in(dataDir.path() / "analytics" / file);
        std::ostringstream text;
        text << in.rdbuf();
        std::vector<std::string> found;
        for (const auto& line : testing::JsonObjectLines(text.str())) {
            found.push_back(
                line["call"].get<std::string>() +
                (line["name"].is_string() ? " " + line["name"].get<std::string>() : ""));
        }
        return found;
    };
    // The first frame makes the start calls, so the events pushed next fall inside the waiting
    // time.
    loop->StepHeadless();
    for (const char* name : {"e1", "e2", "e3"}) hub->PushEvent(name);
    while (engine::Time::UnscaledTime() < 1.9) loop->StepHeadless();
    // At 1.9 s, just short of the two seconds, each file holds the start call and none of the
    // events.
    EXPECT_EQ(calls("facebook.jsonl"), std::vector<std::string>{"Init"});
    EXPECT_EQ(calls("firebase.jsonl"), std::vector<std::string>{"CheckAndFixDependencies"});
    EXPECT_EQ(calls("adjust.jsonl"), std::vector<std::string>{"Start"});

    while (engine::Time::UnscaledTime() < 2.1) loop->StepHeadless();
    // By 2.1 s the start has finished. The app is activated before the held events go out, and
    // these keep the order in which they were pushed.
    EXPECT_EQ(calls("facebook.jsonl"),
              (std::vector<std::string>{"Init", "ActivateApp", "LogAppEvent e1", "LogAppEvent e2",
                                        "LogAppEvent e3"}));
    EXPECT_EQ(calls("firebase.jsonl"),
              (std::vector<std::string>{"CheckAndFixDependencies", "LogEvent e1", "LogEvent e2",
                                        "LogEvent e3"}));
    // Only "e2" has a row in the table, so "e1" and "e3" never reach Adjust, and "e2" is logged
    // under its token.
    EXPECT_EQ(calls("adjust.jsonl"), (std::vector<std::string>{"Start", "TrackEvent tokE2"}));
    // `stages` is a local and the loop lives on until TearDown, so it is detached before the
    // pointer goes stale.
    loop->SetStage(engine::StagePoint::Devices, nullptr);
}

}  // namespace
}  // namespace linkfall
