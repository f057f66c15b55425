#pragma once
// Starts the social SDK. A failed start-up goes back to NotInit, so a later Init may try
// again; without an installed SDK it always fails.

#include <memory>

#include "services/sdk/set_up_sdk_service.h"

namespace platform {
class IFacebookSdk;
}

namespace linkfall {

class SetUpFacebookModule final : public ISetUpSdkService {
public:
    /// `sdk` may be null (none installed); it must outlive the module.
    explicit SetUpFacebookModule(platform::IFacebookSdk* sdk) : m_Sdk(sdk) {}

    void Init(std::function<void(bool)> callback) override;
    SdkState GetState() const override { return m_State; }
    bool IsReady() const override;

private:
    void OnInitDone(const std::function<void(bool)>& callback);

    platform::IFacebookSdk* m_Sdk;
    SdkState m_State = SdkState::NotInit;
    /// Answers posted from another thread check it before touching the module.
    std::shared_ptr<int> m_Alive = std::make_shared<int>(0);
};

}  // namespace linkfall
