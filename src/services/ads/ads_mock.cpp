/*
 * Answers ad requests without any ad, sending each result through SafeInvoke, which posts the
 * callback to the main thread instead of calling it inside Load or Show.
 */
#include "services/ads/ads_mock.h"

#include <utility>

#include "services/ads/ads_state_data.h"

namespace linkfall {

std::string AdsMock::GetInfo(AdsEnum) const {
    return "AdsMock";
}

void AdsMock::Load(AdsEnum, AdsCallback loadCallback) {
    AdsStateData::SafeInvoke(loadCallback,
                             m_IsTestLoaded ? AdsEventArgs::DONE : AdsEventArgs::FAIL);
}

void AdsMock::Show(AdsEnum, AdsCallback showCallback) {
    AdsStateData::SafeInvoke(showCallback, AdsEventArgs::DONE_NO_SKIP);
}

float AdsMock::GetBannerHeight() const {
    // 50 units at 160 dpi: 320 dpi gives 100 pixels.
    return m_Dpi / 160.0f * 50.0f;
}

}  // namespace linkfall
