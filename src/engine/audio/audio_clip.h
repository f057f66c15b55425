#pragma once
// A sound held in memory: mono float samples at the engine's one sample rate. Clips are made
// at start-up (see AudioSynth) and shared by the sources that play them.

#include <span>
#include <string>
#include <vector>

namespace engine {

/// Mono samples in [-1, 1] at kSampleRate, with a name for logs and test records.
class AudioClip {
public:
    /// The sample rate of every clip and of the mixer's output.
    static constexpr int kSampleRate = 44100;

    /// Takes the samples; values outside [-1, 1] are clamped and non-finite ones become 0.
    AudioClip(std::string name, std::vector<float> samples);

    /// The name given at creation ("pop", "chime").
    const std::string& Name() const { return m_Name; }
    /// The samples, one per frame.
    std::span<const float> Samples() const { return m_Samples; }
    /// Number of frames (samples).
    int Frames() const { return static_cast<int>(m_Samples.size()); }
    /// Length in seconds at pitch 1.
    float Length() const { return static_cast<float>(m_Samples.size()) / kSampleRate; }

private:
    std::string m_Name;
    std::vector<float> m_Samples;
};

}  // namespace engine
