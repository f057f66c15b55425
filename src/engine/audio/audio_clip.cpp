#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

std::atomic<std::int64_t> s_Made{0};

// The mixer trusts its input; a stray NaN would otherwise silence every voice it meets.
void Clean(std::vector<float>& samples) {
    for (float& sample : samples) {
        sample = std::isfinite(sample) ? std::clamp(sample, -1.0f, 1.0f) : 0.0f;
    }
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : m_Name(std::move(name)),
      m_Frames(static_cast<int>(samples.size())),
      m_Samples(std::move(samples)) {
    Clean(m_Samples);
    m_Ready.store(true, std::memory_order_release);
}

AudioClip::AudioClip(std::string name, int frames, Maker make)
    : m_Name(std::move(name)), m_Frames(std::max(frames, 0)), m_Make(std::move(make)) {}

void AudioClip::Make() const {
    std::vector<float> samples = m_Make ? m_Make() : std::vector<float>{};
    // Voices already timed this clip by Frames(): its length must not change under them.
    samples.resize(static_cast<std::size_t>(m_Frames), 0.0f);
    Clean(samples);
    m_Samples = std::move(samples);
    s_Made.fetch_add(1, std::memory_order_relaxed);
    m_Ready.store(true, std::memory_order_release);
}

void AudioClip::Prepare() const {
    if (Ready()) return;
    std::call_once(m_Once, [this] { Make(); });
}

std::span<const float> AudioClip::Samples() const {
    Prepare();
    return m_Samples;
}

std::span<const float> AudioClip::ReadySamples() const {
    if (!Ready()) return {};
    return m_Samples;
}

std::int64_t AudioClip::MadeCount() {
    return s_Made.load(std::memory_order_relaxed);
}

}  // namespace engine
