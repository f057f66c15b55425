/*
 * Turns lists of tones into mono samples and holds the recipes of the built-in sounds. Each tone
 * is first brought into range, then rendered as a raw wave, scaled to peak 1, shaped by its volume
 * and envelope and added to the shared output at its delay. MakeClip does only the checking and
 * the frame count at once and hands the clip a function that renders later. The rendering code
 * relies on checked tones, so both public ways in, Render and MakeClip, check first.
 */
#include "engine/audio/audio_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/base/log.h"

namespace engine {
namespace {

constexpr float kRate = static_cast<float>(AudioClip::kSampleRate);
constexpr float kNyquist = kRate / 2.0f;

bool InRange(float value, float low, float high) {
    return std::isfinite(value) && value >= low && value <= high;
}

// Brings a tone into range, saying what was wrong, so a typo in a recipe is heard as a
// plain tone and read in the log rather than crashing or allocating gigabytes.
Tone Checked(Tone tone) {
    // Both limits are allowed values; NaN and infinity count as outside and get the fallback. The
    // calls below must keep their order, since later limits and fallbacks use fields that are
    // already corrected.
    auto fix = [](float& value, float low, float high, float fallback, const char* what) {
        if (InRange(value, low, high)) return;
        Log::Warning("AudioSynth: tone " + std::string(what) + " " + std::to_string(value) +
                     " is outside [" + std::to_string(low) + ", " + std::to_string(high) +
                     "]; using " + std::to_string(fallback));
        value = fallback;
    };
    fix(tone.frequency, 1.0f, kNyquist, 440.0f, "frequency");
    // Zero means no glide and is left alone. Any other bad value becomes the start frequency,
    // which also gives a steady tone.
    if (tone.endFrequency != 0.0f)
        fix(tone.endFrequency, 1.0f, kNyquist, tone.frequency, "end frequency");
    fix(tone.delay, 0.0f, AudioSynth::kMaxSeconds, 0.0f, "delay");
    // The delay uses up part of the longest allowed length, so a late tone can't push the end of
    // the sound past kMaxSeconds.
    const float room = AudioSynth::kMaxSeconds - tone.delay;
    fix(tone.duration, 0.0f, room, std::min(0.2f, room), "duration");
    fix(tone.attack, 0.0f, tone.duration, 0.0f, "attack");
    fix(tone.decay, 0.0f, tone.duration, 0.0f, "decay");
    fix(tone.volume, 0.0f, 1.0f, 0.5f, "volume");
    return tone;
}

// Attack rises linearly, then the tone holds full level, then it falls to silence along
// a quadratic curve, which sounds like a natural fade rather than a ramp.
float Envelope(const Tone& tone, float t) {
    float level = 1.0f;
    if (tone.attack > 0.0f && t < tone.attack) level = t / tone.attack;
    // With a duration of 0.09 and a decay of 0.08 the fall starts at 0.01 s. At t = 0.05 half of
    // it is left, so the level is 0.5 × 0.5 = 0.25.
    const float fallStart = std::max(tone.duration - tone.decay, 0.0f);
    if (tone.decay > 0.0f && t > fallStart) {
        const float rest = std::clamp(1.0f - (t - fallStart) / tone.decay, 0.0f, 1.0f);
        // Attack and decay may overlap, as each can be as long as the tone; the lower of the two
        // levels then wins, so the curve has no jump.
        level = std::min(level, rest * rest);
    }
    return level;
}

void RenderTone(const Tone& tone, std::vector<float>& out) {
    const int start = static_cast<int>(std::lround(tone.delay * kRate));
    const int frames = static_cast<int>(std::lround(tone.duration * kRate));
    if (frames <= 0) return;
    const float endFrequency = tone.endFrequency > 0.0f ? tone.endFrequency : tone.frequency;
    // The glide multiplies by equal factors in equal times, so it moves evenly in pitch. From 900
    // to 320 Hz the halfway point is 900 × √(320/900), about 537 Hz, not the mean of 610. Without
    // an end frequency the ratio is 1 and the pitch stays put.
    const float ratio = endFrequency / tone.frequency;

    // The raw wave first, at peak 1, so a filtered noise at a low cutoff is as loud as a
    // sine of the same volume.
    std::vector<float> wave(static_cast<std::size_t>(frames));
    double phase = 0.0;
    // The xorshift steps below would give zero forever from a zero state, so seed 0 becomes 1. The
    // same seed repeats the same noise.
    std::uint32_t noise = tone.seed != 0 ? tone.seed : 1;
    float filtered = 0.0f;
    for (int i = 0; i < frames; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(frames);
        const float frequency = tone.frequency * std::pow(ratio, u);
        const float p = static_cast<float>(phase);
        float value = 0.0f;
        switch (tone.waveform) {
            case Waveform::Sine:
                value = std::sin(2.0f * std::numbers::pi_v<float> * p);
                break;
            case Waveform::Square:
                value = p < 0.5f ? 1.0f : -1.0f;
                break;
            case Waveform::Triangle:
                // Falls from 1 at phase 0 through 0 at a quarter to -1 at half, then climbs back.
                value = 4.0f * std::abs(p - 0.5f) - 1.0f;
                break;
            case Waveform::Noise: {
                noise ^= noise << 13;
                noise ^= noise >> 17;
                noise ^= noise << 5;
                // Dividing the 32-bit state by 2^31 gives 0 to 2, and taking 1 away centres it on
                // zero.
                const float white = static_cast<float>(noise) / 2147483648.0f - 1.0f;
                // One-pole low-pass with the tone's frequency as its cutoff. A low cutoff makes
                // the step a small, so the output follows the white noise slowly; at kNyquist a is
                // 1 - exp(-π), about 0.96, and nearly all of it passes.
                const float a =
                    1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * frequency / kRate);
                filtered += a * (white - filtered);
                value = filtered;
                break;
            }
        }
        wave[static_cast<std::size_t>(i)] = value;
        // Phase counts cycles and is summed frame by frame, so a changing frequency bends the wave
        // without a click. Dropping whole cycles keeps it within the single period the waveforms
        // above expect.
        phase += frequency / kRate;
        phase -= std::floor(phase);
    }
    float peak = 0.0f;
    for (float v : wave) peak = std::max(peak, std::abs(v));
    // An all-zero wave, such as a sine of one frame, stays silent instead of dividing by zero.
    const float normal = peak > 0.0f ? 1.0f / peak : 0.0f;

