#include "services/ads_controller.h"

#include "engine/base/log.h"
#include "frame/event_controller.h"
#include "frame/game_data.h"
#include "frame/game_events.h"
#include "frame/player_data.h"
#include "services/full_ads_port.h"

namespace linkfall {
namespace {

void StartNextGame() {
    EventController::CallEvent(GameEvents::NEW_GAME);
}

}  // namespace

void AdsController::OnEventReciever(std::string_view gameEvent, const EventParams&) {
    if (gameEvent != GameEvents::END_LEVEL_ADS) return;
    if (Player().level < kFirstLevelWithAds) {
        StartNextGame();
        return;
    }
    if (auto* ads = PoolData::TryGet<IFullAds>()) {
        ads->ShowFullAdsWithTime(Game().timeDelayFullAds, StartNextGame, nullptr);
        return;
    }
    // No ad service in this build: as when no interstitial is loaded.
    engine::Log::Info("show full ads");
    StartNextGame();
}

}  // namespace linkfall
