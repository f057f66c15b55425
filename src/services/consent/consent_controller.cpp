/*
 * Runs the consent step at the start of the game: it asks a consent service, then either ends the
 * step or shows the panel and waits for the accept button. One flag marks a check still open and
 * another a finished step, and together they make late answers and repeated clicks harmless.
 * Update has to run every frame meanwhile, since it delivers the SDK's answer to this thread and
 * measures the timeout.
 */
#include "services/consent/consent_controller.h"

#include <string>
#include <utility>

#include "content/game_config.h"
#include "engine/base/json_record.h"
#include "engine/base/log.h"
#include "engine/base/main_thread_dispatcher.h"
#include "engine/base/time.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_button.h"
#include "frame/pool_data.h"
#include "frame/settings.h"
#include "frame/stored_settings.h"
#include "platform/ads/ad_mediation_sdk.h"
#include "platform/device/device_services.h"
#include "services/consent/applovin_consent_module.h"
#include "services/consent/consent_mock.h"
#include "services/services_controller.h"

namespace linkfall {
namespace {

IDataService& PlainData() {
    return StoredSettings::Get().DataNormal();
}

void SetShown(engine::Node* node, bool shown) {
    if (node != nullptr) node->SetActive(shown);
}

}  // namespace

ServicesConfig ConsentServicesConfig() {
    ServicesConfig config;
    const ServicesConfig unset;
    // The hub's configuration counts only when it differs from a default one, compared as JSON; an
    // untouched hub falls through to the game content.
    if (const auto* hub = PoolData::TryGet<ServicesController>();
        hub != nullptr && engine::json::ToJson(hub->config) != engine::json::ToJson(unset)) {
        config = hub->config;
    } else if (const auto* content = PoolData::TryGet<GameConfig>()) {
        config = content->servicesConfig;
    }
    const std::string& sdkKey = PoolData::Get<Settings>().adSdkKey;
    // The key from the settings fills just the empty ids, so a configured id wins.
    for (AdsPlatformConfig* ids : {&config.ApplovinConfig.android, &config.ApplovinConfig.ios}) {
        if (ids->appID.empty()) ids->appID = sdkKey;
    }
    return config;
}

bool IsConsentGiven() {
    if (const auto* controller = PoolData::TryGet<ConsentController>()) {
        return controller->IsConsentGiven();
    }
    // The presence of the key is what counts, not the value under it.
    return PlainData().HasKey(kAcceptConsentKey);
}

// Has to come before StartGetConsent, which picks a service of its own when none is set.
void ConsentController::SetConsentService(std::unique_ptr<IConsentService> service) {
    m_ConsentService = std::move(service);
}

void ConsentController::AddPoolData() {
    PoolData::Add<ConsentController>(this);
}

double ConsentController::Now() const {
    // Unscaled time, so a slowed or paused game does not stretch the timeout.
    return m_RealtimeClock ? m_RealtimeClock() : engine::Time::UnscaledTime();
}

bool ConsentController::IsShowing() const {
    return canvasConsent != nullptr && canvasConsent->ActiveInHierarchy();
}

void ConsentController::StartGetConsent(std::function<void()> onGetDone) {
    StartGetConsent(ConsentServicesConfig(), std::move(onGetDone));
}

void ConsentController::StartGetConsent(const ServicesConfig& config,
                                        std::function<void()> onGetDone) {
    // Registered here as well, so IsConsentGiven finds the controller even if AddPoolData was not
    // called.
    PoolData::Add<ConsentController>(this);
    // Stored before the first path that can reach Finish, which would otherwise have nothing to
    // call.
    m_OnGetDone = std::move(onGetDone);
    m_PrivacyPolicyUrl = PoolData::Get<Settings>().privacyPolicyUrl;
    // Ends the step without asking a service, and without storing an acceptance.
    if (takenAsGiven) {
        engine::Log::Info("Consent: taken as given for a scripted run");
        SetShown(canvasConsent, false);
        Finish();
        return;
    }
    // The SDK answers on its own thread; its answer must wait for this thread.
    engine::MainThreadDispatcher::Instance().Start();
    SetShown(canvasConsent, true);
    SetShown(panelConsent, false);
    SetShown(loadingObj, true);
    if (!m_ConsentService) {
        if (platform::IAdMediationSdk* sdk = platform::InstalledAdSdk()) {
            m_ConsentService =
                std::make_unique<ApplovinConsentModule>(*sdk, config.ApplovinConfig, PlainData);
        } else {
            m_ConsentService = std::make_unique<ConsentMock>(PlainData);
        }
    }
    // Set before the call below, because a service may answer inside CheckConsent, as it does for
    // stored consent. With the flag still false, OnCheckAnswer would ignore that answer and the
    // step would hang.
    m_IsChecking = true;
    m_CheckStart = Now();
    m_LastFrame = m_CheckStart;
    m_ConsentService->CheckConsent([this](bool canStart) { OnCheckAnswer(canStart); });
}

void ConsentController::OnCheckAnswer(bool canStart) {
    // A late answer, after the screen has taken over or the step has ended, changes nothing.
    if (!m_IsChecking) return;
    m_IsChecking = false;
    if (canStart) {
        SetShown(canvasConsent, false);
        Finish();
        return;
    }
    ShowPanel();
}

void ConsentController::ShowPanel() {
    SetShown(canvasConsent, true);
    SetShown(panelConsent, true);
    SetShown(loadingObj, false);
    if (btnConsentURL != nullptr) {
        // Old listeners go first, so showing the panel again does not make one click act twice.
        btnConsentURL->onClick.RemoveAllListeners();
        btnConsentURL->onClick.AddListener([this] {
            if (!platform::DeviceServices().OpenUrl(m_PrivacyPolicyUrl)) {
                engine::Log::Warning("Consent: the privacy policy could not be opened");
            }
        });
    }
    if (btnAccept != nullptr) {
        btnAccept->onClick.RemoveAllListeners();
        btnAccept->onClick.AddListener([this] {
            if (m_IsDone) return;
            // Stored before Finish, so whatever runs next already finds the consent.
            m_ConsentService->SetAcceptConsent();
            SetShown(canvasConsent, false);
            Finish();
        });
    }
}

void ConsentController::Finish() {
    if (m_IsDone) return;
    // The flags change before the callback runs, so a call back into this controller finds the
    // step ended. The callback is moved out of its member and can run only once.
    m_IsDone = true;
    m_IsChecking = false;
    if (auto done = std::exchange(m_OnGetDone, nullptr)) done();
}

void ConsentController::Update(float /*deltaTime*/) {
    if (m_IsDone) return;
    const double now = Now();
    if (loadingObj != nullptr && loadingObj->ActiveSelf()) {
        // Turns by real time passed since the last frame, whatever the frame rate. At -360 a full
        // turn is added back, so -365 becomes -5 and the angle stays small.
        loadingObj->localRotation.z -=
            kLoadingDegreesPerSecond * static_cast<float>(now - m_LastFrame);
        if (loadingObj->localRotation.z <= -360.0f) loadingObj->localRotation.z += 360.0f;
    }
    // Updated even after the check has ended, so a loading sign shown again does not jump by the
    // time between.
    m_LastFrame = now;
    if (!m_IsChecking) return;
    // The hub, which drains the dispatcher once it runs, waits for this step.
    engine::MainThreadDispatcher::Instance().Drain();
    // The flag is tested again because Drain may just have delivered the answer; without that, the
    // panel could open over a finished step. An answer arriving in the very frame of the timeout
    // therefore wins.
    if (m_IsChecking && now - m_CheckStart >= checkTimeoutSeconds) {
        engine::Log::Warning("Consent: no answer from the consent check after " +
                             std::to_string(static_cast<int>(checkTimeoutSeconds)) +
                             " s; asking the player");
        // From here on OnCheckAnswer ignores the service, so a late answer cannot close the panel
        // under the player.
        m_IsChecking = false;
        ShowPanel();
    }
}

}  // namespace linkfall
