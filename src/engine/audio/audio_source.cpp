/*
 * Starts, adjusts and cuts the voices of one source on the device that Audio::Device() returns.
 * Play's voice is held in m_Voice and one-shots in a list of ids, because only Play replaces what
 * it started before. Update forgets ids whose voice has ended and asks for further frames while
 * one still sounds. Disabling goes through Stop, which clears both.
 */
#include "engine/audio/audio_source.h"

#include <string>

#include "engine/audio/audio.h"
#include "engine/base/activity.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"

namespace engine {

bool AudioSource::CanPlay(const char* what) const {
    if (IsActiveAndEnabled()) return true;
    Log::Warning(std::string("AudioSource on '") + GetNode().Name() + "': " + what +
                 " ignored, the source is disabled or its node inactive");
    return false;
}

void AudioSource::Play() {
    if (!CanPlay("Play")) return;
    AudioDevice& device = Audio::Device();
    // Cut before the clip is checked, so Play with no clip still silences the previous sound.
    device.Stop(m_Voice);
    m_Voice = {};
    if (!clip) {
        Log::Warning("AudioSource on '" + GetNode().Name() + "': Play without a clip");
        return;
    }
    m_Voice = device.Play(clip, volume, pitch);
    m_AppliedVolume = volume;
    m_AppliedPitch = pitch;
    Activity::KeepAwake();
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    if (!CanPlay("PlayOneShot")) return;
    if (!oneShot) {
        Log::Warning("AudioSource on '" + GetNode().Name() + "': PlayOneShot without a clip");
        return;
    }
    AudioDevice& device = Audio::Device();
    // Ended ids are dropped here too, so many one-shots between two updates don't pile up.
    std::erase_if(m_OneShots, [&device](VoiceId voice) { return !device.IsPlaying(voice); });
    // Volume and pitch are fixed at this moment: Update passes later changes to m_Voice alone.
    const VoiceId voice = device.Play(std::move(oneShot), volume * volumeScale, pitch);
    if (voice.Valid()) m_OneShots.push_back(voice);
    Activity::KeepAwake();
}

void AudioSource::Stop() {
    AudioDevice& device = Audio::Device();
    device.Stop(m_Voice);
    m_Voice = {};
    for (VoiceId voice : m_OneShots) device.Stop(voice);
    m_OneShots.clear();
}

bool AudioSource::IsPlaying() const {
    AudioDevice& device = Audio::Device();
    if (device.IsPlaying(m_Voice)) return true;
    for (VoiceId voice : m_OneShots) {
        if (device.IsPlaying(voice)) return true;
    }
    return false;
}

void AudioSource::Update(float /*deltaTime*/) {
    AudioDevice& device = Audio::Device();
    std::erase_if(m_OneShots, [&device](VoiceId voice) { return !device.IsPlaying(voice); });
    if (device.IsPlaying(m_Voice)) {
        if (volume != m_AppliedVolume) device.SetVolume(m_Voice, volume);
        if (pitch != m_AppliedPitch) device.SetPitch(m_Voice, pitch);
        m_AppliedVolume = volume;
        m_AppliedPitch = pitch;
    } else {
        m_Voice = {};
    }
    if (m_Voice.Valid() || !m_OneShots.empty()) Activity::KeepAwake();
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace engine
