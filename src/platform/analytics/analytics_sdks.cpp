/*
 * Keeps one process-wide slot for each SDK interface. The install functions put a shared pointer
 * in it and the getters hand out the raw pointer, so a replaced SDK lives on only if someone else
 * holds it.
 */
#include "platform/analytics/analytics_sdks.h"

namespace platform {
namespace {

template <class T>
std::shared_ptr<T>& Installed() {
    static std::shared_ptr<T> sdk;
    return sdk;
}

}  // namespace

IFacebookSdk* InstalledFacebookSdk() {
    return Installed<IFacebookSdk>().get();
}

IFirebaseSdk* InstalledFirebaseSdk() {
    return Installed<IFirebaseSdk>().get();
}

IAdjustSdk* InstalledAdjustSdk() {
    return Installed<IAdjustSdk>().get();
}

void InstallFacebookSdk(std::shared_ptr<IFacebookSdk> sdk) {
    Installed<IFacebookSdk>() = std::move(sdk);
}

void InstallFirebaseSdk(std::shared_ptr<IFirebaseSdk> sdk) {
    Installed<IFirebaseSdk>() = std::move(sdk);
}

void InstallAdjustSdk(std::shared_ptr<IAdjustSdk> sdk) {
    Installed<IAdjustSdk>() = std::move(sdk);
}

}  // namespace platform
