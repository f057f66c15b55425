/*
 * Reacts to two game events. At a level's end it either starts the next game itself or hands that
 * step to the services hub, to follow the interstitial. When the ads are ready it puts up the
 * banner and starts a repeating round of loads. The hub and its ad service are looked up at each
 * use, and a missing one is tolerated.
 */
#include "services/ads_controller.h"

#include "engine/base/log.h"
#include "engine/tween/tween_manager.h"
#include "frame/event_controller.h"
#include "frame/game_data.h"
#include "frame/game_events.h"
#include "frame/player_data.h"
#include "services/ads/ads_service.h"
#include "services/services_controller.h"

namespace linkfall {
namespace {

void StartNextGame() {
    EventController::CallEvent(GameEvents::NEW_GAME);
}

// The hub's current ad service, taken afresh each time: the hub may replace it.
IAdsService* CurrentAds() {
    auto* hub = PoolData::TryGet<ServicesController>();
    return hub ? hub->Ads() : nullptr;
}

void LoadInterstitialAndReward() {
    if (IAdsService* ads = CurrentAds()) {
        ads->Load(AdsEnum::INTERSTITIAL, nullptr);
        ads->Load(AdsEnum::REWARD, nullptr);
    }
}

}  // namespace

void AdsController::OnEventReciever(std::string_view gameEvent, const EventParams&) {
    if (gameEvent == GameEvents::END_LEVEL_ADS) {
        OnEndLevelAds();
    } else if (gameEvent == GameEvents::INIT_AD_DONE) {
        OnInitAdDone();
    }
}

void AdsController::OnEndLevelAds() {
    if (Player().level < kFirstLevelWithAds) {
        StartNextGame();
        return;
    }
    if (auto* hub = PoolData::TryGet<ServicesController>()) {
        // StartNextGame travels as the hub's callback, so this path must not call it as well, or
        // the next game could start twice.
        hub->ShowFullAdsWithTime(Game().timeDelayFullAds, StartNextGame, nullptr);
        return;
    }
    // No services hub in this scene: as when no interstitial is loaded.
    engine::Log::Info("show full ads");
    StartNextGame();
}

void AdsController::OnInitAdDone() {
    // Leaves before the first load, so for these players this event brings up no banner and starts
    // no loop.
    if (Player().IsServiceNoAds()) return;
    if (IAdsService* ads = CurrentAds()) {
        ads->Load(AdsEnum::BANNER_BOTTOM, nullptr);
        ads->Show(AdsEnum::BANNER_BOTTOM, nullptr);
    }
    LoadInterstitialAndReward();
    // A repeated event loads again but keeps the loop already running instead of adding a second
    // one.
    if (engine::TweenManager::IsActive(m_LoadingLoop)) return;
    // The first round has just run, so the loop opens with the wait. It repeats without end.
    m_LoadingLoop = engine::TweenManager::Sequence()
                        .AppendInterval(kLoadingLoopSeconds)
                        .AppendCallback(LoadInterstitialAndReward)
                        .SetLoops(-1)
                        .SetUpdate(true)
                        .SetTarget(*this);
}

}  // namespace linkfall
