#include "services/ads_controller.h"

#include "engine/base/log.h"
#include "frame/event_controller.h"
#include "frame/game_data.h"
#include "frame/game_events.h"
#include "frame/player_data.h"
#include "services/services_controller.h"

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
    if (auto* ads = PoolData::TryGet<ServicesController>()) {
        ads->ShowFullAdsWithTime(Game().timeDelayFullAds, StartNextGame, nullptr);
        return;
    }
    // No services hub in this scene: as when no interstitial is loaded.
    engine::Log::Info("show full ads");
    StartNextGame();
}

}  // namespace linkfall
