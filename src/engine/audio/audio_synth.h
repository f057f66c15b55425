#pragma once
// Sounds made from code, so the game ships no audio files. A clip is a sum of tones; each
// tone is one waveform with a pitch sweep and an attack/hold/decay envelope. A made clip
// knows its length at once; its samples are rendered on first need (see AudioClip).
//
// Recipes (all mono, 44.1 kHz, peaks below about 0.8 so overlapping voices keep headroom):
//   pop     sine sweeping 900 -> 320 Hz over 90 ms, 2 ms attack, 80 ms decay: a soft
//           bubble pop, meant to be pitched up per linked ball.
//   chime   C6 major triad (1047, 1319, 1568 Hz) of triangles plus a quiet sine an octave
//           up, 0.7 s, 3 ms attack, long decay: bright and bell-like.
//   whoosh  noise through a low-pass whose cutoff sweeps 250 -> 5000 Hz over 0.45 s, slow
//           150 ms attack, 250 ms decay: air rushing past.
//   crack   noise burst (cutoff 7000 -> 1200 Hz, 0.12 s) over a sine thump 260 -> 90 Hz:
//           a ball breaking.
//   boom    sine 110 -> 38 Hz with low noise (cutoff 900 -> 120 Hz), 0.6 s: a deep blast.
//   pluck   sine C5 rising a little to D5 with a quiet octave above, 0.16 s, 3 ms attack,
//           fast decay: a soft wooden tick, low enough to stay sweet pitched two octaves up.
//   sparkle four quick triangle blips climbing C6 E6 G6 C7, 45 ms apart, each with a faint
//           sine an octave up: a board refresh, bright without the buzz of square waves.
//   fanfare triangle arpeggio C5 E5 G5 then a held C major chord with a high sine: victory.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

enum class Waveform { Sine, Square, Triangle, Noise };

/// One voice of a synthesised clip. For Noise, the frequency is the cutoff of a low-pass
/// filter over white noise, so a sweep makes the noise brighten or darken.
struct Tone {
    Waveform waveform = Waveform::Sine;
    float frequency = 440.0f;   ///< Hz at the start
    float endFrequency = 0.0f;  ///< Hz at the end, reached exponentially; 0 keeps `frequency`
    float duration = 0.2f;      ///< seconds, from `delay`
    float attack = 0.005f;      ///< seconds of linear rise from silence to full level
    float decay = 0.1f;         ///< seconds of fall to silence at the end (quadratic curve)
    float volume = 0.5f;        ///< full level, 0..1
    float delay = 0.0f;         ///< seconds from the clip start to this tone's start
    std::uint32_t seed = 1;     ///< noise generator seed, so clips come out the same each run
};

class AudioSynth {
public:
    /// Longest clip the synthesiser makes; longer tones are cut with a warning.
    static constexpr float kMaxSeconds = 10.0f;

    /// Sums the tones into samples; the clip lasts until the last tone ends. A sum that would
    /// clip is scaled down to a peak of 1. Out-of-range values are corrected with a warning.
    static std::vector<float> Render(std::span<const Tone> tones);
    /// A named clip of the tones, rendered as Render would on first need; bad values warn now.
    static std::shared_ptr<AudioClip> MakeClip(std::string name, std::span<const Tone> tones);
    /// The root tone repeated at each interval (in semitones above the root), sweeps included.
    static std::vector<Tone> Chord(const Tone& root, std::span<const float> semitones);
    /// The frequency `semitones` above (or below, when negative) `frequency`.
    static float Transpose(float frequency, float semitones);

    /// One recipe of those described at the top of this file: its clip's name and tones.
    struct Recipe {
        const char* name;
        std::vector<Tone> (*tones)();
    };
    /// Every recipe, in the order listed at the top of this file.
    static std::span<const Recipe> Recipes();

    /// The recipes' clips.
    static std::shared_ptr<AudioClip> Pop();
    static std::shared_ptr<AudioClip> Chime();
    static std::shared_ptr<AudioClip> Pluck();
    static std::shared_ptr<AudioClip> Whoosh();
    static std::shared_ptr<AudioClip> Crack();
    static std::shared_ptr<AudioClip> Boom();
    static std::shared_ptr<AudioClip> Sparkle();
    static std::shared_ptr<AudioClip> Fanfare();
};

}  // namespace engine
