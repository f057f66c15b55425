#pragma once
// The ad service's placeholder: before the mediation module exists, in development and in
// tests. It shows nothing and answers at once.

#include "services/ads/ads_service.h"

namespace linkfall {

class AdsMock : public IAdsService {
public:
    /// `isTestLoaded`: whether loads succeed and IsLoaded says yes (the hub gives false).
    /// `dpi`: the screen's dots per inch, for the banner height.
    explicit AdsMock(bool isTestLoaded, float dpi = 160.0f)
        : m_IsTestLoaded(isTestLoaded), m_Dpi(dpi) {}

    /// "AdsMock" for every kind.
    std::string GetInfo(AdsEnum adsType) const override;
    bool IsAcceptGDPR() const override { return true; }
    /// DONE when test-loaded, else FAIL.
    void Load(AdsEnum adsType, AdsCallback loadCallback) override;
    /// DONE_NO_SKIP, whether loaded or not.
    void Show(AdsEnum adsType, AdsCallback showCallback) override;
    void SetOnClick(AdsEnum, std::function<void()>) override {}
    bool IsLoaded(AdsEnum) const override { return m_IsTestLoaded; }
    void Hide(AdsEnum) override {}
    double GetEcpm(AdsEnum) const override { return 0.0; }
    /// dpi / 160 × 50.
    float GetBannerHeight() const override;
    std::string ToString() const override { return "AdsMock"; }

private:
    bool m_IsTestLoaded = false;
    float m_Dpi = 160.0f;
};

}  // namespace linkfall
