#include "services/consent/applovin_consent_module.h"

#include <string>
#include <string_view>
#include <utility>

#include "engine/base/log.h"
#include "engine/base/main_thread_dispatcher.h"
#include "platform/ads/ad_mediation_sdk.h"

namespace linkfall {
namespace {

#if defined(__ANDROID__)
constexpr bool kIsAndroid = true;
#else
constexpr bool kIsAndroid = false;
#endif

std::string Trimmed(std::string_view text) {
    constexpr std::string_view kSpaces = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kSpaces);
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(kSpaces);
    return std::string(text.substr(first, last - first + 1));
}

}  // namespace

ApplovinConsentModule::ApplovinConsentModule(platform::IAdMediationSdk& sdk, AdsConfig config,
                                             std::function<IDataService&()> data)
    : m_Sdk(sdk), m_ApplovinConfig(std::move(config)), m_Data(std::move(data)) {}

// The listener stays subscribed until the ad module subscribes its own: an answer for a module
// that is gone finds its token dead, and unsubscribing here could drop the ad module's.
ApplovinConsentModule::~ApplovinConsentModule() = default;

bool ApplovinConsentModule::IsHaveConsent() {
    return m_Data().HasKey(kAcceptConsentKey);
}

void ApplovinConsentModule::SetAcceptConsent() {
    IDataService& data = m_Data();
    data.SetInt(kAcceptConsentKey, 1);
    data.Save();
}

void ApplovinConsentModule::CheckConsent(std::function<void(bool)> callback) {
    if (IsHaveConsent()) {
        if (callback) callback(true);
        return;
    }
    AdsPlatformConfig& chosen = kIsAndroid ? m_ApplovinConfig.android : m_ApplovinConfig.ios;
    chosen.appID = Trimmed(chosen.appID);
    m_OnConsentState = std::move(callback);
    if (chosen.appID.empty()) {
        engine::Log::Error("Applovin ID null, cannot init SDK for Consent");
        if (auto answer = std::exchange(m_OnConsentState, nullptr)) answer(false);
        return;
    }
    platform::AdListener listener;
    listener.onInitialized = [this, alive = std::weak_ptr<int>(m_Alive)] {
        // On the SDK's thread: only the hand-over happens here.
        engine::MainThreadDispatcher::Instance().Post([this, alive] {
            if (!alive.expired()) OnSdkInitialized();
        });
    };
    m_Sdk.SetSdkKey(chosen.appID);
    m_Sdk.SetListener(std::move(listener));
    m_Sdk.Initialize();
}

void ApplovinConsentModule::OnSdkInitialized() {
    auto answer = std::exchange(m_OnConsentState, nullptr);
    if (!answer) return;
    // Where consent does not apply the game starts without asking, but nothing is stored:
    // the player never accepted, and a later run (or another country) asks the SDK again.
    answer(m_Sdk.GetConsentDialogState() == platform::ConsentDialogState::DoesNotApply);
}

}  // namespace linkfall
