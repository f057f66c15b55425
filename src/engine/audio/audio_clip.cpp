#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : m_Name(std::move(name)), m_Samples(std::move(samples)) {
    // The mixer trusts its input; a stray NaN would otherwise silence every voice it meets.
    for (float& sample : m_Samples) {
        sample = std::isfinite(sample) ? std::clamp(sample, -1.0f, 1.0f) : 0.0f;
    }
}

}  // namespace engine
