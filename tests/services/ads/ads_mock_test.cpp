/*
 * Checks the mock ad service, which calls back at once without any SDK: loads answer with the
 * outcome given to the constructor, while a show counts as watched to the end even when nothing is
 * loaded.
 */
#include "services/ads/ads_mock.h"

#include <gtest/gtest.h>

#include "engine/base/main_thread_dispatcher.h"
#include "services/ads/ads_answers.h"

namespace linkfall {
namespace {

class AdsMockTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::MainThreadDispatcher::Instance().Reset();
        // Started before each test so that callbacks run directly and not at a later drain.
        engine::MainThreadDispatcher::Instance().Start();
    }
    void TearDown() override { engine::MainThreadDispatcher::Instance().Reset(); }

    testing::AdsAnswers answers;
};

TEST_F(AdsMockTest, LoadsAsToldAndShowsAsIfWatched) {
    for (bool loaded : {false, true}) {
        AdsMock mock(loaded);
        answers.got.clear();
        mock.Load(AdsEnum::REWARD, answers.Callback());
        mock.Show(AdsEnum::REWARD, answers.Callback());
        EXPECT_EQ(answers.got, (std::vector<std::string>{loaded ? "DONE" : "FAIL", "DONE_NO_SKIP"}))
            << loaded;
        EXPECT_EQ(mock.IsLoaded(AdsEnum::INTERSTITIAL), loaded);
    }
    AdsMock mock(false);
    EXPECT_EQ(mock.GetInfo(AdsEnum::BANNER_BOTTOM), "AdsMock");
    EXPECT_TRUE(mock.IsAcceptGDPR());
    EXPECT_EQ(mock.GetEcpm(AdsEnum::INTERSTITIAL), 0.0);
    mock.Load(AdsEnum::BANNER_TOP, nullptr);  // no callback: nothing to answer
}

TEST_F(AdsMockTest, TheBannerIsFiftyDensityIndependentPixelsHigh) {
    EXPECT_FLOAT_EQ(AdsMock(false).GetBannerHeight(), 50.0f);
    // The second argument is the screen's dots per inch, with 160 as the base density: 50 * 480 /
    // 160 = 150 pixels.
    EXPECT_FLOAT_EQ(AdsMock(false, 480.0f).GetBannerHeight(), 150.0f);
}

}  // namespace
}  // namespace linkfall
