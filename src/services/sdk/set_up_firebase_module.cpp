/*
 * Runs one dependency check and turns its status text into a lasting state. Init stores the
 * callback, then answers from a settled state, joins a check under way or starts one; OnChecked
 * ends the check by setting the state and answering whichever callback is stored by then.
 */
#include "services/sdk/set_up_firebase_module.h"

#include "engine/base/log.h"
#include "engine/base/main_thread_dispatcher.h"
#include "platform/analytics/analytics_sdks.h"

namespace linkfall {

void SetUpFirebaseModule::Init(std::function<void(bool)> callback) {
    m_Callback = std::move(callback);
    switch (m_State) {
        case SdkState::FailInit:
            engine::Log::Error("Call Init Firebase but already fail initialized");
            if (m_Callback) m_Callback(false);
            return;
        case SdkState::Initialized:
            engine::Log::Error("Call Init Firebase but initialized");
            if (m_Callback) m_Callback(true);
            return;
        case SdkState::Initializing:
            // The kept callback hears the pending check.
            engine::Log::Error("Call Init Firebase while initializing");
            return;
        case SdkState::NotInit:
            break;
    }
    // Set before the check starts, so a further Init joins it and does not start another.
    m_State = SdkState::Initializing;
    if (m_Sdk == nullptr) {
        // Without an SDK the failure is handled inside this call, so the callback is answered
        // before Init returns.
        OnChecked("unavailable");
        return;
    }
    std::weak_ptr<int> alive = m_Alive;
    m_Sdk->CheckAndFixDependencies([this, alive](std::string status) {
        // The state and the stored callback are touched only in the posted job, which first tests
        // that the module still exists.
        engine::MainThreadDispatcher::Instance().Post([this, alive, status = std::move(status)] {
            if (!alive.expired()) OnChecked(status);
        });
    });
}

void SetUpFirebaseModule::OnChecked(const std::string& status) {
    const bool available = status == kAvailable;
    // Set ahead of the answer, so an Init made from inside the callback is answered from the final
    // state.
    m_State = available ? SdkState::Initialized : SdkState::FailInit;
    if (!available) engine::Log::Error("Could not resolve all Firebase dependencies: " + status);
    // Copied: the answer may start the SDK again and replace the kept callback.
    std::function<void(bool)> callback = m_Callback;
    if (callback) callback(available);
}

}  // namespace linkfall
