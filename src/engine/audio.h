#pragma once
// The process's audio output: one device in use at a time, a null device until the app
// opens the sound card. Game thread only.

#include <memory>

#include "engine/audio_device.h"
#include "engine/audio_null_device.h"

namespace engine {

class Audio {
public:
    /// The device in use; a NullAudioDevice when nothing else was set.
    static AudioDevice& Device();
    /// Puts a device in use, closing the previous one; null puts a fresh null device in use.
    /// Voices of the previous device end with it (their ids no longer play).
    static void SetDevice(std::unique_ptr<AudioDevice> device);
    /// Opens the sound card through SDL. On failure logs a warning naming SDL's reason and
    /// keeps a null device in use; returns whether the sound card is in use.
    static bool OpenSystemDevice();
    /// The device in use when it is the null device (tests read its records), else null.
    static NullAudioDevice* Null();
};

}  // namespace engine
