/*
 * Feeds ad revenue into ServiceData and checks the totals it builds, the milestone events it
 * pushes and how a stored record resumes. Init comes first: it takes the milestone table and the
 * callback that receives the events. A cent milestone fires when the total reaches a new multiple
 * of its step, and its map entry then holds the total at that moment. The value pushed is the
 * revenue since the previous firing. Purchase reports and count milestones keep marks of their own
 * in the same way.
 */
#include "frame/service_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/json_record.h"

namespace linkfall {
namespace {

struct Pushed {
    // An owned copy, because the callback gets only a view that may not outlive the call.
    std::string name;
    float value = 0.0f;
};

// A record started as the hub starts it, with the pushed events kept in order.
class ServiceDataTest : public ::testing::Test {
protected:
    // A null table selects the built-in milestones, while a pointer to an empty one selects none.
    // The callback writes into this fixture, so a started record must not be fed after the test
    // ends.
    void Start(ServiceData& record, const std::vector<RevMilestone>* table = nullptr) {
        record.Init(table, [this](std::string_view name, float value, AnalyticParams*) {
            pushed.push_back({std::string(name), value});
        });
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Pushed& event : pushed) names.push_back(event.name);
        return names;
    }

    ServiceData data;
    std::vector<Pushed> pushed;
};

TEST_F(ServiceDataTest, AFirstImpressionOfAPennyAndABitFiresOnlyTheOneCentMilestone) {
    Start(data);
    // 0.012 passes one multiple of 0.01 and none of the larger steps.
    data.OnAdRevenue(AdsEnum::INTERSTITIAL, 0.012);

    ASSERT_EQ(pushed.size(), 1u);
    EXPECT_EQ(pushed[0].name, "rev_all_ad_1_cent");
    EXPECT_FLOAT_EQ(pushed[0].value, 0.012f);
    // The mark is the total at firing, 0.012, not the multiple 0.01 that was passed.
    EXPECT_DOUBLE_EQ(data.dictMilestoneCentRev.at(0.01), 0.012);
    // The entry already exists with 0 although the milestone never fired; at() would throw
    // otherwise.
    EXPECT_DOUBLE_EQ(data.dictMilestoneCentRev.at(0.1), 0.0) << "the other milestones wait";
}

TEST_F(ServiceDataTest, AMilestoneCarriesTheRevenueSinceItLastFiredAndFiresOncePerImpression) {
    const std::vector<RevMilestone> table = {RevMilestone("rev_all_ad_10_cent", 0.1)};
    Start(data, &table);
    // The rows share one running total. Values count from the total at the last firing, not from
    // the multiple: at 0.21 the event carries 0.21 - 0.12 = 0.09. The last row matters because a
    // sum of doubles can end a hair below 0.6 and must still fire.
    const struct {
        double revenue;
        bool fires;
        float valueToSum;
    } rows[] = {
        {0.06, false, 0.0f}, {0.06, true, 0.12f},  // 0.12 crosses 0.1
        {0.05, false, 0.0f},                       // 0.17
        {0.04, true, 0.09f},                       // 0.21 crosses 0.2: since 0.12
        {0.35, true, 0.35f},  // 0.56 crosses 0.3, 0.4 and 0.5 in one go: fires once
        {0.03, false, 0.0f},  // 0.59
        {0.01, true, 0.04f},  // 0.6, a total landing on the multiple itself
    };
    for (const auto& row : rows) {
        pushed.clear();
        data.OnAdRevenue(AdsEnum::REWARD, row.revenue);
        SCOPED_TRACE("total " + std::to_string(data.revTotalAd));
        ASSERT_EQ(pushed.size(), row.fires ? 1u : 0u);
        if (row.fires) {
            EXPECT_NEAR(pushed[0].value, row.valueToSum, 1e-6);
        }
    }
}

TEST_F(ServiceDataTest, EachKindOfImpressionAddsToItsOwnTotals) {
    // The member pointer names the total each kind must feed; both banner positions share one.
    const struct {
        AdsEnum type;
        double ServiceData::*own;
        bool countsAsInterOrReward;
    } rows[] = {
        {AdsEnum::BANNER_TOP, &ServiceData::revBannerAd, false},
        {AdsEnum::BANNER_BOTTOM, &ServiceData::revBannerAd, false},
        {AdsEnum::INTERSTITIAL, &ServiceData::revInterAd, true},
        {AdsEnum::REWARD, &ServiceData::revRewardAd, true},
    };
    for (const auto& row : rows) {
        // A fresh record per row, so each total starts from zero.
        ServiceData record;
        Start(record);
        record.OnAdRevenue(row.type, 0.25);
        SCOPED_TRACE(static_cast<int>(row.type));
        EXPECT_DOUBLE_EQ(record.revTotalAd, 0.25);
        EXPECT_DOUBLE_EQ(record.*row.own, 0.25);
        EXPECT_DOUBLE_EQ(record.revInterNReward, row.countsAsInterOrReward ? 0.25 : 0.0);
        // With the own total at 0.25, this sum shows that the other two kinds got nothing.
        EXPECT_DOUBLE_EQ(record.revBannerAd + record.revInterAd + record.revRewardAd, 0.25);
    }
}

TEST_F(ServiceDataTest, ARevenueThatIsNotAPositiveAmountChangesNothingAndReportsNothing) {
    Start(data);
    // Makes the totals non-zero first, so that a wrong reset to zero would show as well.
    data.OnAdRevenue(AdsEnum::INTERSTITIAL, 0.02);
    pushed.clear();
    const ServiceData before = data;
    // NaN is false in every ordered comparison, so a bare test for "zero or less" would let it
    // through, and one NaN or infinity would spoil the total for good.
    for (double revenue : {0.0, -0.5, std::nan(""), std::numeric_limits<double>::infinity()}) {
        data.OnAdRevenue(AdsEnum::INTERSTITIAL, revenue);
        SCOPED_TRACE(revenue);
        EXPECT_DOUBLE_EQ(data.revTotalAd, before.revTotalAd);
        EXPECT_DOUBLE_EQ(data.revInterAd, before.revInterAd);
        EXPECT_EQ(data.dictMilestoneCentRev, before.dictMilestoneCentRev);
    }
    EXPECT_TRUE(pushed.empty());
}

TEST_F(ServiceDataTest, AMilestoneWithoutAPositiveStepIsDroppedAndTheOthersStillFire) {
    // A step of zero, below zero or NaN gives no usable multiples; Init drops such rows and keeps
    // the 0.02 one.
    const std::vector<RevMilestone> table = {
        RevMilestone("rev_all_ad_0_cent", 0.0),
        RevMilestone("rev_all_ad_minus_cent", -0.05),
        RevMilestone("rev_all_ad_nan_cent", std::nan("")),
        RevMilestone("rev_all_ad_2_cent", 0.02),
    };
    Start(data, &table);
    ASSERT_EQ(data.ListRevMilestones.size(), 1u);
    EXPECT_EQ(data.ListRevMilestones[0].eventName, "rev_all_ad_2_cent");

    data.OnAdRevenue(AdsEnum::BANNER_BOTTOM, 0.03);
    EXPECT_EQ(Names(), std::vector<std::string>{"rev_all_ad_2_cent"});

    // Nor does a bad step slip in through the built-in list's place.
    RevMilestone loose("loose", 0.0);
    // Built directly, so Init's filter never sees it; the milestone itself must refuse to fire,
    // however large the total.
    loose.InitRev(1.0);
    EXPECT_FALSE(loose.IsEnoughRev(100.0));
}

TEST_F(ServiceDataTest, AnEmptyTableMeansNoCentMilestonesAtAll) {
    const std::vector<RevMilestone> table;
    Start(data, &table);
    // 2.0 would set off the built-in milestones, so silence shows that the empty table was not
    // replaced by them.
    data.OnAdRevenue(AdsEnum::INTERSTITIAL, 2.0);
    EXPECT_TRUE(data.ListRevMilestones.empty());
    EXPECT_TRUE(pushed.empty());
}

TEST_F(ServiceDataTest, StoredRecordReadsBackWithItsMilestoneKeysAndResumesWhereItStopped) {
    Start(data);
    data.isNoAds = true;
    data.timeCheckType = TimeCheckType::Mix;
    // The total goes to 0.13 and then 0.23. The second step passes 0.2, so the 10-cent mark is
    // stored as 0.23.
    data.OnAdRevenue(AdsEnum::INTERSTITIAL, 0.13);
    data.OnAdRevenue(AdsEnum::REWARD, 0.1);
    // Set by hand so that the maps below have something to carry through the round trip.
    data.dictMilestoneInter[10] = 0.07;
    data.dictMilestoneRewardNInter[20] = 0.2;
    data.lastRevFBPurchase = 0.05;

    ServiceData loaded;
    ASSERT_TRUE(engine::json::FromJsonText(engine::json::ToJsonText(data), loaded));
    EXPECT_TRUE(loaded.isNoAds);
    EXPECT_EQ(loaded.timeCheckType, TimeCheckType::Mix);
    EXPECT_DOUBLE_EQ(loaded.revTotalAd, data.revTotalAd);
    EXPECT_DOUBLE_EQ(loaded.revInterAd, 0.13);
    EXPECT_DOUBLE_EQ(loaded.revRewardAd, 0.1);
    EXPECT_EQ(loaded.dictMilestoneInter, data.dictMilestoneInter);
    EXPECT_EQ(loaded.dictMilestoneRewardNInter, data.dictMilestoneRewardNInter);
    EXPECT_DOUBLE_EQ(loaded.lastRevFBPurchase, 0.05);
    EXPECT_EQ(loaded.dictMilestoneCentRev, data.dictMilestoneCentRev) << "keys are exact";
    // The keys are doubles turned into text and back; a lookup by 0.1 works only if exactly the
    // same double returns.
    ASSERT_EQ(loaded.dictMilestoneCentRev.count(0.1), 1u);

    // The 10-cent milestone last fired at 0.23: the next one is 0.3, not 0.1 again.
    Start(loaded);
    pushed.clear();
    // 0.23 + 0.05 = 0.28 passes 0.25 and further whole cents, but not 0.3.
    loaded.OnAdRevenue(AdsEnum::BANNER_TOP, 0.05);
    EXPECT_EQ(Names(), (std::vector<std::string>{"rev_all_ad_1_cent", "rev_all_ad_5_cent"}));
    // The total reaches 0.30, and the event carries 0.30 - 0.23 = 0.07.
    loaded.OnAdRevenue(AdsEnum::BANNER_TOP, 0.02);
    EXPECT_EQ(Names().back(), "rev_all_ad_10_cent");
    EXPECT_NEAR(pushed.back().value, 0.07f, 1e-6);
}

TEST_F(ServiceDataTest, OlderStoredMilestoneKeysStillRead) {
    // Written by builds that kept single-precision keys, once as short text and once widened.
    ServiceData loaded;
    ASSERT_TRUE(engine::json::FromJsonText(
        R"({"revTotalAd":0.34,"dictMilestoneCentRev":{"0.1":0.31,"0.05000000074505806":0.34,)"
        R"("0.009999999776482582":0.34}})",
        loaded));
    // Init moves a widened key such as 0.009999999776482582 onto the exact step 0.01 and keeps its
    // mark.
    Start(loaded);
    EXPECT_DOUBLE_EQ(loaded.dictMilestoneCentRev.at(0.1), 0.31);
    EXPECT_DOUBLE_EQ(loaded.dictMilestoneCentRev.at(0.01), 0.34);
    // An old key left beside its exact twin would make the map larger than five.
    EXPECT_EQ(loaded.dictMilestoneCentRev.size(), 5u) << "one entry per milestone";

    // The next multiples are 0.4 after the mark 0.31, and 0.35 for both steps marked at 0.34. Had
    // a mark been lost, its milestone would start again from zero and fire here.
    loaded.OnAdRevenue(AdsEnum::INTERSTITIAL, 0.005);
    EXPECT_TRUE(pushed.empty()) << "0.345 crosses nothing that had not fired";
}

TEST_F(ServiceDataTest, ThePurchaseReportSumsTheRevenueSinceTheLastReport) {
    Start(data);
    data.OnAdRevenue(AdsEnum::INTERSTITIAL, 0.3);
    // Each call returns the total minus the last mark and then moves the mark: 0.3, then 0, then
    // 0.5 - 0.3 = 0.2.
    EXPECT_DOUBLE_EQ(data.GetRevFBPurchaseValueToSum(), 0.3);
    EXPECT_DOUBLE_EQ(data.GetRevFBPurchaseValueToSum(), 0.0);
    data.OnAdRevenue(AdsEnum::REWARD, 0.2);
    EXPECT_DOUBLE_EQ(data.GetRevFBPurchaseValueToSum(), 0.2);
}

TEST_F(ServiceDataTest, ACountMilestoneSumsItsKindsRevenueSinceItLastFired) {
    Start(data);
    data.OnAdRevenue(AdsEnum::INTERSTITIAL, 0.4);
    data.OnAdRevenue(AdsEnum::REWARD, 0.1);
    EXPECT_DOUBLE_EQ(data.GetValueToSumRevAd(RevAdType::INTER, 10), 0.4);
    // Marks 0.4 as reported for 10 only. After 0.25 more, 10 yields 0.65 - 0.4 = 0.25, while 20,
    // never marked, yields the whole 0.65.
    data.SetValueToSumRevAd(RevAdType::INTER, 10);
    data.OnAdRevenue(AdsEnum::INTERSTITIAL, 0.25);
    EXPECT_DOUBLE_EQ(data.GetValueToSumRevAd(RevAdType::INTER, 10), 0.25);
    EXPECT_DOUBLE_EQ(data.GetValueToSumRevAd(RevAdType::INTER, 20), 0.65) << "another milestone";
    // Interstitial and reward revenue together: 0.4 + 0.1 + 0.25.
    EXPECT_DOUBLE_EQ(data.GetValueToSumRevAd(RevAdType::INTER_N_REWARD, 10), 0.75);
    EXPECT_EQ(data.dictMilestoneReward.size(), 0u) << "kinds keep apart";
}

TEST_F(ServiceDataTest, AProviderOfParametersIsSetReplacedAndAMissingOneIgnored) {
    data.SetDictEventParam("win", [] { return AnalyticParams{{"a", 1LL}}; });
    // The same name again replaces the first provider, so only "b" is found below; the null one
    // adds no entry that could later be called.
    data.SetDictEventParam("win", [] { return AnalyticParams{{"b", 2LL}}; });
    data.SetDictEventParam("lose", nullptr);
    ASSERT_EQ(data.dictCustomParams.size(), 1u);
    EXPECT_EQ(data.dictCustomParams.at("win")().count("b"), 1u);
}

}  // namespace
}  // namespace linkfall
