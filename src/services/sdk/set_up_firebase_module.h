#pragma once
// Starts the analytics SDK by checking its dependencies. A failed check is final for the
// run: later Init calls answer false at once.

#include <memory>
#include <string>

#include "services/sdk/set_up_sdk_service.h"

namespace platform {
class IFirebaseSdk;
}

namespace linkfall {

class SetUpFirebaseModule final : public ISetUpSdkService {
public:
    /// The dependency status that means the SDK can be used.
    static constexpr const char* kAvailable = "available";

    /// `sdk` may be null (none installed: the check answers "unavailable"); it must outlive
    /// the module.
    explicit SetUpFirebaseModule(platform::IFirebaseSdk* sdk) : m_Sdk(sdk) {}

    /// Keeps `callback` as the one answered (replacing an earlier one), then starts the check.
    void Init(std::function<void(bool)> callback) override;
    SdkState GetState() const override { return m_State; }
    bool IsReady() const override { return m_State == SdkState::Initialized; }

private:
    void OnChecked(const std::string& status);

    platform::IFirebaseSdk* m_Sdk;
    SdkState m_State = SdkState::NotInit;
    std::function<void(bool)> m_Callback;
    std::shared_ptr<int> m_Alive = std::make_shared<int>(0);
};

}  // namespace linkfall
