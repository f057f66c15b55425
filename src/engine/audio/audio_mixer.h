#pragma once
// Mixes up to N voices of mono clips into the output buffer of an audio device.
//
// Two threads use a mixer. The game thread starts, stops and adjusts voices; the audio
// thread calls Mix from the device callback. They share only a small table of requests under
// a mutex that the audio thread merely tries to take: when the game thread holds it, that
// buffer is mixed from the previous requests and the change is heard one buffer later, so
// the callback never blocks. Voices report their end through atomics. A clip replaced on the
// game side is kept alive until the audio thread has mixed past the change, so the callback
// never reads a freed clip, and it never allocates. A mixer that produces sound makes a
// clip's samples on the game thread when it is played (unless made already), so the
// callback never makes them; it only reads samples that are ready.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

/// One voice started by Play. A stale id (the voice ended, or its slot was reused) is
/// detected, never confused with the voice now in its slot.
struct VoiceId {
    std::uint32_t owner = 0;   ///< the mixer that made it; 0 = none
    std::uint32_t serial = 0;  ///< the play on that mixer
    int slot = -1;

    bool Valid() const { return owner != 0; }
    friend bool operator==(VoiceId, VoiceId) = default;
};

class Mixer {
public:
    static constexpr int kDefaultVoices = 16;
    /// Pitch range; values outside it are clamped (a pitch of 0 would never end).
    static constexpr float kMinPitch = 1.0f / 16.0f;
    static constexpr float kMaxPitch = 16.0f;

    /// What Mix is asked for: sound, or only the passing of time (a null output, whose
    /// mixer then never makes a clip's samples).
    enum class Output { Sound, TimeOnly };

    /// A mixer with `voices` voices (at least 1).
    explicit Mixer(int voices = kDefaultVoices, Output output = Output::Sound);
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Game thread.

    /// Starts the clip from its beginning at `volume` (0..1) and `pitch` (1 = as recorded,
    /// 2 = an octave up and twice as fast). When every voice is busy the oldest is cut.
    /// Returns an invalid id (with a warning) for a missing clip; an empty clip plays nothing.
    /// With Output::Sound the clip's samples are made here if they are not yet.
    VoiceId Play(std::shared_ptr<const AudioClip> clip, float volume = 1.0f, float pitch = 1.0f);
    /// Cuts the voice; nothing happens for a voice that already ended.
    void Stop(VoiceId voice);
    /// Cuts every voice.
    void StopAll();
    /// Whether the voice is still sounding (a voice the audio thread has not reached yet is).
    bool IsPlaying(VoiceId voice) const;
    /// Changes a playing voice's volume or pitch from the next buffer on.
    void SetVolume(VoiceId voice, float volume);
    void SetPitch(VoiceId voice, float pitch);

    /// Gain on the whole mix, 0..1.
    void SetMasterVolume(float volume);
    float MasterVolume() const { return m_Master; }
    /// Silences the output; voices keep running, so unmuting resumes them in place.
    void SetMuted(bool muted);
    bool IsMuted() const { return m_Muted; }

    int VoiceCount() const { return static_cast<int>(m_Game.size()); }
    Output GetOutput() const { return m_Output; }
    /// Voices sounding now.
    int PlayingCount() const;

    // Audio thread.

    /// Writes `frames` frames of `channels` interleaved floats (the mono mix on every channel),
    /// clamped to [-1, 1]. A null `out` advances the voices without producing sound, and so
    /// does a voice whose clip has no samples made yet (a TimeOnly mixer asked for sound).
    void Mix(float* out, int frames, int channels);

private:
    struct GameVoice {
        std::shared_ptr<const AudioClip> clip;
        std::uint32_t serial = 0;
        std::uint64_t order = 0;  // start order, for cutting the oldest
        float volume = 1.0f;
        float pitch = 1.0f;
        bool stopped = true;
    };
    struct Request {
        const AudioClip* clip = nullptr;
        std::uint32_t serial = 0;
        float volume = 1.0f;
        float pitch = 1.0f;
        bool stopped = true;
    };
    struct AudioVoice {
        const AudioClip* clip = nullptr;
        std::uint32_t serial = 0;
        double position = 0.0;
        float volume = 1.0f;
        float pitch = 1.0f;
        bool active = false;
    };

    bool SlotPlaying(int slot) const;
    GameVoice* Find(VoiceId voice);
    void Publish(int slot);
    void PublishMaster();
    void ReleaseRetired();
    void TakeRequests();

    // Game thread only.
    std::uint32_t m_Owner;
    Output m_Output;
    std::vector<GameVoice> m_Game;
    std::vector<std::pair<std::uint64_t, std::shared_ptr<const AudioClip>>> m_Retired;
    std::uint32_t m_NextSerial = 1;
    std::uint64_t m_NextOrder = 1;
    float m_Master = 1.0f;
    bool m_Muted = false;

    // Shared, under m_Lock.
    std::mutex m_Lock;
    std::vector<Request> m_Requests;
    std::uint64_t m_RequestRevision = 0;
    float m_RequestMaster = 1.0f;
    bool m_RequestMuted = false;

    // Audio thread only.
    std::vector<AudioVoice> m_Audio;
    std::uint64_t m_AudioRevision = 0;
    float m_AudioMaster = 1.0f;
    bool m_AudioMuted = false;

    // Written by the audio thread, read by the game thread.
    std::unique_ptr<std::atomic<std::uint32_t>[]> m_Finished;  // serial that ended, per slot
    std::atomic<std::uint64_t> m_MixedRevision{0};             // requests up to here are mixed past
};

}  // namespace engine
