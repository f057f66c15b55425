#pragma once
// What the screens and the game flow ask of the services hub: analytics, rewarded ads,
// interstitials and the store review. The hub registers itself in PoolData under this port; while
// it is missing the calls are skipped, and a rewarded ad that cannot be asked for grants nothing.

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace linkfall {

class GamePlayAnalyticEvent;

/// The levels the analytics event table names for the level-start events.
struct AnalyticLevelLists {
    std::vector<int> playLevel;           ///< levels that send "play_level_" + N
    std::vector<int> playLevelFirstTime;  ///< levels that send "play_level_first_time_" + N
};

/// The services hub as the screens and the game flow use it.
class IScreenServices {
public:
    virtual ~IScreenServices() = default;
    /// Pushes an analytics event: its name, value and parameters, read in that order.
    virtual void PushEvent(const GamePlayAnalyticEvent& event) = 0;
    /// Sets a user property of the analytics services ("Level").
    virtual void SetUserProperty(std::string_view name, std::string_view property) = 0;
    /// The level lists of the analytics event table; nullopt when the game has no table.
    virtual std::optional<AnalyticLevelLists> AnalyticsLevelLists() const { return std::nullopt; }
    /// Shows a rewarded ad; `closeCallback` grants the reward, `skipCallback` (may be empty)
    /// runs when it was not earned. Nothing runs when no ad is ready.
    virtual void ShowRewardAds(std::function<void()> closeCallback,
                               std::function<void()> skipCallback, bool isResetInterCD) = 0;
    /// Whether a rewarded ad can be shown now (a button offering one looks unavailable
    /// otherwise).
    virtual bool IsRewardReady() const { return true; }
    /// Shows an interstitial when at least `timeCondition` seconds passed since the last one;
    /// nothing follows it. A hub without interstitials shows none.
    virtual void ShowFullAdsWithTime(float timeCondition) { (void)timeCondition; }
    /// Opens the store's in-app review. A hub without one does nothing.
    virtual void RateUs() {}
    /// Canvas units at the bottom of the screen kept for the banner while ads are on (0 when
    /// they are off), so nothing the player presses sits under it.
    virtual float BannerReserve() { return 0.0f; }
};

}  // namespace linkfall
