#pragma once
// The level-end rule of the ad policy: after a level, maybe an interstitial, then the next
// game. No interstitial around the first three levels.

#include <string_view>

#include "frame/base_behaviour.h"
#include "frame/life_cycle.h"

namespace linkfall {

class AdsController : public _BaseBehaviour, public IEventReciever {
public:
    /// Levels below this start the next game at once.
    static constexpr int kFirstLevelWithAds = 4;

    void OnEventReciever(std::string_view gameEvent, const EventParams& param) override;
};

}  // namespace linkfall
