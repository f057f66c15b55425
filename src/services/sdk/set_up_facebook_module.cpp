/*
 * Takes the SDK from not started to initialized and reports the outcome through the main-thread
 * dispatcher. Init settles the cases it can decide itself, a missing SDK or one already running,
 * and otherwise starts the SDK and leaves the rest to OnInitDone. The SDK's completion carries no
 * result, so OnInitDone asks the SDK whether it came up.
 */
#include "services/sdk/set_up_facebook_module.h"

#include <algorithm>
#include <string>

#include "engine/base/log.h"
#include "engine/base/main_thread_dispatcher.h"
#include "platform/analytics/analytics_sdks.h"
#include "util/mask_secret.h"

namespace linkfall {
namespace {

// Empty text counts as blank too, since all_of holds when there are no characters.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

void Answer(const std::function<void(bool)>& callback, bool result) {
    if (!callback) return;
    engine::MainThreadDispatcher::Instance().Post([callback, result] { callback(result); });
}

}  // namespace

void SetUpFacebookModule::Init(std::function<void(bool)> callback) {
    if (m_State == SdkState::Initialized) {
        engine::Log::Error("Call Init Facebook but initialized");
        return;
    }
    if (m_State == SdkState::Initializing) {
        engine::Log::Error("Call Init Facebook while initializing");
        return;
    }
    if (m_Sdk == nullptr) {
        engine::Log::Error("Facebook init fail");
        engine::Log::Warning("Facebook SDK Version: none installed");
        Answer(callback, false);
        return;
    }
    // The SDK can be running before this module has started it; the module then adopts it and
    // still sends the activation.
    if (m_Sdk->IsInitialized()) {
        m_State = SdkState::Initialized;
        m_Sdk->ActivateApp();
        engine::Log::Info("Facebook init done");
        Answer(callback, true);
        return;
    }
    // Set before the SDK is called, so a second Init made while the completion is pending is
    // turned away.
    m_State = SdkState::Initializing;
    std::weak_ptr<int> alive = m_Alive;
    m_Sdk->Init([this, alive, callback = std::move(callback)] {
        engine::MainThreadDispatcher::Instance().Post([this, alive, callback] {
            // Tested inside the posted job, not before posting, because the module may be
            // destroyed while the job waits in the queue.
            if (!alive.expired()) OnInitDone(callback);
        });
    });
}

void SetUpFacebookModule::OnInitDone(const std::function<void(bool)>& callback) {
    const bool initialized = m_Sdk->IsInitialized();
    if (initialized) {
        m_State = SdkState::Initialized;
        m_Sdk->ActivateApp();
        engine::Log::Info("Facebook init done");
    } else {
        m_State = SdkState::NotInit;
        engine::Log::Error("Facebook init fail");
    }
    // Diagnostics for the support log; a failed start is the error above.
    engine::Log::Info("Facebook SDK Version: " + m_Sdk->SdkVersion());
    const std::string appId = m_Sdk->AppId();
    engine::Log::Info("Facebook AppID: " +
                      (IsBlank(appId) ? std::string("null") : MaskSecret(appId)));
    // Runs last, with the state settled, so a callback that calls Init again after a failure finds
    // NotInit and can retry.
    if (callback) callback(initialized);
}

bool SetUpFacebookModule::IsReady() const {
    return m_Sdk != nullptr && m_Sdk->IsInitialized();
}

}  // namespace linkfall
