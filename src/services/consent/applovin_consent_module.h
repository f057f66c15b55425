#pragma once
// The consent service over the ad-mediation SDK: the SDK learns at its start whether the
// privacy-consent dialog applies to this player. The SDK's answer comes on its own thread and
// is handed to the main thread; none is delivered after the module is gone.

#include <functional>
#include <memory>

#include "content/services_config.h"
#include "frame/data_service.h"
#include "services/consent/consent_service.h"

namespace platform {
class IAdMediationSdk;
}

namespace linkfall {

class ApplovinConsentModule final : public IConsentService {
public:
    /// `data` gives the plain stored settings each time they are used.
    ApplovinConsentModule(platform::IAdMediationSdk& sdk, AdsConfig config,
                          std::function<IDataService&()> data);
    ~ApplovinConsentModule() override;

    /// Stored consent answers true at once. Otherwise the SDK is started with this platform's
    /// key and answers when initialised; without a key the player is asked at once.
    void CheckConsent(std::function<void(bool)> callback) override;
    bool IsHaveConsent() override;
    void SetAcceptConsent() override;

    /// The SDK has finished initialising (main thread).
    void OnSdkInitialized();

private:
    platform::IAdMediationSdk& m_Sdk;
    AdsConfig m_ApplovinConfig;
    std::function<IDataService&()> m_Data;
    std::function<void(bool)> m_OnConsentState;
    std::shared_ptr<int> m_Alive = std::make_shared<int>(0);
};

}  // namespace linkfall
