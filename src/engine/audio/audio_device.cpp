/*
 * Passes the game's calls on to the device's mixer, and makes clip samples ahead of time on a
 * worker thread. Calls that start, change or query voices run CatchUp first, so they act on
 * up-to-date voices; master volume and mute concern no single voice and skip it.
 */
#include "engine/audio/audio_device.h"

namespace engine {

AudioDevice::~AudioDevice() {
    // Destroying a joinable std::thread ends the program, even when its work is done.
    if (m_Preparer.joinable()) m_Preparer.join();
}

void AudioDevice::Prepare(std::vector<std::shared_ptr<const AudioClip>> clips) {
    if (m_Mixer.GetOutput() != Mixer::Output::Sound) return;
    // Null and finished clips are dropped first, so no thread starts for nothing.
    std::erase_if(clips, [](const auto& clip) { return !clip || clip->Ready(); });
    if (clips.empty()) return;
    // One worker at a time; an earlier batch is short and nearly always done by now.
    if (m_Preparer.joinable()) m_Preparer.join();
    // The worker shares ownership of the clips, so they stay alive until it is done with them.
    m_Preparer = std::thread([clips = std::move(clips)] {
        for (const auto& clip : clips) clip->Prepare();
    });
}

VoiceId AudioDevice::Play(std::shared_ptr<const AudioClip> clip, float volume, float pitch) {
    CatchUp();
    // The clip is moved away below; the mixer's voice then keeps it alive for OnPlay.
    const AudioClip* played = clip.get();
    const VoiceId voice = m_Mixer.Play(std::move(clip), volume, pitch);
    if (played) OnPlay(*played, volume, pitch);
    return voice;
}

void AudioDevice::Stop(VoiceId voice) {
    CatchUp();
    m_Mixer.Stop(voice);
}

void AudioDevice::StopAll() {
    CatchUp();
    m_Mixer.StopAll();
}

bool AudioDevice::IsPlaying(VoiceId voice) {
    CatchUp();
    return m_Mixer.IsPlaying(voice);
}

void AudioDevice::SetVolume(VoiceId voice, float volume) {
    CatchUp();
    m_Mixer.SetVolume(voice, volume);
}

void AudioDevice::SetPitch(VoiceId voice, float pitch) {
    CatchUp();
    m_Mixer.SetPitch(voice, pitch);
}

void AudioDevice::SetMasterVolume(float volume) {
    m_Mixer.SetMasterVolume(volume);
}

void AudioDevice::SetMuted(bool muted) {
    m_Mixer.SetMuted(muted);
}

int AudioDevice::PlayingCount() {
    CatchUp();
    return m_Mixer.PlayingCount();
}

}  // namespace engine