    // The output only grows, so a short tone never cuts a longer one before it, and the gap ahead
    // of a delayed tone is filled with silence.
    const std::size_t end = static_cast<std::size_t>(start + frames);
    if (out.size() < end) out.resize(end, 0.0f);
    for (int i = 0; i < frames; ++i) {
        // Time runs from the tone's own start; the delay only moves where the samples land.
        const float t = static_cast<float>(i) / kRate;
        out[static_cast<std::size_t>(start + i)] +=
            wave[static_cast<std::size_t>(i)] * normal * tone.volume * Envelope(tone, t);
    }
}

// Tones already checked: the sum, scaled down to a peak of 1 when it would clip.
std::vector<float> RenderChecked(std::span<const Tone> tones) {
    std::vector<float> out;
    for (const Tone& tone : tones) RenderTone(tone, out);
    float peak = 0.0f;
    for (float v : out) peak = std::max(peak, std::abs(v));
    if (peak > 1.0f) {
        // One divisor for all samples keeps the balance between the tones. A sum that peaks below
        // 1 isn't raised, so quiet recipes stay quiet.
        for (float& v : out) v /= peak;
    }
    return out;
}

// The frames RenderChecked returns, worked out from the tones alone (as RenderTone places them).
int FramesOf(std::span<const Tone> tones) {
    int end = 0;
    for (const Tone& tone : tones) {
        const int frames = static_cast<int>(std::lround(tone.duration * kRate));
        // RenderTone returns before growing the output for such a tone, so its delay must not
        // count here either. Start and length are rounded separately for the same reason: rounding
        // their sum could differ by a frame.
        if (frames <= 0) continue;
        end = std::max(end, static_cast<int>(std::lround(tone.delay * kRate)) + frames);
    }
    return end;
}

constexpr float kC5 = 523.25f;
constexpr float kC6 = 1046.5f;

}  // namespace

std::vector<float> AudioSynth::Render(std::span<const Tone> tones) {
    std::vector<Tone> checked(tones.begin(), tones.end());
    for (Tone& tone : checked) tone = Checked(tone);
    return RenderChecked(checked);
}

std::shared_ptr<AudioClip> AudioSynth::MakeClip(std::string name, std::span<const Tone> tones) {
    // Checked now, so a bad recipe warns when it is made, not when it is first heard.
    std::vector<Tone> checked(tones.begin(), tones.end());
    for (Tone& tone : checked) tone = Checked(tone);
    // Counted in its own statement because the next one moves the tones into the function, and the
    // order in which arguments are evaluated isn't fixed. That function owns its tones, so the
    // caller's span may be a temporary.
    const int frames = FramesOf(checked);
    return std::make_shared<AudioClip>(
        std::move(name), frames, [checked = std::move(checked)] { return RenderChecked(checked); });
}

