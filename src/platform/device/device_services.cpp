#include "platform/device/device_services.h"

#include "platform/device/desktop_device_services.h"

namespace platform {
namespace {

// Both are used from the main thread only, as the rest of the game's state is.
std::unique_ptr<IDeviceServices>& InUse() {
    static std::unique_ptr<IDeviceServices> services;
    return services;
}

std::function<std::unique_ptr<IStoreReview>()>& ReviewFactory() {
    static std::function<std::unique_ptr<IStoreReview>()> factory;
    return factory;
}

}  // namespace

IDeviceServices& DeviceServices() {
    std::unique_ptr<IDeviceServices>& services = InUse();
    // Until the app puts its own in, a set that starts nothing: a test or tool that reaches
    // the device never opens a window of another program.
    if (!services) services = std::make_unique<DesktopDeviceServices>();
    return *services;
}

void SetDeviceServices(std::unique_ptr<IDeviceServices> services) {
    InUse() = std::move(services);
}

std::unique_ptr<IStoreReview> MakeStoreReview() {
    if (const auto& factory = ReviewFactory()) {
        if (std::unique_ptr<IStoreReview> review = factory()) return review;
    }
    return std::make_unique<DesktopStoreReview>();
}

void SetStoreReviewFactory(std::function<std::unique_ptr<IStoreReview>()> factory) {
    ReviewFactory() = std::move(factory);
}

}  // namespace platform
