/*
 * Checks the synthesizer by measuring what it renders: peaks give the level and envelope, and
 * upward zero crossings give the frequency. Tones are rendered directly to samples, or wrapped in
 * a clip that renders them when its samples are first needed. Both paths must agree to the bit,
 * and the clip must know its length beforehand. Bad tones are corrected with a logged warning, so
 * some tests switch off the static stderr output and restore it afterwards.
 */
#include "engine/audio/audio_synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/log.h"

namespace engine {
namespace {

float Peak(std::span<const float> samples, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    float peak = 0.0f;
    // The default end is cut down to the sample count, and an empty range gives a peak of 0.
    for (std::size_t i = from; i < std::min(to, samples.size()); ++i) {
        peak = std::max(peak, std::abs(samples[i]));
    }
    return peak;
}

// Upward zero crossings in [from, to): a tone's frequency times the span's seconds.
int Crossings(std::span<const float> samples, std::size_t from, std::size_t to) {
    int count = 0;
    // Starts one past the beginning because each sample is compared with the one before it, which
    // must lie inside the span.
    for (std::size_t i = from + 1; i < to; ++i)
        count += samples[i - 1] < 0.0f && samples[i] >= 0.0f;
    return count;
}

TEST(AudioSynth, ToneHasItsLengthFrequencyAndLevel) {
    const Tone tone{.waveform = Waveform::Sine,
                    .frequency = 441.0f,
                    .duration = 0.5f,
                    .attack = 0.0f,
                    .decay = 0.0f,
                    .volume = 0.5f,
                    .delay = 0.25f};
    const std::vector<float> samples = AudioSynth::Render(std::span(&tone, 1));
    // The delay counts towards the length: 0.25 s and 0.5 s make 0.75 s, of which the first 11025
    // frames are the delay.
    ASSERT_EQ(samples.size(), std::size_t(0.75 * AudioClip::kSampleRate));
    EXPECT_EQ(Peak(samples, 0, 11025), 0.0f) << "silent during the delay";
    EXPECT_NEAR(Peak(samples, 11025), 0.5f, 1e-3f);
    // 441 Hz is one period per 100 frames: a quarter period in, the sine is at its top.
    EXPECT_NEAR(samples[11025 + 25], 0.5f, 1e-3f);
    // 441 Hz for 0.5 s is 220.5 periods, so the count may be one off.
    EXPECT_NEAR(Crossings(samples, 11025, samples.size()), 220, 1);
}

TEST(AudioSynth, EnvelopeRisesHoldsAndFallsToSilence) {
    // A full-level square wave has a magnitude of 1 throughout, so the absolute value of a sample
    // is the envelope itself.
    const Tone tone{.waveform = Waveform::Square,
                    .frequency = 100.0f,
                    .duration = 1.0f,
                    .attack = 0.1f,
                    .decay = 0.5f,
                    .volume = 1.0f};
    const std::vector<float> s = AudioSynth::Render(std::span(&tone, 1));
    EXPECT_NEAR(std::abs(s[2205]), 0.5f, 1e-3f) << "half-way up the attack";
    // The attack takes 0.1 s, or 4410 frames, and the decay the last 0.5 s, so the level is held
    // from frame 4410 to frame 22050.
    EXPECT_NEAR(Peak(s, 4410, 22050), 1.0f, 1e-6f) << "held at full level";
    EXPECT_NEAR(std::abs(s[22050 + 11025]), 0.25f, 1e-3f) << "half-way down: (1 - 0.5)^2";
    EXPECT_LT(Peak(s, s.size() - 50), 1e-3f) << "ends in silence";
}

TEST(AudioSynth, SweepMovesThePitchAndChordsStayUnclipped) {
    const Tone sweep{.waveform = Waveform::Triangle,
                     .frequency = 200.0f,
                     .endFrequency = 800.0f,
                     .duration = 1.0f,
                     .attack = 0.0f,
                     .decay = 0.0f};
    const std::vector<float> s = AudioSynth::Render(std::span(&sweep, 1));
    // Each window is 0.1 s long: about 20 crossings at 200 Hz and 80 at 800 Hz. The pitch is
    // already moving within the windows, so the test asks for a factor of three, not the full
    // four.
    EXPECT_LT(Crossings(s, 0, 4410), Crossings(s, s.size() - 4410, s.size()) / 3);

    const Tone root{.frequency = 440.0f, .duration = 0.3f, .volume = 1.0f};
    // Offsets in semitones: seven above 440 Hz is 440 * 2^(7/12), about 659.26 Hz.
    const float triad[] = {0.0f, 4.0f, 7.0f};
    const std::vector<Tone> chord = AudioSynth::Chord(root, triad);
    ASSERT_EQ(chord.size(), 3u);
    EXPECT_NEAR(chord[2].frequency, 659.26f, 0.01f);
    const std::vector<float> mixed = AudioSynth::Render(chord);
    EXPECT_NEAR(Peak(mixed), 1.0f, 1e-6f) << "three full-level tones scaled to a peak of 1";
}

TEST(AudioSynth, BadTonesAreCorrectedWithAWarning) {
    std::vector<std::string> warnings;
    Log::SetStderrEnabled(false);
    // The listener writes to a local vector by reference, so it must be removed before the test
    // returns.
    const int listener =
        Log::AddListener([&](LogType, std::string_view m) { warnings.emplace_back(m); });
    // One fault in each tone, so the two warnings can be matched to the tones in order.
    const Tone tones[] = {{.frequency = -5.0f, .duration = 0.1f},
                          {.frequency = 440.0f, .duration = 1e9f}};
    const std::vector<float> s = AudioSynth::Render(tones);
    Log::RemoveListener(listener);
    Log::SetStderrEnabled(true);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("frequency"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("duration"), std::string::npos) << warnings[1];
    // The second tone asks for a billion seconds; the cap keeps the buffer to a size that can be
    // allocated.
    EXPECT_LE(s.size(), std::size_t(AudioSynth::kMaxSeconds * AudioClip::kSampleRate));
    EXPECT_GT(Peak(s), 0.0f);
}

TEST(AudioSynth, RecipesAreAudibleBoundedAndTheSameEveryRun) {
    const std::pair<const char*, std::function<std::shared_ptr<AudioClip>()>> recipes[] = {
        {"pop", AudioSynth::Pop},         {"chime", AudioSynth::Chime},
        {"whoosh", AudioSynth::Whoosh},   {"crack", AudioSynth::Crack},
        {"boom", AudioSynth::Boom},       {"sparkle", AudioSynth::Sparkle},
        {"fanfare", AudioSynth::Fanfare}, {"pluck", AudioSynth::Pluck},
    };
    for (const auto& [name, make] : recipes) {
        const std::shared_ptr<AudioClip> clip = make();
        EXPECT_EQ(clip->Name(), name);
        EXPECT_GT(clip->Length(), 0.05f) << name;
        EXPECT_LT(clip->Length(), 2.0f) << name;
        EXPECT_GT(Peak(clip->Samples()), 0.1f) << name;
        EXPECT_LE(Peak(clip->Samples()), 1.0f) << name;
        // Taking 20 off needs at least that many frames; a clip longer than 0.05 s has over 2200.
        EXPECT_LT(Peak(clip->Samples(), clip->Samples().size() - 20), 0.02f)
            << name << " ends quietly";
        // A second clip renders afresh, so any noise in a recipe has to come out the same each
        // time. The four-iterator comparison also fails on differing lengths.
        const std::shared_ptr<AudioClip> again = make();
        EXPECT_TRUE(std::equal(clip->Samples().begin(), clip->Samples().end(),
                               again->Samples().begin(), again->Samples().end()))
            << name;
    }
}

// A made clip knows its length before it renders, and renders what Render gives, to the bit.
TEST(AudioSynth, MadeClipsKnowTheirLengthAndRenderAsRenderDoes) {
    // The tone with bad values below would otherwise print its warnings.
    Log::SetStderrEnabled(false);
    std::vector<std::pair<std::string, std::vector<Tone>>> cases;
    for (const AudioSynth::Recipe& recipe : AudioSynth::Recipes())
        cases.emplace_back(recipe.name, recipe.tones());
    // The last tone to end is not the last listed; one has no length; one is corrected.
    cases.push_back({"late first", {{.duration = 0.1f, .delay = 0.3f}, {.duration = 0.2f}}});
    // A tone without length must neither break the rendering nor add to it; the other one ends at
    // 0.06 s.
    cases.push_back({"silent tone", {{.duration = 0.0f}, {.duration = 0.05f, .delay = 0.01f}}});
    cases.push_back({"bad tone", {{.frequency = -5.0f, .duration = 99.0f, .delay = -1.0f}}});
    cases.push_back({"nothing", {}});
    for (const auto& [name, tones] : cases) {
        const std::int64_t made = AudioClip::MadeCount();
        const std::shared_ptr<AudioClip> clip = AudioSynth::MakeClip(name, tones);
        // Read before anything is rendered, so it is the promised length that gets compared.
        const int frames = clip->Frames();
        EXPECT_FALSE(clip->Ready()) << name;
        EXPECT_EQ(AudioClip::MadeCount(), made) << name << ": nothing rendered yet";
        const std::vector<float> eager = AudioSynth::Render(tones);
        ASSERT_EQ(std::size_t(frames), eager.size()) << name;
        const std::span<const float> lazy = clip->Samples();
        ASSERT_EQ(lazy.size(), eager.size()) << name;
        // Comparing bytes is stricter than comparing floats, as it tells -0 from 0. The empty case
        // is kept away from memcmp, whose pointers must not be null even for zero bytes.
        EXPECT_TRUE(eager.empty() ||
                    std::memcmp(lazy.data(), eager.data(), eager.size() * sizeof(float)) == 0)
            << name;
        // Just one more than before: the direct Render is not counted, while the clip is, even
        // when it has no frames.
        EXPECT_EQ(AudioClip::MadeCount(), made + 1) << name;
    }
    Log::SetStderrEnabled(true);
}

}  // namespace
}  // namespace engine