std::vector<Tone> AudioSynth::Chord(const Tone& root, std::span<const float> semitones) {
    std::vector<Tone> tones;
    tones.reserve(semitones.size());
    for (float step : semitones) {
        Tone tone = root;
        tone.frequency = Transpose(root.frequency, step);
        // Both ends move by the same step, so each note keeps the root's glide; zero stays zero
        // and means no glide. The results aren't range-checked until the tones are rendered or
        // made into a clip.
        if (root.endFrequency > 0.0f) tone.endFrequency = Transpose(root.endFrequency, step);
        tones.push_back(tone);
    }
    return tones;
}

float AudioSynth::Transpose(float frequency, float semitones) {
    // Twelve semitones double the frequency and negative steps lower it. Two above 523.25 Hz gives
    // about 587.3 Hz.
    return frequency * std::pow(2.0f, semitones / 12.0f);
}

namespace {

std::vector<Tone> PopTones() {
    return {{.waveform = Waveform::Sine,
             .frequency = 900.0f,
             .endFrequency = 320.0f,
             .duration = 0.09f,
             .attack = 0.002f,
             .decay = 0.08f,
             .volume = 0.7f}};
}

std::vector<Tone> ChimeTones() {
    const Tone root{.waveform = Waveform::Triangle,
                    .frequency = kC6,
                    .duration = 0.7f,
                    .attack = 0.003f,
                    .decay = 0.65f,
                    .volume = 0.22f};
    // A major triad. The three notes at 0.22 and the sine at 0.1 add up to at most 0.76, so
    // RenderChecked never has to scale this sound down.
    const float triad[] = {0.0f, 4.0f, 7.0f};
    std::vector<Tone> tones = AudioSynth::Chord(root, triad);
    tones.push_back({.waveform = Waveform::Sine,
                     .frequency = 2.0f * kC6,
                     .duration = 0.5f,
                     .attack = 0.003f,
                     .decay = 0.45f,
                     .volume = 0.1f});
    return tones;
}

// The overtone starts an octave up and lasts half as long, so it covers the same two-semitone rise
// twice as fast.
std::vector<Tone> PluckTones() {
    const float d5 = AudioSynth::Transpose(kC5, 2.0f);
    return {{.waveform = Waveform::Sine,
             .frequency = kC5,
             .endFrequency = d5,
             .duration = 0.16f,
             .attack = 0.003f,
             .decay = 0.15f,
             .volume = 0.6f},
            {.waveform = Waveform::Sine,
             .frequency = 2.0f * kC5,
             .endFrequency = 2.0f * d5,
             .duration = 0.08f,
             .attack = 0.003f,
             .decay = 0.075f,
             .volume = 0.15f}};
}

// For noise the frequencies are filter cutoffs, so the sound brightens as it goes. It swells until
// 0.15 s, holds for 0.05 s and fades from 0.2 s.
std::vector<Tone> WhooshTones() {
    return {{.waveform = Waveform::Noise,
             .frequency = 250.0f,
             .endFrequency = 5000.0f,
             .duration = 0.45f,
             .attack = 0.15f,
             .decay = 0.25f,
             .volume = 1.0f,
             .seed = 7}};
}

// The sine outlasts the noise by 0.02 s and so sets the clip's length of 0.14 s.
std::vector<Tone> CrackTones() {
    return {{.waveform = Waveform::Noise,
             .frequency = 7000.0f,
             .endFrequency = 1200.0f,
             .duration = 0.12f,
             .attack = 0.001f,
             .decay = 0.1f,
             .volume = 0.4f,
             .seed = 3},
            {.waveform = Waveform::Sine,
             .frequency = 260.0f,
             .endFrequency = 90.0f,
             .duration = 0.14f,
             .attack = 0.002f,
             .decay = 0.12f,
             .volume = 0.35f}};
}

// The volumes sum to 0.8, which leaves the mix unscaled; raising them past 1 together could make
// RenderChecked turn both layers down.
std::vector<Tone> BoomTones() {
    return {{.waveform = Waveform::Sine,
             .frequency = 110.0f,
             .endFrequency = 38.0f,
             .duration = 0.6f,
             .attack = 0.004f,
             .decay = 0.55f,
             .volume = 0.55f},
            {.waveform = Waveform::Noise,
             .frequency = 900.0f,
             .endFrequency = 120.0f,
             .duration = 0.5f,
             .attack = 0.002f,
             .decay = 0.45f,
             .volume = 0.25f,
             .seed = 11}};
}

std::vector<Tone> SparkleTones() {
    std::vector<Tone> tones;
    const float steps[] = {0.0f, 4.0f, 7.0f, 12.0f};
    for (int i = 0; i < 4; ++i) {
        const float frequency = AudioSynth::Transpose(kC6, steps[i]);
        // Notes start 0.045 s apart but last 0.11 s, so neighbours overlap. The last starts at
        // 0.135 s and ends the sound at 0.245 s.
        const float delay = 0.045f * static_cast<float>(i);
        tones.push_back({.waveform = Waveform::Triangle,
                         .frequency = frequency,
                         .duration = 0.11f,
                         .attack = 0.002f,
                         .decay = 0.1f,
                         .volume = 0.3f,
                         .delay = delay});
        tones.push_back({.waveform = Waveform::Sine,
                         .frequency = 2.0f * frequency,
                         .duration = 0.08f,
                         .attack = 0.002f,
                         .decay = 0.075f,
                         .volume = 0.06f,
                         .delay = delay});
    }
    return tones;
}

std::vector<Tone> FanfareTones() {
    std::vector<Tone> tones;
    const float arpeggio[] = {0.0f, 4.0f, 7.0f};
    for (int i = 0; i < 3; ++i) {
        tones.push_back({.waveform = Waveform::Triangle,
                         .frequency = AudioSynth::Transpose(kC5, arpeggio[i]),
                         .duration = 0.16f,
                         .attack = 0.004f,
                         .decay = 0.1f,
                         .volume = 0.3f,
                         .delay = 0.13f * static_cast<float>(i)});
    }
    // The chord enters at 0.39 s, the next 0.13 s beat after the three notes, while the last of
    // them, begun at 0.26 s, still rings until 0.42 s. It sets the total length of 1.29 s.
    const Tone held{.waveform = Waveform::Triangle,
                    .frequency = kC5,
                    .duration = 0.9f,
                    .attack = 0.01f,
                    .decay = 0.6f,
                    .volume = 0.14f,
                    .delay = 0.39f};
    const float chord[] = {0.0f, 4.0f, 7.0f, 12.0f};
    for (const Tone& tone : AudioSynth::Chord(held, chord)) tones.push_back(tone);
    tones.push_back({.waveform = Waveform::Sine,
                     .frequency = 2.0f * kC6,
                     .duration = 0.7f,
                     .attack = 0.01f,
                     .decay = 0.6f,
                     .volume = 0.08f,
                     .delay = 0.39f});
    return tones;
}

}  // namespace

