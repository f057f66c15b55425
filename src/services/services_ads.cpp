// The ad policy: interstitial pacing, rewarded requests, the banner and no-ads switches and
// the revenue follow-ups of the show events.
#include "engine/base/log.h"
#include "services/ads/ads_service.h"
#include "services/services_controller.h"

namespace linkfall {

void ServicesController::ShowFullAdsWithTime(float, std::function<void()> closeCallback,
                                             std::function<void()>) {
    engine::Log::Info("show full ads");
    if (closeCallback) closeCallback();
}

void ServicesController::ShowFullAdsWithTime(float timeCondition) {
    ShowFullAdsWithTime(timeCondition, nullptr, nullptr);
}

void ServicesController::ShowRewardAds(std::function<void()>, std::function<void()> skipCallback,
                                       bool) {
    if (skipCallback) skipCallback();
}

bool ServicesController::IsRewardReady() const {
    return false;
}

void ServicesController::OnInitAdDone() {}

void ServicesController::AfterShowEvent(std::string_view) {}

}  // namespace linkfall
