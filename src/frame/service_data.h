#pragma once
// The services' persisted record. It lives here, beside the player record, because the
// player record's no-ads flag reads and writes it; the services layer loads, saves and
// updates it.

#include <map>
#include <tuple>

#include "engine/base/json_record.h"

namespace linkfall {

/// How the world-time client treats the server.
enum class TimeCheckType {
    AllOffline = 0,  ///< never ask the server; device time; always success
    AllOnline = 1,   ///< ask the server; success only when it answered
    Mix = 2,         ///< ask the server; success even when it did not answer
};

struct ServiceData {
    bool isNoAds = false;  ///< ads switched off (no banner, no interstitial)
    TimeCheckType timeCheckType = TimeCheckType::AllOffline;
    float revTotalAd = 0.0f;  ///< USD, all ad kinds
    float revInterAd = 0.0f;
    std::map<int, float> dictMilestoneInter;
    float revRewardAd = 0.0f;
    std::map<int, float> dictMilestoneReward;
    float revBannerAd = 0.0f;
    std::map<int, float> dictMilestoneBanner;
    float revInterNReward = 0.0f;
    std::map<int, float> dictMilestoneRewardNInter;
    float lastRevFBPurchase = 0.0f;
    std::map<float, float> dictMilestoneCentRev;

    static auto JsonFields() {
        using engine::json::Field;
        using S = ServiceData;
        return std::make_tuple(
            Field("isNoAds", &S::isNoAds), Field("timeCheckType", &S::timeCheckType),
            Field("revTotalAd", &S::revTotalAd), Field("revInterAd", &S::revInterAd),
            Field("dictMilestoneInter", &S::dictMilestoneInter),
            Field("revRewardAd", &S::revRewardAd),
            Field("dictMilestoneReward", &S::dictMilestoneReward),
            Field("revBannerAd", &S::revBannerAd),
            Field("dictMilestoneBanner", &S::dictMilestoneBanner),
            Field("revInterNReward", &S::revInterNReward),
            Field("dictMilestoneRewardNInter", &S::dictMilestoneRewardNInter),
            Field("lastRevFBPurchase", &S::lastRevFBPurchase),
            Field("dictMilestoneCentRev", &S::dictMilestoneCentRev));
    }
};

}  // namespace linkfall
