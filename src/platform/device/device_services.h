#pragma once
// What the game asks of the device beyond the engine: the product's names, the network, the
// advertising identifier, the mail program, the browser and the store's review service. One
// set is in use at a time; the desktop's is the default, and tests put recording ones in.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

/// A mail the player sends (the support mail).
struct EmailMessage {
    std::string recipient;
    std::string subject;
    std::string body;
    std::vector<std::filesystem::path> attachments;
    std::string annotation;  ///< what the composer is titled ("Support")
};

/// What became of a mail handed over.
enum class EmailOutcome {
    HandedToMailProgram,  ///< the desktop's mail program took it
    SavedToFile,          ///< no mail program: written as a file (see EmailResult::file)
    Failed,
};

struct EmailResult {
    EmailOutcome outcome = EmailOutcome::Failed;
    std::filesystem::path file;  ///< the written mail, for SavedToFile
    std::string error;           ///< for Failed
};

/// The advertising identifier's answer.
struct AdvertisingIdAnswer {
    std::string id;  ///< empty when there is none
    bool trackingEnabled = false;
    std::string error;
};

class IDeviceServices {
public:
    virtual ~IDeviceServices() = default;

    virtual std::string ProductName() const = 0;
    virtual std::string Version() const = 0;
    /// Reverse-domain identifier of the application ("app.linkfall.game").
    virtual std::string AppIdentifier() const = 0;
    virtual std::filesystem::path PersistentDataPath() const = 0;
    /// Whether a carrier or local network is up.
    virtual bool IsNetworkReachable() const = 0;
    /// Vertical physical dots per inch of the display.
    virtual float DisplayYdpi() const = 0;

    /// Asks for the advertising identifier; `answer` may come on another thread.
    virtual void RequestAdvertisingId(std::function<void(AdvertisingIdAnswer)> answer) = 0;
    /// Hands the mail to the mail program, or keeps it as a file where there is none.
    virtual EmailResult ComposeEmail(const EmailMessage& message) = 0;
    /// Opens an address in the browser or the program that handles it; false when nothing
    /// could be started. The address is passed as one argument, never through a shell.
    virtual bool OpenUrl(const std::string& url) = 0;
};

/// The store's in-app review service. Answers may come on another thread.
class IStoreReview {
public:
    virtual ~IStoreReview() = default;
    /// A handle for one review flow, or an error name ("NoNetwork", "NotSupported").
    struct Handle {
        int id = 0;
    };
    virtual void RequestReviewFlow(std::function<void(const Handle*, std::string error)> done) = 0;
    /// Shows the review; `done` gets an empty error on success.
    virtual void LaunchReviewFlow(const Handle& handle,
                                  std::function<void(std::string error)> done) = 0;
};

/// The process's device services; the desktop's until another set is put in.
IDeviceServices& DeviceServices();
/// Puts a set in use; null puts the desktop's back.
void SetDeviceServices(std::unique_ptr<IDeviceServices> services);

/// A new client of the store's review service (the desktop's has none: it answers
/// "NotSupported", so the store page opens instead).
std::unique_ptr<IStoreReview> MakeStoreReview();
/// Replaces what MakeStoreReview makes (tests); empty puts the desktop's back.
void SetStoreReviewFactory(std::function<std::unique_ptr<IStoreReview>()> factory);

}  // namespace platform
