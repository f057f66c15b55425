/*
 * Follows a consent check from CheckConsent through the ad SDK and back. The module sets the
 * trimmed SDK key, then its listener, then starts the SDK; the SDK reports on its own thread, and
 * the callback runs when the main thread drains the dispatcher. True means that the game may go
 * on, false that the player has to be asked. The SDK's answer is not stored; SetAcceptConsent does
 * the storing, and a stored consent skips the SDK altogether.
 */
#include "services/consent/applovin_consent_module.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/base/main_thread_dispatcher.h"
#include "engine/storage/prefs.h"
#include "frame/stored_settings.h"
#include "services/ads/fake_ad_sdk.h"
#include "services/consent/consent_mock.h"
#include "services/services_fakes.h"

namespace linkfall {
namespace {

using platform::ConsentDialogState;
using testing::FakeAdSdk;
using testing::LogLines;

// Passed to the modules as a function, so the service is looked up when needed and no reference is
// kept across StoredSettings::Reset.
IDataService& Plain() {
    return StoredSettings::Get().DataNormal();
}

// Both platforms get the same key, so the tests do not depend on which one the build reads.
AdsConfig Keyed(const std::string& key) {
    AdsConfig config;
    config.android.appID = key;
    config.ios.appID = key;
    return config;
}

class ApplovinConsentModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Prefs::Install(nullptr);
        StoredSettings::Reset();
        engine::MainThreadDispatcher::Instance().Reset();
        engine::MainThreadDispatcher::Instance().Start();
    }
    void TearDown() override {
        // The SDK thread has to finish first, or it could still post to the dispatcher while that
        // is being reset.
        sdk.Join();
        engine::MainThreadDispatcher::Instance().Reset();
        StoredSettings::Reset();
    }

    FakeAdSdk sdk;
    // One entry per callback, so the size also shows an answer given twice.
    std::vector<bool> answers;
};

TEST_F(ApplovinConsentModuleTest, TheSdksConsentStateDecidesAndOnlyAcceptanceIsStored) {
    struct Row {
        ConsentDialogState state;
        bool canStart;
    };
    // Unknown counts like Applies: unless the SDK says that consent does not apply, the player is
    // asked.
    const Row rows[] = {{ConsentDialogState::Unknown, false},
                        {ConsentDialogState::Applies, false},
                        {ConsentDialogState::DoesNotApply, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.state));
        // Runs the set-up again so that each row begins with empty preferences and an empty
        // dispatcher queue.
        SetUp();
        answers.clear();
        sdk.calls.clear();
        sdk.consentState = row.state;
        // Keeps Initialize from reporting by itself, so the test decides when and on which thread
        // the report comes.
        sdk.initializeInline = false;
        ApplovinConsentModule module(sdk, Keyed("  key-1 \n"), Plain);
        module.CheckConsent([this](bool ok) { answers.push_back(ok); });
        EXPECT_TRUE(answers.empty()) << "the answer waits for the SDK";
        EXPECT_EQ(sdk.calls,
                  (std::vector<std::string>{"SetSdkKey key-1", "SetListener", "Initialize"}));
        // The SDK answers from a thread of its own; the answer waits for the main thread.
        sdk.OnSdkThread([this] { sdk.listener.onInitialized(); });
        sdk.Join();
        // Joining first makes this check independent of timing: the report is finished, yet the
        // callback has not run.
        EXPECT_TRUE(answers.empty());
        engine::MainThreadDispatcher::Instance().Drain();
        EXPECT_EQ(answers, std::vector<bool>{row.canStart});
        EXPECT_FALSE(module.IsHaveConsent())
            << "a consent that does not apply was never given, so nothing is stored";
        sdk.listener.onInitialized();  // a second report changes nothing
        engine::MainThreadDispatcher::Instance().Drain();
        EXPECT_EQ(answers.size(), 1u);
    }
}

TEST_F(ApplovinConsentModuleTest, StoredConsentAnswersAtOnceWithoutTheSdk) {
    ApplovinConsentModule module(sdk, Keyed("key-1"), Plain);
    EXPECT_FALSE(module.IsHaveConsent());
    module.SetAcceptConsent();
    EXPECT_EQ(Plain().GetInt(kAcceptConsentKey, 0), 1);
    EXPECT_TRUE(engine::Prefs::Store().HasKey(std::string(kAcceptConsentKey)));
    // No Drain follows, because with stored consent the callback runs inside CheckConsent.
    module.CheckConsent([this](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_TRUE(sdk.calls.empty());
}

TEST_F(ApplovinConsentModuleTest, WithoutAnSdkKeyThePlayerIsAskedAtOnce) {
    LogLines log;
    // A key of blanks only is empty after trimming and counts as no key.
    ApplovinConsentModule module(sdk, Keyed(" \t"), Plain);
    module.CheckConsent([this](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_TRUE(
        log.Mentions(engine::LogType::Error, "Applovin ID null, cannot init SDK for Consent"));
    EXPECT_TRUE(sdk.calls.empty());
}

TEST_F(ApplovinConsentModuleTest, AnAnswerForAModuleThatIsGoneIsDropped) {
    sdk.initializeInline = false;
    sdk.consentState = ConsentDialogState::DoesNotApply;
    {
        ApplovinConsentModule module(sdk, Keyed("key-1"), Plain);
        module.CheckConsent([this](bool ok) { answers.push_back(ok); });
    }
    // The SDK still holds the listener after the module is destroyed, so the call must not reach
    // into the dead module. The state would give true, so an empty list shows that the report was
    // dropped.
    sdk.OnSdkThread([this] { sdk.listener.onInitialized(); });
    sdk.Join();
    engine::MainThreadDispatcher::Instance().Drain();
    EXPECT_TRUE(answers.empty());
}

TEST_F(ApplovinConsentModuleTest, ThePlaceholderAsksUnlessConsentIsStored) {
    ConsentMock mock(Plain);
    mock.CheckConsent([this](bool ok) { answers.push_back(ok); });
    mock.SetAcceptConsent();
    mock.CheckConsent([this](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace linkfall
