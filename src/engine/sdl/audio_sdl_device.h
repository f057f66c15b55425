#pragma once
// The sound card through SDL: a callback on SDL's audio thread pulls float samples from the
// mixer at 44.1 kHz. Only the .cpp sees SDL.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/audio_device.h"

namespace engine {

class SdlAudioDevice final : public AudioDevice {
public:
    /// Frames per callback buffer asked of SDL (about 11.6 ms).
    static constexpr int kBufferFrames = 512;

    /// Opens the default output device, float32 at 44.1 kHz, stereo or mono as the device
    /// prefers, and starts it. Null with `error` set to SDL's reason when it cannot.
    static std::unique_ptr<SdlAudioDevice> Open(std::string* error,
                                                int voices = Mixer::kDefaultVoices);
    /// Stops the callback before the mixer goes away.
    ~SdlAudioDevice() override;

    std::string_view Name() const override { return "sdl"; }
    /// Output channels SDL gave (1 or 2, or more on surround devices).
    int Channels() const { return m_Channels; }

private:
    explicit SdlAudioDevice(int voices) : AudioDevice(voices) {}
    static void Callback(void* self, std::uint8_t* stream, int bytes);

    std::uint32_t m_Device = 0;
    int m_Channels = 2;
    bool m_SubsystemStarted = false;
};

/// Makes Audio::OpenSystemDevice open the sound card through SDL (the app calls this once
/// before it opens the sound card).
void InstallSdlAudio();

}  // namespace engine
