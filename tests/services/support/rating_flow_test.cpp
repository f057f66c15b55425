/*
 * Drives the in-app review flow with a fake review client and checks when the store page opens,
 * which errors are logged and when the client is released. The fake keeps the flow's callbacks, so
 * a test can answer inside the call, which takes effect at once, or from another thread, which
 * takes effect when the dispatcher drains. The fixture starts that dispatcher and collects opened
 * addresses, error texts and the `gone` flag. The last test goes through the hub instead, with the
 * platform's client factory and device services replaced while it runs.
 */
#include "services/support/rating_flow.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/main_thread_dispatcher.h"
#include "engine/scene/scene.h"
#include "frame/pool_data.h"
#include "frame/settings.h"
#include "platform/device/device_services.h"
#include "services/services_controller.h"
#include "services/support/recording_device.h"

namespace linkfall {
namespace {

using platform::IStoreReview;

// A review service whose answers the test gives: at once (`answerAtOnce`), or later through
// the kept callbacks, from any thread. `gone` is set when the flow lets it go.
class FakeReview final : public IStoreReview {
public:
    // Tests fill this by position: {nullopt, "Cancelled", false} gives a handle, then a launch
    // error, both sent when the test calls the Answer methods.
    struct Script {
        std::optional<std::string> requestError;  ///< nullopt: a handle
        std::string launchError;
        bool answerAtOnce = true;
        bool answerTwice = false;
    };

    // `gone` may be null; otherwise it must outlive the fake, whose destructor writes to it.
    FakeReview(Script script, bool* gone) : m_Script(std::move(script)), m_Gone(gone) {}
    ~FakeReview() override {
        if (m_Gone) *m_Gone = true;
    }

    // The callback is stored before any answer, since AnswerRequest calls it from the member. With
    // `answerAtOnce` the flow may go on to launch while this call is still running.
    void RequestReviewFlow(std::function<void(const Handle*, std::string)> done) override {
        ++requests;
        pendingRequest = std::move(done);
        if (m_Script.answerAtOnce) AnswerRequest();
    }
    void LaunchReviewFlow(const Handle& handle, std::function<void(std::string)> done) override {
        launchedWith = handle.id;
        pendingLaunch = std::move(done);
        if (m_Script.answerAtOnce) AnswerLaunch();
    }

    void AnswerRequest() {
        // The handle is a local, so a callback that puts its work off must copy it before
        // returning; the pointer is dead afterwards.
        const Handle handle{42};
        const int times = m_Script.answerTwice ? 2 : 1;
        for (int i = 0; i < times; ++i) {
            if (m_Script.requestError) {
                pendingRequest(nullptr, *m_Script.requestError);
            } else {
                pendingRequest(&handle, "");
            }
        }
    }
    void AnswerLaunch() {
        for (int i = 0; i < (m_Script.answerTwice ? 2 : 1); ++i)
            pendingLaunch(m_Script.launchError);
    }

    int requests = 0;
    // Empty until a launch happens, so it tells both whether the review was launched and with
    // which handle.
    std::optional<int> launchedWith;
    std::function<void(const Handle*, std::string)> pendingRequest;
    std::function<void(std::string)> pendingLaunch;

private:
    Script m_Script;
    bool* m_Gone;
};

// The main thread's dispatcher started, errors collected instead of printed.
class RatingFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::MainThreadDispatcher::Instance().Reset();
        // Started on the test's own thread, which therefore plays the main thread.
        engine::MainThreadDispatcher::Instance().Start();
        engine::Log::SetStderrEnabled(false);
        m_LogId = engine::Log::AddListener([this](engine::LogType type, std::string_view text) {
            if (type == engine::LogType::Error) errors.emplace_back(text);
        });
    }
    void TearDown() override {
        engine::MainThreadDispatcher::Instance().Reset();
        // The listener captures `this`, so it must be removed before the fixture is destroyed.
        engine::Log::RemoveListener(m_LogId);
        engine::Log::SetStderrEnabled(true);
    }

