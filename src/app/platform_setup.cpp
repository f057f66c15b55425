/*
 * Builds the desktop implementations of device services, HTTP, analytics, notifications and ads,
 * installs them in the platform layer and takes them out again. The constructor installs all but
 * the ad network, which is given the scene and so waits for InstallAds; that call also hooks the
 * timed ones into the frame loop. The loop gets a bare pointer to a stage owned here, so
 * DetachFrom has to run before this object goes if the loop still runs frames. The run facts
 * decide whether an HTTP client and a notification presenter are made.
 */
#include "app/platform_setup.h"

#include <filesystem>
#include <vector>

#include "engine/base/application.h"
#include "engine/base/frame_loop.h"
#include "platform/ads/ad_mediation_sdk.h"
#include "platform/ads/desktop_ad_network.h"
#include "platform/analytics/desktop_analytics_sdks.h"
#include "platform/device/desktop_device_services.h"
#include "platform/net/curl_http_client.h"
#include "platform/net/http_get.h"
#include "platform/notify/desktop_notifications.h"

namespace linkfall {
namespace {

// The ad network's outcomes come from a stream of their own, so asking for an ad never moves
// the board's or the effects' random draws.
constexpr std::uint64_t kAdStreamSalt = 0xAD5EED5A17ULL;

platform::DesktopAdNetworkConfig AdNetworkConfig(const Settings& s, std::uint32_t seed) {
    platform::DesktopAdNetworkConfig config;
    config.fillRate = s.adNetworkFillRate;
    config.loadSeconds = s.adNetworkLoadSeconds;
    config.loadFailRate = s.adNetworkLoadFailRate;
    config.displayFailRate = s.adNetworkDisplayFailRate;
    config.interstitialCloseSeconds = s.adInterstitialCloseSeconds;
    config.rewardedSeconds = s.adRewardedSeconds;
    config.revenueBanner = s.adRevenueBanner;
    config.revenueInterstitial = s.adRevenueInterstitial;
    config.revenueRewarded = s.adRevenueRewarded;
    // XOR with a fixed constant keeps this repeatable: the same run seed gives the same ad seed,
    // and different run seeds give different ones.
    config.seed = static_cast<std::uint64_t>(seed) ^ kAdStreamSalt;
    config.consentApplies = s.consentApplies != 0;
    return config;
}

// The stand-ins timed by the frame, one after the other at the devices' place.
class DevicesStage final : public engine::FrameStage {
public:
    // Holds bare pointers and owns none of the stages; they must be non-null and live as long as
    // frames run. They run in list order.
    explicit DevicesStage(std::vector<engine::FrameStage*> stages) : m_Stages(std::move(stages)) {}
    void RunStage() override {
        for (engine::FrameStage* stage : m_Stages) stage->RunStage();
    }

private:
    std::vector<engine::FrameStage*> m_Stages;
};

platform::DesktopAnalyticsConfig AnalyticsConfig(const Settings& s) {
    platform::DesktopAnalyticsConfig config;
    const std::filesystem::path& data = engine::Application::PersistentDataPath();
    // Without a data path the folder keeps the config's default instead of becoming a relative
    // "analytics".
    if (!data.empty()) config.folder = data / "analytics";
    config.maxFileBytes = static_cast<std::uintmax_t>(s.analyticsFileMaxBytes);
    config.startSeconds = s.analyticsSdkStartSeconds;
    return config;
}

}  // namespace

DesktopPlatform::DesktopPlatform(const Settings& settings, const PlatformRunFacts& facts)
    : m_Settings(settings), m_Facts(facts) {
    platform::DesktopDeviceConfig device;
    device.productName = std::string(engine::Application::ProductName());
    device.version = std::string(engine::Application::Version());
    device.appIdentifier = settings.appIdentifier;
    device.dataFolder = engine::Application::PersistentDataPath();
    device.allowLaunch = facts.allowLaunch;
    // Passed without a move, because the data folder is read again further down for the schedule
    // file.
    platform::SetDeviceServices(std::make_unique<platform::DesktopDeviceServices>(device));
    // With the network off `m_Http` stays null, and that null is what gets installed below.
    if (facts.allowNetwork) m_Http = std::make_shared<platform::CurlHttpClient>();
    platform::InstallHttpGet(m_Http);
    const platform::DesktopAnalyticsConfig analytics = AnalyticsConfig(settings);
    m_Facebook = std::make_shared<platform::DesktopFacebookSdk>(analytics);
    m_Firebase = std::make_shared<platform::DesktopFirebaseSdk>(analytics);
    m_Adjust = std::make_shared<platform::DesktopAdjustSdk>(analytics);
    platform::InstallFacebookSdk(m_Facebook);
    platform::InstallFirebaseSdk(m_Firebase);
    platform::InstallAdjustSdk(m_Adjust);

    // Notifications reach the desktop's daemon only in a run with a player at it; every run
    // records what would have been shown.
    platform::DesktopNotificationsConfig notifications;
    if (!device.dataFolder.empty()) {
        notifications.scheduleFile =
            device.dataFolder / platform::DesktopNotifications::kScheduleFileName;
    }
    if (facts.allowLaunch) notifications.presenter = platform::MakeDesktopNotificationPresenter();
    m_Notifications = std::make_shared<platform::DesktopNotifications>(std::move(notifications));
    platform::InstallLocalNotifications(m_Notifications);
}

DesktopPlatform::~DesktopPlatform() {
    // The ad, HTTP and notification slots are cleared before their members are released, so the
    // installed pointer is gone by the time the object may be destroyed.
    platform::InstallAdSdk(nullptr);
    m_AdNetwork.reset();
    platform::SetDeviceServices(nullptr);
    // Requests still running end here, answered as cancelled; the scene that asked is gone.
    platform::InstallHttpGet(nullptr);
    m_Http.reset();
    platform::InstallFacebookSdk(nullptr);
    platform::InstallFirebaseSdk(nullptr);
    platform::InstallAdjustSdk(nullptr);
    platform::InstallLocalNotifications(nullptr);
    m_Notifications.reset();  // writes what is still pending
}

// Relies on the objects made in the constructor, since the stage takes their addresses; the order
// in the list is the order they run in each frame, ads first.
void DesktopPlatform::InstallAds(engine::Scene& scene, engine::FrameLoop& loop) {
    m_AdNetwork = std::make_shared<platform::DesktopAdNetwork>(
        AdNetworkConfig(m_Settings, m_Facts.seed), &scene);
    platform::InstallAdSdk(m_AdNetwork);
    m_DevicesStage = std::make_unique<DevicesStage>(
        std::vector<engine::FrameStage*>{m_AdNetwork.get(), m_Facebook.get(), m_Firebase.get(),
                                         m_Adjust.get(), m_Notifications.get()});
    loop.SetStage(engine::StagePoint::Devices, m_DevicesStage.get());
}

void DesktopPlatform::DetachFrom(engine::FrameLoop& loop) {
    loop.SetStage(engine::StagePoint::Devices, nullptr);
}

// Null when no ad SDK is installed or the installed one is of another type.
platform::DesktopAdNetwork* DesktopAdNetworkInUse() {
    return dynamic_cast<platform::DesktopAdNetwork*>(platform::InstalledAdSdk());
}

}  // namespace linkfall
