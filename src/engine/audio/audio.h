#pragma once
// The process's audio output: one device in use at a time, a null device until the app
// opens the sound card. Game thread only.

#include <memory>
#include <string>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_null_device.h"

namespace engine {

class Audio {
public:
    /// The device in use; a NullAudioDevice when nothing else was set.
    static AudioDevice& Device();
    /// Puts a device in use, closing the previous one; null puts a fresh null device in use.
    /// Voices of the previous device end with it (their ids no longer play).
    static void SetDevice(std::unique_ptr<AudioDevice> device);
    /// Opens the platform's sound card; null with `error` set to the reason when it cannot.
    using SystemDeviceOpener = std::unique_ptr<AudioDevice> (*)(std::string* error);
    /// Sets how OpenSystemDevice reaches the sound card. The engine itself knows no sound
    /// card: the SDL layer installs its opener (InstallSdlAudio), so tests and tools that
    /// never open one link without SDL.
    static void SetSystemDeviceOpener(SystemDeviceOpener opener);
    /// Opens the sound card through the installed opener. On failure (or with none
    /// installed) logs a warning naming the reason and keeps a null device in use; returns
    /// whether the sound card is in use.
    static bool OpenSystemDevice();
    /// The device in use when it is the null device (tests read its records), else null.
    static NullAudioDevice* Null();
};

}  // namespace engine
