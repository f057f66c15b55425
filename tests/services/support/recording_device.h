#pragma once
// Device services that start nothing: opened addresses and composed mails are recorded, and
// a mail is answered with the outcome the test sets.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/device/device_services.h"

namespace linkfall::testing {

class RecordingDevice final : public platform::IDeviceServices {
public:
    std::string ProductName() const override { return "Linkfall"; }
    std::string Version() const override { return "1.4.2"; }
    std::string AppIdentifier() const override { return "app.linkfall.game"; }
    std::filesystem::path PersistentDataPath() const override { return dataFolder; }
    bool IsNetworkReachable() const override { return false; }
    float DisplayYdpi() const override { return 96.0f; }
    void RequestAdvertisingId(std::function<void(platform::AdvertisingIdAnswer)>) override {}
    platform::EmailResult ComposeEmail(const platform::EmailMessage& message) override {
        mails.push_back(message);
        return answer;
    }
    bool OpenUrl(const std::string& url) override {
        opened.push_back(url);
        return true;
    }

    std::filesystem::path dataFolder;
    platform::EmailResult answer{platform::EmailOutcome::HandedToMailProgram, {}, {}};
    std::vector<platform::EmailMessage> mails;
    std::vector<std::string> opened;
};

}  // namespace linkfall::testing
