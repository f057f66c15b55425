/*
 * Checks the modules that start the Facebook and Firebase SDKs, using fakes that hold the SDK's
 * callback until the test fires it. A module goes from NotInit through Initializing to its outcome
 * and reports that to the callback given to Init. The two differ on purpose in these tests: a
 * failed Facebook start may be tried again and the first caller is answered, while a failed
 * Firebase start is final and the last caller is answered. Callbacks from other threads go through
 * the main-thread dispatcher.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/base/main_thread_dispatcher.h"
#include "platform/analytics/analytics_sdks.h"
#include "services/sdk/set_up_facebook_module.h"
#include "services/sdk/set_up_firebase_module.h"
#include "services/services_fakes.h"

namespace linkfall {
namespace {

using testing::LogLines;

class FakeFacebookSdk final : public platform::IFacebookSdk {
public:
    bool IsInitialized() const override { return initialized; }
    void Init(std::function<void()> done) override { pending = std::move(done); }
    void ActivateApp() override { ++activations; }
    std::string SdkVersion() const override { return "17.1"; }
    std::string AppId() const override { return appId; }
    void LogPurchase(double, const std::string&) override {}
    void LogAppEvent(const std::string&, double, const platform::SdkParams&) override {}

    // The callback carries no result, so `initialized` has to be set before it runs for the module
    // to see the outcome. `pending` is emptied first so that an Init made from inside the callback
    // is not wiped out afterwards. Call it only after an Init, since calling an empty
    // std::function throws.
    void Finish(bool success) {
        initialized = success;
        auto done = std::move(pending);
        pending = nullptr;
        done();
    }

    bool initialized = false;
    int activations = 0;
    std::string appId = "1234567890123456";
    std::function<void()> pending;
};

// Holds the dependency check's callback; tests call `pending` themselves with the status text.
// `checks` shows whether a repeated Init started a second check.
class FakeFirebaseSdk final : public platform::IFirebaseSdk {
public:
    void CheckAndFixDependencies(std::function<void(std::string)> done) override {
        ++checks;
        pending = std::move(done);
    }
    void LogEvent(const std::string&, const std::vector<platform::FirebaseParam>&) override {}
    void SetUserProperty(const std::string&, const std::string&) override {}
    int checks = 0;
    std::function<void(std::string)> pending;
};

class SetUpSdkTest : public ::testing::Test {
protected:
    // The dispatcher is shared by the whole process, so each test starts with an empty queue and
    // leaves none behind.
    void SetUp() override {
        engine::MainThreadDispatcher::Instance().Reset();
        engine::MainThreadDispatcher::Instance().Start();
    }
    void TearDown() override { engine::MainThreadDispatcher::Instance().Reset(); }

    // The list is captured by reference and must outlive every callback that writes to it.
    std::function<void(bool)> Record(std::vector<bool>& into) {
        return [&into](bool result) { into.push_back(result); };
    }
};

TEST_F(SetUpSdkTest, FacebookWithoutAnSdkFailsAndMayBeTriedAgain) {
    SetUpFacebookModule facebook(nullptr);
    std::vector<bool> answers;
    LogLines log;
    facebook.Init(Record(answers));
    facebook.Init(Record(answers));
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    EXPECT_TRUE(log.Mentions(engine::LogType::Error, "Facebook init fail"));
    // With no SDK the first Init has already failed and gone back to NotInit, so the second is a
    // fresh try and not a call during start-up.
    EXPECT_FALSE(log.Mentions("while initializing"));
    EXPECT_EQ(facebook.GetState(), SdkState::NotInit);
    EXPECT_FALSE(facebook.IsReady());
}

TEST_F(SetUpSdkTest, FacebookStartsOnceAndSaysSoWhenAskedAgain) {
    FakeFacebookSdk sdk;
    SetUpFacebookModule facebook(&sdk);
    std::vector<bool> answers;
    LogLines log;
    facebook.Init(Record(answers));
    EXPECT_EQ(facebook.GetState(), SdkState::Initializing);
    // A second Init during start-up only logs an error. Its callback is dropped, as the single
    // answer after Finish shows.
    facebook.Init(Record(answers));
    EXPECT_TRUE(log.Mentions(engine::LogType::Error, "Call Init Facebook while initializing"));

    sdk.Finish(true);
    EXPECT_EQ(answers, std::vector<bool>{true}) << "only the first Init is answered";
    EXPECT_EQ(facebook.GetState(), SdkState::Initialized);
    EXPECT_TRUE(facebook.IsReady());
    EXPECT_EQ(sdk.activations, 1);
    EXPECT_TRUE(log.Mentions("Facebook SDK Version: 17.1"));
    EXPECT_TRUE(log.Mentions("Facebook AppID: "));
    EXPECT_FALSE(log.Mentions(sdk.appId)) << "the app id is masked";

    facebook.Init(Record(answers));
    EXPECT_TRUE(log.Mentions(engine::LogType::Error, "Call Init Facebook but initialized"));
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(SetUpSdkTest, AFailedFacebookStartGoesBackToNotStarted) {
    FakeFacebookSdk sdk;
    // A blank app id is logged as "null".
    sdk.appId = " ";
    SetUpFacebookModule facebook(&sdk);
    std::vector<bool> answers;
    LogLines log;
    facebook.Init(Record(answers));
    sdk.Finish(false);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(facebook.GetState(), SdkState::NotInit);
    EXPECT_TRUE(log.Mentions("Facebook AppID: null"));
    EXPECT_EQ(sdk.activations, 0);
    facebook.Init(Record(answers));
    EXPECT_EQ(facebook.GetState(), SdkState::Initializing) << "a later Init tries again";
}

TEST_F(SetUpSdkTest, FacebookAlreadyStartedAnswersOnTheMainThreadAtOnce) {
    FakeFacebookSdk sdk;
    // The SDK is up before the module exists, so Init answers without waiting for Finish. The app
    // is still activated, once.
    sdk.initialized = true;
    SetUpFacebookModule facebook(&sdk);
    std::vector<bool> answers;
    facebook.Init(Record(answers));
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(sdk.activations, 1);
}

TEST_F(SetUpSdkTest, FirebaseWithoutAnSdkFailsForTheRestOfTheRun) {
    SetUpFirebaseModule firebase(nullptr);
    std::vector<bool> answers;
    LogLines log;
    firebase.Init(Record(answers));
    EXPECT_EQ(firebase.GetState(), SdkState::FailInit);
    EXPECT_TRUE(log.Mentions(engine::LogType::Error,
                             "Could not resolve all Firebase dependencies: unavailable"));
    // FailInit is kept, so this call is answered false at once without another attempt.
    firebase.Init(Record(answers));
    EXPECT_TRUE(log.Mentions("Call Init Firebase but already fail initialized"));
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    EXPECT_FALSE(firebase.IsReady());
}

TEST_F(SetUpSdkTest, FirebaseAnswersTheLastCallbackGivenWhenTheCheckEnds) {
    FakeFirebaseSdk sdk;
    SetUpFirebaseModule firebase(&sdk);
    std::vector<bool> first;
    std::vector<bool> second;
    LogLines log;
    firebase.Init(Record(first));
    // Unlike Facebook, the newer callback replaces the waiting one. The check itself is not
    // started again.
    firebase.Init(Record(second));
    EXPECT_TRUE(log.Mentions("Call Init Firebase while initializing"));
    EXPECT_EQ(sdk.checks, 1);
    sdk.pending(SetUpFirebaseModule::kAvailable);
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second, std::vector<bool>{true});
    EXPECT_TRUE(firebase.IsReady());
    // Once started, Init answers true straight away, still with a log line.
    firebase.Init(Record(first));
    EXPECT_EQ(first, std::vector<bool>{true});
    EXPECT_TRUE(log.Mentions("Call Init Firebase but initialized"));
}

TEST_F(SetUpSdkTest, AnSdkAnswerFromAnotherThreadRunsAtTheNextDrain) {
    FakeFirebaseSdk sdk;
    std::vector<bool> answers;
    {
        SetUpFirebaseModule firebase(&sdk);
        firebase.Init(Record(answers));
        // The answer is queued on the dispatcher, so neither the callback nor the state change
        // happens before Drain.
        std::thread([&] { sdk.pending("missing"); }).join();
        EXPECT_TRUE(answers.empty());
        LogLines log;
        engine::MainThreadDispatcher::Instance().Drain();
        EXPECT_EQ(answers, std::vector<bool>{false});
        EXPECT_EQ(firebase.GetState(), SdkState::FailInit);
        EXPECT_TRUE(log.Mentions("Could not resolve all Firebase dependencies: missing"));
    }
    // A module that goes away before its answer comes is not called back.
    {
        SetUpFirebaseModule firebase(&sdk);
        firebase.Init(Record(answers));
        // The module is destroyed at the end of this block with its answer still queued, and the
        // Drain below must not reach it.
        std::thread([&] { sdk.pending("available"); }).join();
    }
    engine::MainThreadDispatcher::Instance().Drain();
    // Still only the false from the first module.
    EXPECT_EQ(answers.size(), 1u);
}

}  // namespace
}  // namespace linkfall
