#pragma once
// The level-end rule of the ad policy: after a level, maybe an interstitial, then the next
// game. No interstitial around the first three levels. Once the ad service is ready it also
// shows the banner and keeps interstitials and rewarded ads loaded.

#include <string_view>

#include "engine/tween/tween.h"
#include "frame/base_behaviour.h"
#include "frame/life_cycle.h"

namespace linkfall {

class AdsController : public _BaseBehaviour, public IEventReciever {
public:
    /// Levels below this start the next game at once.
    static constexpr int kFirstLevelWithAds = 4;
    /// Real seconds between two rounds of interstitial and rewarded loads.
    static constexpr float kLoadingLoopSeconds = 3.0f;

    void OnEventReciever(std::string_view gameEvent, const EventParams& param) override;

private:
    void OnEndLevelAds();
    void OnInitAdDone();

    engine::TweenHandle m_LoadingLoop;
};

}  // namespace linkfall