    // Runs the flow over a new fake, which stays reachable through `review` until it goes.
    void Run(FakeReview::Script script) {
        auto fake = std::make_unique<FakeReview>(std::move(script), &gone);
        // Taken before ownership moves into the flow; the pointer dangles as soon as `gone` is
        // true.
        review = fake.get();
        RunRatingFlow(std::move(fake), kStorePage, [this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }

    static constexpr const char* kStorePage = "https://linkfall.app/store?id=app.linkfall.game";
    FakeReview* review = nullptr;
    bool gone = false;
    std::vector<std::string> opened;
    std::vector<std::string> errors;

private:
    int m_LogId = 0;
};

TEST_F(RatingFlowTest, TheStorePageOpensOnlyWhenTheInAppReviewCannotRun) {
    struct Case {
        const char* what;
        FakeReview::Script script;
        bool storePage;
        const char* error;
    };
    // The first script field is optional: an empty text is still an error, delivered with a null
    // handle and reported as NoHandle, while nullopt delivers a handle. In the last case the
    // request is answered twice, yet one page and one error are expected.
    const Case cases[] = {
        {"no network", {"NoNetwork", ""}, true, "request review info error:NoNetwork"},
        {"no review on this device",
         {"NotSupported", ""},
         true,
         "request review info error:NotSupported"},
        {"no handle and no error", {"", ""}, true, "request review info error:NoHandle"},
        {"the review does not show",
         {std::nullopt, "PlayStoreNotFound"},
         true,
         "launch review error:PlayStoreNotFound"},
        {"the review was shown", {std::nullopt, ""}, false, nullptr},
        {"answers come twice",
         {"NoNetwork", "", true, true},
         true,
         "request review info error:NoNetwork"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        opened.clear();
        errors.clear();
        gone = false;
        Run(c.script);
        EXPECT_EQ(opened,
                  c.storePage ? std::vector<std::string>{kStorePage} : std::vector<std::string>{});
        EXPECT_EQ(errors, c.error ? std::vector<std::string>{c.error} : std::vector<std::string>{});
        // The client may not be destroyed inside its own callback, as that would destroy the
        // std::function being run; its release therefore waits for a drain.
        engine::MainThreadDispatcher::Instance().Drain();
        EXPECT_TRUE(gone) << "the client goes once the flow is over";
    }
}

TEST_F(RatingFlowTest, TheLaunchGetsTheHandleTheRequestGave) {
    Run({std::nullopt, ""});
    // `review` is still valid here, because the client is released by a drain and none has run
    // yet.
    EXPECT_EQ(review->launchedWith, 42);
}

TEST_F(RatingFlowTest, AnswersFromAnotherThreadActOnlyWhenTheMainThreadDrains) {
    Run({std::nullopt, "Cancelled", false});
    // Joining first means the answer has been fully delivered before the checks, so nothing races
    // with them.
    std::thread([this] { review->AnswerRequest(); }).join();
    EXPECT_FALSE(review->launchedWith) << "the launch waits for the main thread";
    engine::MainThreadDispatcher::Instance().Drain();
    // This stops the test on failure, because AnswerLaunch calls the callback kept by the launch,
    // and calling an empty std::function throws.
    ASSERT_EQ(review->launchedWith, 42);

    std::thread([this] { review->AnswerLaunch(); }).join();
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(errors.empty());
    engine::MainThreadDispatcher::Instance().Drain();
    EXPECT_EQ(opened, std::vector<std::string>{kStorePage});
    EXPECT_EQ(errors, std::vector<std::string>{"launch review error:Cancelled"});
    EXPECT_FALSE(gone) << "not inside the drain that finished the flow";
    engine::MainThreadDispatcher::Instance().Drain();
    EXPECT_TRUE(gone);
}

TEST_F(RatingFlowTest, TheStartUpRequestLogsAnErrorOrKeepsTheHandle) {
    // Declared before both fakes, so it still exists when their destructors write to it.
    bool unused = false;
    std::vector<int> kept;
    const auto keep = [&](IStoreReview::Handle handle) { kept.push_back(handle.id); };
    FakeReview failing({"NoNetwork", "", false}, &unused);
    RequestReviewInfo(failing, keep);
    std::thread([&] { failing.AnswerRequest(); }).join();
    EXPECT_TRUE(errors.empty());
    engine::MainThreadDispatcher::Instance().Drain();
    EXPECT_EQ(errors, std::vector<std::string>{"request review info error:NoNetwork"});

    FakeReview working({std::nullopt, ""}, &unused);
    // Answered on the main thread, so the handle is kept without a drain.
    RequestReviewInfo(working, keep);
    EXPECT_EQ(kept, std::vector<int>{42});
    EXPECT_FALSE(working.launchedWith) << "only asked for, not shown";
}

// The hub's RateUs takes a fresh client from the platform and the store page from the
// settings.
TEST_F(RatingFlowTest, TheHubOpensTheStorePageOfTheSettingsWhenTheStoreCannotReview) {
    // SetUp leaves the pool alone, so settings from an earlier test are dropped here.
    PoolData::Clear();
    Settings& settings = PoolData::Get<Settings>();
    settings.storePageUrl = "https://linkfall.app/store?id=";
    settings.appIdentifier = "app.example.test";
    int clients = 0;
    platform::SetStoreReviewFactory([&] {
        ++clients;
        return std::make_unique<FakeReview>(FakeReview::Script{"NoNetwork", ""}, nullptr);
    });
    auto device = std::make_unique<testing::RecordingDevice>();
    // Taken before the platform gets ownership; it stays valid until the device services are
    // replaced at the end.
    const testing::RecordingDevice& browser = *device;
    platform::SetDeviceServices(std::move(device));

    engine::Scene scene;
    auto& hub = scene.CreateNode("ServicesController").AddComponent<ServicesController>();
    hub.RateUs();
    hub.RateUs();

    EXPECT_EQ(clients, 2) << "a fresh client for each flow";
    // The address is the settings' page followed by the settings' identifier. The device reports a
    // different identifier, so the check would notice if that one were used.
    EXPECT_EQ(browser.opened,
              std::vector<std::string>(2, "https://linkfall.app/store?id=app.example.test"));
    // The factory captures the local `clients` by reference, so it must be removed before the test
    // returns.
    platform::SetStoreReviewFactory({});
    platform::SetDeviceServices(nullptr);
    PoolData::Clear();
}

}  // namespace
}  // namespace linkfall
