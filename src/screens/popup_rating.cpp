#include "screens/popup_rating.h"

#include "engine/ui/ui_button.h"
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
    Hide();
    if (auto* services = PoolData::TryGet<IScreenServices>()) services->RateUs();
}

void PopupRating::OnLater() {
    Hide();
}

void PopupRating::OnNever() {
    if (!IsShown()) return;
    Player().isRate = true;
    Hide();
}

}  // namespace linkfall
