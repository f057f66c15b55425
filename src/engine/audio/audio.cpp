#include "engine/audio/audio.h"

#include <string>

#include "engine/base/log.h"

namespace engine {
namespace {

std::unique_ptr<AudioDevice>& Current() {
    static std::unique_ptr<AudioDevice> device;
    return device;
}

Audio::SystemDeviceOpener& Opener() {
    static Audio::SystemDeviceOpener opener = nullptr;
    return opener;
}

}  // namespace

AudioDevice& Audio::Device() {
    if (!Current()) Current() = std::make_unique<NullAudioDevice>();
    return *Current();
}

void Audio::SetDevice(std::unique_ptr<AudioDevice> device) {
    // The old device (and with an SDL one its callback thread) goes before the new one starts.
    Current().reset();
    Current() = device ? std::move(device) : std::make_unique<NullAudioDevice>();
}

void Audio::SetSystemDeviceOpener(SystemDeviceOpener opener) {
    Opener() = opener;
}

bool Audio::OpenSystemDevice() {
    // Any open device closes before the sound card is opened again.
    SetDevice(nullptr);
    std::string error = "no sound card opener installed";
    std::unique_ptr<AudioDevice> device = Opener() ? Opener()(&error) : nullptr;
    if (!device) {
        Log::Warning("Audio: no sound device (" + error + "); continuing without sound");
        return false;
    }
    SetDevice(std::move(device));
    return true;
}

NullAudioDevice* Audio::Null() {
    return dynamic_cast<NullAudioDevice*>(&Device());
}

}  // namespace engine
