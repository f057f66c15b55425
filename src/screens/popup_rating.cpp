#include "screens/popup_rating.h"

#include "engine/ui/ui_button.h"
#include "frame/event_controller.h"
#include "frame/game_events.h"
#include "frame/player_data.h"
#include "frame/pool_data.h"
#include "screens/screen_ports.h"

namespace linkfall {

void PopupRating::AddPoolData() {
    PoolData::Add<PopupRating>(this);
    PoolData::Add<IRatingPopup>(this);
}

void PopupRating::InitButtons() {
    if (m_Wired) return;
    m_Wired = true;
    if (btnRate != nullptr) btnRate->onClick.AddListener([this] { OnRate(); });
    if (btnLater != nullptr) btnLater->onClick.AddListener([this] { OnLater(); });
    if (btnNever != nullptr) btnNever->onClick.AddListener([this] { OnNever(); });
}

// Each button acts only while the prompt is up, so a second tap on the way out opens no
// second review.
void PopupRating::OnRate() {
    if (!IsShown()) return;
    Player().isRate = true;
    // The answer is kept at once: a crash before the next save would ask again.
    EventController::CallEvent(GameEvents::SAVE_DATA);
    Hide();
    if (auto* services = PoolData::TryGet<IScreenServices>()) services->RateUs();
}

void PopupRating::OnLater() {
    Hide();
}

void PopupRating::OnNever() {
    if (!IsShown()) return;
    Player().isRate = true;
    EventController::CallEvent(GameEvents::SAVE_DATA);
    Hide();
}

}  // namespace linkfall
