#pragma once
// A sound held in memory: mono float samples at the engine's one sample rate. Clips are made
// at start-up (see AudioSynth) and shared by the sources that play them. A synthesised clip
// knows its length at once but makes its samples only when a mixer that produces sound
// first needs them, so a headless run never pays for sound it does not hear.

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace engine {

/// Mono samples in [-1, 1] at kSampleRate, with a name for logs and test records.
class AudioClip {
public:
    /// The sample rate of every clip and of the mixer's output.
    static constexpr int kSampleRate = 44100;
    /// Makes a lazy clip's samples.
    using Maker = std::function<std::vector<float>()>;

    /// Takes the samples; values outside [-1, 1] are clamped and non-finite ones become 0.
    AudioClip(std::string name, std::vector<float> samples);
    /// A clip of `frames` frames whose samples `make` returns on first need (cleaned as above,
    /// and cut or padded with silence to `frames`, so the length never changes).
    AudioClip(std::string name, int frames, Maker make);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    /// The name given at creation ("pop", "chime").
    const std::string& Name() const { return m_Name; }
    /// Number of frames (samples), known without making them.
    int Frames() const { return m_Frames; }
    /// Length in seconds at pitch 1.
    float Length() const { return static_cast<float>(m_Frames) / kSampleRate; }

    /// Makes the samples if they are not made yet. Any thread; a caller that meets another
    /// thread making them waits for it to finish.
    void Prepare() const;
    /// Whether the samples are made; Samples() then returns at once.
    bool Ready() const { return m_Ready.load(std::memory_order_acquire); }
    /// The samples, one per frame, made first if need be (see Prepare).
    std::span<const float> Samples() const;
    /// The samples when they are made, else an empty span: never waits, never makes them, so
    /// the audio thread can call it.
    std::span<const float> ReadySamples() const;

    /// How many lazy clips have made their samples in this process (tests check that a run
    /// without a sound card makes none).
    static std::int64_t MadeCount();

private:
    void Make() const;

    std::string m_Name;
    int m_Frames = 0;
    Maker m_Make;
    mutable std::vector<float> m_Samples;
    mutable std::once_flag m_Once;
    mutable std::atomic<bool> m_Ready{false};
};

}  // namespace engine
