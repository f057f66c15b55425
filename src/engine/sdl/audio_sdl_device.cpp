/*
 * Opens an SDL output device and feeds it from the mixer. SDL calls Callback on its own thread
 * with the device object as user data, so that object must outlive the open device.
 */
#include "engine/sdl/audio_sdl_device.h"

#include <SDL.h>

#include "engine/audio/audio.h"

namespace engine {

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string* error, int voices) {
    auto fail = [error](const char* what) -> std::unique_ptr<SdlAudioDevice> {
        if (error) *error = std::string(what) + ": " + SDL_GetError();
        return nullptr;
    };
    // Built first because SDL needs its address as user data; on failure the destructor undoes
    // just the steps recorded so far.
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice(voices));
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail("SDL audio init failed");
    device->m_SubsystemStarted = true;

    SDL_AudioSpec wanted{};
    wanted.freq = AudioClip::kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = kBufferFrames;
    wanted.callback = &SdlAudioDevice::Callback;
    wanted.userdata = device.get();
    SDL_AudioSpec obtained{};
    // SDL converts rate and format for us; only the channel count is left to the device, as
    // the mixer writes any number of channels.
    const SDL_AudioDeviceID id =
        SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (id == 0) return fail("cannot open the audio device");
    device->m_Device = id;
    // Written before unpausing, as SDL opens devices paused and Callback divides by a size made
    // from this count.
    device->m_Channels = obtained.channels > 0 ? obtained.channels : 1;
    SDL_PauseAudioDevice(id, 0);
    return device;
}

SdlAudioDevice::~SdlAudioDevice() {
    if (m_Device != 0) SDL_CloseAudioDevice(m_Device);
    if (m_SubsystemStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Callback(void* self, std::uint8_t* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    // With 2 channels a frame is 8 bytes, so a 4096-byte buffer asks the mixer for 512 frames.
    const int frameBytes = static_cast<int>(sizeof(float)) * device->m_Channels;
    device->GetMixer().Mix(reinterpret_cast<float*>(stream), bytes / frameBytes,
                           device->m_Channels);
}

void InstallSdlAudio() {
    Audio::SetSystemDeviceOpener([](std::string* error) -> std::unique_ptr<AudioDevice> {
        return SdlAudioDevice::Open(error);
    });
}

}  // namespace engine
