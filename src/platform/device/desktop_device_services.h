#pragma once
// The desktop's device services. The mail program and the browser are reached through the
// desktop's xdg-email and xdg-open, run from an argument list; where there is no mail program,
// or in a run that must start nothing (headless, scripted), the mail is kept as a file in the
// data folder for the player to send. The desktop has no advertising identifier and no
// in-app store review.

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/device/device_services.h"
#include "platform/device/program_launcher.h"

namespace platform {

/// What the app knows of the desktop it runs on. Empty texts and paths fall back to the
/// engine's application facts at the time they are asked for.
struct DesktopDeviceConfig {
    std::string productName;
    std::string version;
    std::string appIdentifier;
    std::filesystem::path dataFolder;
    float displayYdpi = 96.0f;  ///< a value that is not a positive number reads as 96
    /// Whether other programs may be started. Off in headless and scripted runs: OpenUrl
    /// then only logs, and mail goes to a file.
    bool allowLaunch = false;
    /// Starts a program and waits for it; SpawnAndWait when empty (tests put a recorder in).
    ProgramLauncher launcher;
    /// Finds a program on PATH; FindOnPath when empty.
    ProgramLookup findProgram;
    /// The time mail files are named after; the system clock when empty.
    std::function<std::chrono::system_clock::time_point()> clock;
};

class DesktopDeviceServices final : public IDeviceServices {
public:
    /// Display ydpi used when the configuration gives none.
    static constexpr float kDefaultYdpi = 96.0f;

    explicit DesktopDeviceServices(DesktopDeviceConfig config = {});

    std::string ProductName() const override;
    std::string Version() const override;
    std::string AppIdentifier() const override;
    std::filesystem::path PersistentDataPath() const override;
    /// True when an interface other than loopback is up and running with an address.
    bool IsNetworkReachable() const override;
    float DisplayYdpi() const override;

    /// Answers at once: no identifier, tracking off, error "NotSupported".
    void RequestAdvertisingId(std::function<void(AdvertisingIdAnswer)> answer) override;
    /// `xdg-email --utf8 --subject S --body B --attach FILE... RECIPIENT` when launching is
    /// allowed and xdg-email is on PATH; a mail file in the data folder when it is not, or
    /// when xdg-email ends with an error. Failed for a recipient that is not an address.
    EmailResult ComposeEmail(const EmailMessage& message) override;
    /// `xdg-open URL` for an https:// or market:// address of printable ASCII without spaces;
    /// anything else is refused.
    bool OpenUrl(const std::string& url) override;

    /// Whether OpenUrl would take this address.
    static bool IsOpenableUrl(std::string_view url);

private:
    EmailResult SaveMailFile(const EmailMessage& message) const;
    int Launch(const std::vector<std::string>& argv) const;
    std::optional<std::filesystem::path> Find(std::string_view name) const;

    DesktopDeviceConfig m_Config;
};

/// The desktop's store review: a flow is granted, but there is no review to show, so launching
/// it answers "NotSupported" at once (and the rating flow opens the store page instead).
class DesktopStoreReview final : public IStoreReview {
public:
    void RequestReviewFlow(std::function<void(const Handle*, std::string error)> done) override;
    void LaunchReviewFlow(const Handle& handle,
                          std::function<void(std::string error)> done) override;
};

}  // namespace platform
