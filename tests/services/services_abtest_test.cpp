/*
 * Checks A/B tests through whole launches of the game: a variant is drawn, reported and saved on
 * the first launch and read back on later ones, and a badly configured test is refused. Each Run
 * is one launch over the test list, which the tests edit beforehand, and the saved data carries
 * over between launches.
 */
#include <gtest/gtest.h>

#include "services/abtest/ab_test_random.h"
#include "services/abtest/ab_test_scene.h"
#include "services/abtest/analytic_ab_test_service.h"
#include "services/services_controller.h"
#include "services/services_fakes.h"

namespace linkfall {
namespace {

using testing::IndexOf;
using testing::LogLines;
using testing::TestKey;

class ServicesABTestTest : public testing::ABTestScene {};

TEST_F(ServicesABTestTest, ADrawnVariantIsReportedOnceAndReadBackOnLaterLaunches) {
    const std::string key = TestKey(IndexOf(20221219));
    tests[IndexOf(20221219)].IsActive = true;
    SeedABTestRandom(7);
    Run();
    ASSERT_EQ(analytics->events.size(), 1u);
    // The event is the key, a blank and the variant, so the variant starts one past the key's
    // length.
    const std::string variant = analytics->events[0].substr(key.size() + 1);
    EXPECT_EQ(analytics->events[0], key + " " + variant);
    EXPECT_EQ(analytics->properties, std::vector<std::string>{"AB_Version=" + variant});
    const int version = recorder->game.abVersion;
    EXPECT_EQ(variant, key + "_v" + std::to_string(version));

    // Killed without a pause: the draw was saved when it was made.
    Crash();
    // A fresh recorder, so its events belong to the second launch alone. The new seed would allow
    // a different draw if one were made.
    analytics = std::make_shared<testing::ABAnalytics>();
    SeedABTestRandom(8);
    Run();
    EXPECT_TRUE(analytics->events.empty()) << "a stored variant is never drawn again";
    EXPECT_EQ(recorder->game.abVersion, version);
    EXPECT_EQ(Plain().GetInt("Ver" + key, 0), 1);
}

TEST_F(ServicesABTestTest, ABrokenTestStopsTheGameOutsideDevelopmentOnly) {
    for (bool isEditor : {false, true}) {
        SCOPED_TRACE(isEditor ? "in development" : "a release");
        // The quit request outlives a launch, so it is cleared before each round.
        engine::Application::ResetQuit();
        // Ratios that add up to zero leave nothing to draw from, which makes this one test
        // unusable.
        tests[3].ListRandomRatio.assign(tests[3].ListEventsAB.size(), 0);
        editor = isEditor;
        LogLines log;
        Run(false);
        EXPECT_TRUE(log.Mentions(engine::LogType::Error, "AB Sum ratio = 0:" + tests[3].KeyName));
        EXPECT_FALSE(hub->ABTest()->IsRegistered(tests[3].KeyName));
        EXPECT_TRUE(hub->ABTest()->IsRegistered(tests[4].KeyName)) << "the others register";
        EXPECT_EQ(engine::Application::IsQuitRequested(), !isEditor);
    }
}

}  // namespace
}  // namespace linkfall
