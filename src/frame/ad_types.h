#pragma once
// The ad kinds shared by the ad layer, the ad policy and the services' record.

namespace linkfall {

/// An ad slot: the two banner places, the interstitial and the rewarded ad.
enum class AdsEnum {
    BANNER_TOP = 0,
    BANNER_BOTTOM = 1,
    INTERSTITIAL = 2,
    REWARD = 3,
};

/// Ad kinds as the revenue bookkeeping adds them up.
enum class RevAdType {
    BANNER = 0,
    INTER = 1,
    REWARD = 2,
    INTER_N_REWARD = 3,
};

/// Whether the slot is one of the two banners.
constexpr bool IsBanner(AdsEnum type) {
    return type == AdsEnum::BANNER_TOP || type == AdsEnum::BANNER_BOTTOM;
}

}  // namespace linkfall
