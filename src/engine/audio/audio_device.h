#pragma once
// Where sound goes: a device owns the mixer whose voices the game starts. The SDL device
// feeds the mixer to the sound card; the null device (headless runs, tests) keeps time
// without producing sound and records what was played.

#include <memory>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"

namespace engine {

/// The game-thread side of an output device. All calls come from the game thread.
class AudioDevice {
public:
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    /// Waits for clips still being made by Prepare's worker.
    virtual ~AudioDevice();

    /// A short name for logs ("sdl", "null").
    virtual std::string_view Name() const = 0;

    /// Starts a voice (see Mixer::Play).
    VoiceId Play(std::shared_ptr<const AudioClip> clip, float volume = 1.0f, float pitch = 1.0f);
    /// Cuts one voice, or all of them.
    void Stop(VoiceId voice);
    void StopAll();
    /// Whether the voice still sounds; false for an id of another device.
    bool IsPlaying(VoiceId voice);
    /// Adjusts a playing voice.
    void SetVolume(VoiceId voice, float volume);
    void SetPitch(VoiceId voice, float pitch);
    /// Gain on everything, 0..1, and a mute that keeps voices running.
    void SetMasterVolume(float volume);
    float MasterVolume() const { return m_Mixer.MasterVolume(); }
    void SetMuted(bool muted);
    bool IsMuted() const { return m_Mixer.IsMuted(); }
    /// Voices sounding now.
    int PlayingCount();
    /// Makes the clips' samples on a worker thread, so their first play finds them ready
    /// (a play that comes sooner makes or waits for that one clip). Does nothing on a
    /// device that produces no sound.
    void Prepare(std::vector<std::shared_ptr<const AudioClip>> clips);

protected:
    explicit AudioDevice(int voices = Mixer::kDefaultVoices,
                         Mixer::Output output = Mixer::Output::Sound)
        : m_Mixer(voices, output) {}
    Mixer& GetMixer() { return m_Mixer; }
    /// Brings the voices up to date before a game-side call (the null device's clock).
    virtual void CatchUp() {}
    /// A voice was started with these values, as the caller gave them.
    virtual void OnPlay(const AudioClip& /*clip*/, float /*volume*/, float /*pitch*/) {}

private:
    Mixer m_Mixer;
    std::thread m_Preparer;
};

}  // namespace engine
