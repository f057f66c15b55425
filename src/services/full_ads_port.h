#pragma once
// The interstitial side of the services hub, as the level-end rule uses it.

#include <functional>

namespace linkfall {

class IFullAds {
public:
    virtual ~IFullAds() = default;
    /// Shows an interstitial unless one was shown less than `timeCondition` seconds ago;
    /// `closeCallback` runs when it closes, or at once when none is shown.
    virtual void ShowFullAdsWithTime(float timeCondition, std::function<void()> closeCallback,
                                     std::function<void()> canShowCallback) = 0;
};

}  // namespace linkfall
