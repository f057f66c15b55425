/*
 * Runs the whole consent step on a small screen built by hand, from StartGetConsent to the
 * callback that lets the game go on. Consent that is stored, taken as given or does not apply ends
 * the step without the player; otherwise the panel waits for the accept button, which stores
 * consent and ends it. Update brings in answers from the SDK's thread, turns the loading mark and
 * watches the timeout. The last test follows the result into ServicesController, which passes it
 * on to the ad SDK.
 */
#include "services/consent/consent_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/application.h"
#include "engine/base/main_thread_dispatcher.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/storage/prefs.h"
#include "engine/ui/ui_button.h"
#include "frame/pool_data.h"
#include "frame/settings.h"
#include "frame/stored_settings.h"
#include "platform/device/device_services.h"
#include "services/ads/fake_ad_sdk.h"
#include "services/services_controller.h"
#include "services/services_fakes.h"
#include "services/support/recording_device.h"

namespace linkfall {
namespace {

using platform::ConsentDialogState;
using testing::FakeAdSdk;
using testing::LogLines;

class ConsentControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The pool, the preferences, the dispatcher and the platform services are shared by the
        // whole process, so each test starts by replacing or clearing them.
        PoolData::Clear();
        engine::Prefs::Install(nullptr);
        StoredSettings::Reset();
        engine::MainThreadDispatcher::Instance().Reset();
        sdk = std::make_shared<FakeAdSdk>();
        platform::InstallAdSdk(sdk);
        auto device = std::make_unique<testing::RecordingDevice>();
        // The pointer is taken before the device is moved away. The platform owns the device from
        // then on, so opened is valid only until other device services are installed.
        opened = &device->opened;
        platform::SetDeviceServices(std::move(device));
    }
    void TearDown() override {
        // The SDK thread must end before the SDK is uninstalled and the dispatcher reset.
        sdk->Join();
        platform::InstallAdSdk(nullptr);
        platform::SetDeviceServices(nullptr);
        engine::MainThreadDispatcher::Instance().Reset();
        PoolData::Clear();
    }

    // A consent screen as the app builds it, reduced to the parts the step works with.
    ConsentController& MakeController() {
        engine::Node& canvas = scene.CreateNode("ScreenConsent");
        auto& controller = scene.CreateNode("ConsentController").AddComponent<ConsentController>();
        controller.canvasConsent = &canvas;
        controller.loadingObj = &scene.CreateNode("loadingObj", &canvas);
        controller.panelConsent = &scene.CreateNode("panelConsent", &canvas);
        controller.btnConsentURL = &scene.CreateNode("btnConsentURL", controller.panelConsent)
                                        .AddComponent<engine::Button>();
        controller.btnAccept =
            &scene.CreateNode("btnAccept", controller.panelConsent).AddComponent<engine::Button>();
        // The screen starts hidden, so a test that finds it showing knows that the step opened it.
        canvas.SetActive(false);
        // Real time is the fixture's now, which moves only when a test changes it.
        controller.SetRealtimeClock([this] { return now; });
        return controller;
    }

    void Start(ConsentController& controller) {
        ServicesConfig config;
        config.ApplovinConfig.android.appID = "key-1";
        config.ApplovinConfig.ios.appID = "key-1";
        // done counts the calls instead of setting a flag, so a second call would show.
        controller.StartGetConsent(config, [this] { ++done; });
    }

    // Looks for the stored key itself, because IsConsentGiven can be true with nothing stored.
    bool Stored() { return StoredSettings::Get().DataNormal().HasKey(kAcceptConsentKey); }

    engine::Scene scene;
    std::shared_ptr<FakeAdSdk> sdk;
    std::vector<std::string>* opened = nullptr;
    double now = 10.0;
    int done = 0;
};

TEST_F(ConsentControllerTest,
       WhereConsentAppliesThePlayerAcceptsOnceAndLaterRunsPassStraightThrough) {
    sdk->consentState = ConsentDialogState::Applies;
    ConsentController& controller = MakeController();
    // The SDK reports inside Start here, so the panel is already open without any Update.
    Start(controller);
    EXPECT_TRUE(controller.IsShowing());
    EXPECT_TRUE(controller.panelConsent->ActiveSelf());
    EXPECT_FALSE(controller.loadingObj->ActiveSelf());
    EXPECT_EQ(done, 0);

    ASSERT_TRUE(controller.btnConsentURL->Click());
    EXPECT_EQ(*opened, std::vector<std::string>{PoolData::Get<Settings>().privacyPolicyUrl});
    EXPECT_FALSE(Stored()) << "the privacy policy changes nothing";
    EXPECT_EQ(done, 0);

    ASSERT_TRUE(controller.btnAccept->Click());
    EXPECT_TRUE(Stored());
    EXPECT_FALSE(controller.IsShowing());
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(IsConsentGiven());
    // The click's result is left unchecked: whether or not the button still responds, done must
    // stay at 1.
    controller.btnAccept->Click();
    EXPECT_EQ(done, 1) << "the host hears once";

    // The next run: consent is stored, so the step ends at once without the SDK.
    sdk->calls.clear();
    // The preferences are not reset, so this controller finds the consent that the first one
    // stored.
    ConsentController& next = MakeController();
    done = 0;
    Start(next);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(next.IsShowing());
    EXPECT_TRUE(sdk->calls.empty());
}

TEST_F(ConsentControllerTest, WhereConsentDoesNotApplyTheGameStartsAndNothingIsStored) {
    sdk->consentState = ConsentDialogState::DoesNotApply;
    ConsentController& controller = MakeController();
    Start(controller);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(controller.IsShowing());
    EXPECT_FALSE(Stored());
    EXPECT_TRUE(IsConsentGiven()) << "the ad layer may go ahead where consent does not apply";
}

