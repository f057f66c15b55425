/*
 * Keeps the process's one ad SDK in a function-local static, built on first use, and names error
 * codes. The raw pointer handed out does not keep the SDK alive across a later install.
 */
#include "platform/ads/ad_mediation_sdk.h"

namespace platform {
namespace {

std::shared_ptr<IAdMediationSdk>& Installed() {
    static std::shared_ptr<IAdMediationSdk> sdk;
    return sdk;
}

}  // namespace

const char* AdErrorCodeName(AdErrorCode code) {
    switch (code) {
        case AdErrorCode::Unspecified:
            return "Unspecified";
        case AdErrorCode::NoFill:
            return "NoFill";
        case AdErrorCode::NetworkError:
            return "NetworkError";
        case AdErrorCode::NetworkTimeout:
            return "NetworkTimeout";
        case AdErrorCode::DisplayFailed:
            return "DisplayFailed";
        case AdErrorCode::NotReady:
            return "NotReady";
    }
    // Reached only by a value outside the enum, since each enumerator returns above.
    return "Unspecified";
}

IAdMediationSdk* InstalledAdSdk() {
    return Installed().get();
}

void InstallAdSdk(std::shared_ptr<IAdMediationSdk> sdk) {
    Installed() = std::move(sdk);
}

}  // namespace platform
