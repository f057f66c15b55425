#pragma once
// The device of headless runs and tests: no sound card, no thread. Voices run on the game's
// real clock (Time::UnscaledTime), so a clip "ends" after its length divided by its pitch,
// and every play is recorded with the game time it started at.

#include <cstdint>
#include <deque>
#include <string>

#include "engine/audio/audio_device.h"

namespace engine {

/// One recorded play, with the values the caller asked for.
struct PlayedSound {
    std::string clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    double gameTime = 0.0;  ///< Time::GameTime() when it started
};

class NullAudioDevice final : public AudioDevice {
public:
    /// Most plays kept; older ones are dropped first so long runs stay small.
    static constexpr std::size_t kMaxRecords = 10000;

    explicit NullAudioDevice(int voices = Mixer::kDefaultVoices);

    std::string_view Name() const override { return "null"; }

    /// Plays so far, oldest first (at most kMaxRecords).
    const std::deque<PlayedSound>& Played() const { return m_Played; }
    /// Forgets the recorded plays.
    void ClearPlayed() { m_Played.clear(); }

protected:
    void CatchUp() override;
    void OnPlay(const AudioClip& clip, float volume, float pitch) override;

private:
    std::int64_t m_Frames = 0;  // frames the voices have been advanced by
    std::deque<PlayedSound> m_Played;
};

}  // namespace engine