TEST_F(ConsentControllerTest, UntilThePlayerAcceptsNothingIsStoredAndTheGameWaits) {
    sdk->consentState = ConsentDialogState::Applies;
    ConsentController& controller = MakeController();
    Start(controller);
    // Time alone must not end the step: both the real clock and the frame time move on by 100
    // seconds.
    for (int i = 0; i < 100; ++i) {
        now += 1.0;
        controller.Update(1.0f);
    }
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(Stored());
    EXPECT_FALSE(IsConsentGiven());
    EXPECT_TRUE(controller.IsShowing());
}

TEST_F(ConsentControllerTest, ACheckThatNeverAnswersGivesWayToTheScreen) {
    // The SDK starts but does not report, which leaves the step on its loading mark.
    sdk->initializeInline = false;
    sdk->consentState = ConsentDialogState::DoesNotApply;
    ConsentController& controller = MakeController();
    LogLines log;
    Start(controller);
    EXPECT_TRUE(controller.IsShowing());
    EXPECT_TRUE(controller.loadingObj->ActiveSelf());

    now += 0.5;
    // The frame time is zero while the clock has moved by 0.5 s, so any turn must come from the
    // clock.
    controller.Update(0.0f);
    EXPECT_FLOAT_EQ(controller.loadingObj->localRotation.z,
                    -0.5f * ConsentController::kLoadingDegreesPerSecond)
        << "the mark turns clockwise on real time, whatever the frame time says";

    // Together with the 0.5 s above this makes the timeout less 0.1 s, so the panel must still be
    // closed. The next 0.1 s reaches the limit.
    now += controller.checkTimeoutSeconds - 0.6;
    controller.Update(0.016f);
    EXPECT_FALSE(controller.panelConsent->ActiveSelf());
    now += 0.1;
    controller.Update(0.016f);
    EXPECT_TRUE(controller.panelConsent->ActiveSelf());
    EXPECT_FALSE(controller.loadingObj->ActiveSelf());
    EXPECT_TRUE(log.Mentions(engine::LogType::Warning, "no answer from the consent check"));

    // The SDK's late answer changes nothing: the player decides now.
    sdk->OnSdkThread([this] { sdk->listener.onInitialized(); });
    sdk->Join();
    controller.Update(0.016f);
    // The late answer is DoesNotApply, which would have ended the step had it come in time; after
    // the timeout only the button does.
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(controller.IsShowing());
    ASSERT_TRUE(controller.btnAccept->Click());
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(Stored());
}

TEST_F(ConsentControllerTest, AnswersFromTheSdksThreadAreHandedOverWhileTheHubWaits) {
    sdk->initializeInline = false;
    sdk->consentState = ConsentDialogState::DoesNotApply;
    ConsentController& controller = MakeController();
    Start(controller);
    sdk->OnSdkThread([this] { sdk->listener.onInitialized(); });
    sdk->Join();
    EXPECT_EQ(done, 0) << "not on the SDK's thread";
    // The test does not drain the dispatcher itself: Update has to do it, or the step would never
    // hear the answer.
    controller.Update(0.016f);
    EXPECT_EQ(done, 1);
}

TEST_F(ConsentControllerTest, ARunTakingConsentAsGivenShowsAndStoresNothing) {
    ConsentController& controller = MakeController();
    // This has to be set before Start, which ends the step at once when it finds it.
    controller.takenAsGiven = true;
    Start(controller);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(controller.IsShowing());
    EXPECT_FALSE(Stored());
    EXPECT_TRUE(sdk->calls.empty());
    // The consent holds for this run although no key was written.
    EXPECT_TRUE(IsConsentGiven());
}

TEST_F(ConsentControllerTest, TheAdLayerIsStartedWithTheRealConsent) {
    struct Row {
        const char* what;
        bool withStep;  ///< a consent step ran (and the player accepted)
        bool stored;
        const char* expected;
    };
    // The consent state is Applies in all rows, so only an acceptance, on the screen or stored,
    // can turn the 0 into a 1.
    const Row rows[] = {{"accepted on the consent screen", true, false, "SetHasUserConsent 1"},
                        {"no consent step, consent stored", false, true, "SetHasUserConsent 1"},
                        {"no consent step, nothing stored", false, false, "SetHasUserConsent 0"}};
    LogLines quiet;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A full tear-down and set-up between rows gives a new SDK with no recorded calls and
        // removes the consent that the row before left behind.
        TearDown();
        SetUp();
        sdk->consentState = ConsentDialogState::Applies;
        if (row.withStep) {
            ConsentController& controller = MakeController();
            Start(controller);
            controller.btnAccept->Click();
        }
        if (row.stored) {
            StoredSettings::Get().DataNormal().SetInt(kAcceptConsentKey, 1);
        }
        engine::Scene hubScene;
        auto& hub = hubScene.CreateNode("Services").AddComponent<ServicesController>();
        hub.config.ApplovinConfig.android = {"key-1", "inter-1", "banner-1", "reward-1"};
        hub.config.ApplovinConfig.ios = {"key-1", "inter-1", "banner-1", "reward-1"};
        // This is where the hub starts the ad layer, so the consent must be settled before it.
        hub.OnAwake();
        // The two counts belong together: one call in all, and that one with the expected value.
        // This rules out a wrong value sent first and corrected later.
        EXPECT_EQ(sdk->Count("SetHasUserConsent"), 1);
        EXPECT_EQ(sdk->Count(row.expected), 1);
    }
}

}  // namespace
}  // namespace linkfall