std::span<const AudioSynth::Recipe> AudioSynth::Recipes() {
    // Static, so the returned span stays valid after the call. Entries hold functions, and no
    // tones are built until one is called. The methods below repeat these names, so a renamed or
    // added sound must be changed in both places.
    static const Recipe recipes[] = {
        {"pop", PopTones},         {"chime", ChimeTones},     {"whoosh", WhooshTones},
        {"crack", CrackTones},     {"boom", BoomTones},       {"pluck", PluckTones},
        {"sparkle", SparkleTones}, {"fanfare", FanfareTones},
    };
    return recipes;
}

// Each call of this or the methods below builds a separate clip.
std::shared_ptr<AudioClip> AudioSynth::Pop() {
    return MakeClip("pop", PopTones());
}

std::shared_ptr<AudioClip> AudioSynth::Chime() {
    return MakeClip("chime", ChimeTones());
}

std::shared_ptr<AudioClip> AudioSynth::Pluck() {
    return MakeClip("pluck", PluckTones());
}

std::shared_ptr<AudioClip> AudioSynth::Whoosh() {
    return MakeClip("whoosh", WhooshTones());
}

std::shared_ptr<AudioClip> AudioSynth::Crack() {
    return MakeClip("crack", CrackTones());
}

std::shared_ptr<AudioClip> AudioSynth::Boom() {
    return MakeClip("boom", BoomTones());
}

std::shared_ptr<AudioClip> AudioSynth::Sparkle() {
    return MakeClip("sparkle", SparkleTones());
}

std::shared_ptr<AudioClip> AudioSynth::Fanfare() {
    return MakeClip("fanfare", FanfareTones());
}

}  // namespace engine
