/*
 * Checks how stored ad callbacks are run: `SafeInvoke` empties the slot it is given and calls the
 * callback once, directly on the main thread or through the dispatcher from any other.
 */
#include "services/ads/ads_state_data.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/base/main_thread_dispatcher.h"
#include "services/ads/ads_answers.h"

namespace linkfall {
namespace {

class AdsStateDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        dispatcher.Reset();
        dispatcher.Start();
    }
    void TearDown() override { dispatcher.Reset(); }

    engine::MainThreadDispatcher& dispatcher = engine::MainThreadDispatcher::Instance();
    testing::AdsAnswers answers;
};

TEST_F(AdsStateDataTest, AStoredCallbackFiresOnceAndIsCleared) {
    AdsStateData state;
    state.onLoad = answers.Callback();
    AdsStateData::SafeInvoke(state.onLoad, AdsEventArgs::DONE);
    EXPECT_FALSE(state.onLoad);
    // The slot is already empty, so this call does nothing and `FAIL` never shows up in the
    // answers.
    AdsStateData::SafeInvoke(state.onLoad, AdsEventArgs::FAIL);
    EXPECT_EQ(answers.got, std::vector<std::string>{"DONE"});

    int clicks = 0;
    state.onClick = [&] { ++clicks; };
    AdsStateData::SafeInvoke(state.onClick);
    AdsStateData::SafeInvoke(state.onClick);
    EXPECT_EQ(clicks, 1);
}

TEST_F(AdsStateDataTest, OffTheMainThreadTheCallWaitsForDrain) {
    AdsCallback callback = answers.Callback();
    std::thread sdk([&] { AdsStateData::SafeInvoke(callback, AdsEventArgs::DONE_NO_SKIP); });
    // Joining first makes the two checks certain: the slot was emptied on the SDK's thread, yet
    // the answer waits for the drain.
    sdk.join();
    EXPECT_FALSE(callback);
    EXPECT_TRUE(answers.got.empty());
    dispatcher.Drain();
    EXPECT_EQ(answers.got, std::vector<std::string>{"DONE_NO_SKIP"});
}

}  // namespace
}  // namespace linkfall
