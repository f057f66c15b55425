#pragma once
// A component that plays sounds through the device in use (Audio::Device()).

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/scene/component.h"

namespace engine {

/// Plays its clip (one voice at a time: Play cuts what Play started before) and any number of
/// overlapping one-shots. Disabling it stops everything it plays.
class AudioSource : public Component {
public:
    /// The clip Play plays.
    std::shared_ptr<const AudioClip> clip;
    /// 0..1, applied to Play's voice and to one-shots (times their own scale).
    float volume = 1.0f;
    /// 1 = as recorded, 2 = an octave up and twice as fast. Changes reach a playing voice.
    float pitch = 1.0f;

    /// Plays `clip` from the start, cutting the voice of the previous Play.
    void Play();
    /// Plays `oneShot` once over whatever this source plays, at volume × `volumeScale`.
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.0f);
    /// Cuts every voice of this source.
    void Stop();
    /// Whether any voice of this source (Play's or a one-shot) still sounds.
    bool IsPlaying() const;

    /// Passes volume and pitch changes on and keeps frames coming while a voice sounds.
    void Update(float deltaTime) override;
    void OnDisable() override;

private:
    bool CanPlay(const char* what) const;

    VoiceId m_Voice;
    float m_AppliedVolume = 1.0f;
    float m_AppliedPitch = 1.0f;
    std::vector<VoiceId> m_OneShots;
};

}  // namespace engine
