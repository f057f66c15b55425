#include "engine/audio/audio_null_device.h"

#include <algorithm>
#include <cmath>

#include "engine/base/time.h"

namespace engine {
namespace {

std::int64_t NowInFrames() {
    return std::llround(Time::UnscaledTime() * AudioClip::kSampleRate);
}

}  // namespace

// Its mixer only keeps time, so no clip played here ever has its samples made.
NullAudioDevice::NullAudioDevice(int voices)
    : AudioDevice(voices, Mixer::Output::TimeOnly), m_Frames(NowInFrames()) {}

void NullAudioDevice::CatchUp() {
    const std::int64_t now = NowInFrames();
    // The clock goes back when a test resets it; voices then simply wait for it.
    if (now <= m_Frames) {
        m_Frames = now;
        return;
    }
    std::int64_t pending = now - m_Frames;
    while (pending > 0) {
        const std::int64_t chunk = std::min<std::int64_t>(pending, 1 << 30);
        GetMixer().Mix(nullptr, static_cast<int>(chunk), 1);
        pending -= chunk;
    }
    m_Frames = now;
}

void NullAudioDevice::OnPlay(const AudioClip& clip, float volume, float pitch) {
    if (m_Played.size() == kMaxRecords) m_Played.pop_front();
    m_Played.push_back({clip.Name(), volume, pitch, Time::GameTime()});
}

}  // namespace engine
