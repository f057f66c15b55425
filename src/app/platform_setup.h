#pragma once
// The desktop's stand-ins for the phone's outside services, put in use for one run: the ad
// network (drawn in the game's scene, timed by the frame loop), the analytics SDKs' start-up
// and the device services (mail program, browser, network). Made before the scene, so the services
// hub finds them at its start-up, and put away after the scene is gone, so nothing in it outlives
// what it uses.

#include <cstdint>
#include <memory>

#include "frame/settings.h"

namespace engine {
class FrameLoop;
class FrameStage;
class Scene;
}  // namespace engine

namespace platform {
class CurlHttpClient;
class DesktopAdNetwork;
class DesktopAdjustSdk;
class DesktopFacebookSdk;
class DesktopFirebaseSdk;
class DesktopNotifications;
}  // namespace platform

namespace linkfall {

struct PlatformRunFacts {
    std::uint32_t seed = 0;  ///< the run's seed; the ad network draws from a stream of its own
    /// Whether other programs (mail, browser) may be started: only in a windowed run that
    /// no script or bot drives.
    bool allowLaunch = false;
    /// Whether the game may reach the network: only in a windowed run that no script or bot
    /// drives. Otherwise no HTTP client is installed and every request fails at once, so tests
    /// and scripted runs never touch the internet.
    bool allowNetwork = false;
};

class DesktopPlatform {
public:
    DesktopPlatform(const Settings& settings, const PlatformRunFacts& facts);
    /// Takes the ad network and the device services out of use again.
    ~DesktopPlatform();
    DesktopPlatform(const DesktopPlatform&) = delete;
    DesktopPlatform& operator=(const DesktopPlatform&) = delete;

    /// Puts the ad network in use, drawing into `scene`; it and the analytics SDKs are pumped
    /// by `loop` from now on. Call before the scene is assembled; the scene and loop may be
    /// gone before this object is.
    void InstallAds(engine::Scene& scene, engine::FrameLoop& loop);
    /// Stops the network's and the analytics SDKs' frame stage (before the loop goes away).
    void DetachFrom(engine::FrameLoop& loop);

    platform::DesktopAdNetwork* AdNetwork() const { return m_AdNetwork.get(); }
    platform::DesktopNotifications* Notifications() const { return m_Notifications.get(); }

private:
    Settings m_Settings;
    PlatformRunFacts m_Facts;
    std::shared_ptr<platform::DesktopAdNetwork> m_AdNetwork;
    std::shared_ptr<platform::CurlHttpClient> m_Http;  ///< null when the run stays offline
    std::shared_ptr<platform::DesktopFacebookSdk> m_Facebook;
    std::shared_ptr<platform::DesktopFirebaseSdk> m_Firebase;
    std::shared_ptr<platform::DesktopAdjustSdk> m_Adjust;
    std::shared_ptr<platform::DesktopNotifications> m_Notifications;
    /// Runs every stand-in timed by the frame at the devices' place of the frame.
    std::unique_ptr<engine::FrameStage> m_DevicesStage;
};

/// The ad network in use when it is the desktop's, else null (for the dump and the bot).
platform::DesktopAdNetwork* DesktopAdNetworkInUse();

}  // namespace linkfall
