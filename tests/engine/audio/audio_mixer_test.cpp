/*
 * Drives the mixer by hand, playing the parts of both the game side and the audio side. The game
 * side starts and changes voices through ids, and each Mix call moves the voices on and writes the
 * next frames. Most checks use a ramp clip, whose values show exactly which place in the source
 * was heard. Later tests cover clip lifetime, allocation and real threads, where a change made on
 * one side reaches the other only through a later Mix or game-side call.
 */
#include "engine/audio/audio_mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <span>
#include <thread>
#include <vector>

#include "engine/base/log.h"
#include "support/allocation_counter.h"

namespace engine {
namespace {

// 0.0, 0.1, ... 0.9: every frame's value tells which source sample it came from.
std::shared_ptr<const AudioClip> Ramp(int frames = 10) {
    std::vector<float> samples;
    // Past eleven frames the ramp rises above 1 and the clip clamps it, so longer ramps serve only
    // where the values do not matter.
    for (int i = 0; i < frames; ++i) samples.push_back(0.1f * static_cast<float>(i));
    return std::make_shared<AudioClip>("ramp", std::move(samples));
}

std::shared_ptr<const AudioClip> Constant(float value, int frames) {
    return std::make_shared<AudioClip>("constant", std::vector<float>(std::size_t(frames), value));
}

std::vector<float> MixMono(Mixer& mixer, int frames) {
    // No mix can give -7, so a frame that Mix fails to write shows up instead of passing for
    // silence.
    std::vector<float> out(std::size_t(frames), -7.0f);
    mixer.Mix(out.data(), frames, 1);
    return out;
}

void ExpectSamples(const std::vector<float>& actual, const std::vector<float>& expected,
                   const std::string& what) {
    // Stops here on a length mismatch, since the loop would index past the shorter vector.
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i], expected[i], 1e-5f) << what << ", frame " << i;
    }
}

TEST(Mixer, PitchResamplesWithLinearInterpolation) {
    struct Row {
        float pitch;
        std::vector<float> expected;  // then silence
    };
    const Row rows[] = {
        {1.0f, {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f}},
        {2.0f, {0.0f, 0.2f, 0.4f, 0.6f, 0.8f}},
        // Between samples the value is interpolated; past the last it fades to silence.
        {0.5f, {0.0f, 0.05f, 0.1f, 0.15f, 0.2f, 0.25f, 0.3f, 0.35f, 0.4f, 0.45f,
                0.5f, 0.55f, 0.6f, 0.65f, 0.7f, 0.75f, 0.8f, 0.85f, 0.9f, 0.45f}},
    };
    // The pitch is the step through the source per output frame. At 2.0 the places are 0, 2, 4, 6
    // and 8, five frames in all; at 0.5 the twentieth frame is at 9.5, half-way from 0.9 to
    // silence, hence 0.45.
    for (const Row& row : rows) {
        Mixer mixer(4);
        const VoiceId voice = mixer.Play(Ramp(), 1.0f, row.pitch);
        std::vector<float> expected = row.expected;
        // The longest row has 20 frames, so 24 also checks the silence after the end.
        expected.resize(24, 0.0f);
        ExpectSamples(MixMono(mixer, 24), expected, "pitch " + std::to_string(row.pitch));
        EXPECT_FALSE(mixer.IsPlaying(voice)) << "pitch " << row.pitch;
    }
}

TEST(Mixer, VoiceEndsInTheBufferThatPlaysItsLastFrame) {
    Mixer mixer(4);
    const VoiceId voice = mixer.Play(Ramp(), 1.0f, 2.0f);
    // Four frames at pitch 2 bring the voice to place 8 of 10; one more frame plays 0.8 and
    // reaches the end.
    MixMono(mixer, 4);
    EXPECT_TRUE(mixer.IsPlaying(voice));
    ExpectSamples(MixMono(mixer, 1), {0.8f}, "fifth frame at pitch 2");
    EXPECT_FALSE(mixer.IsPlaying(voice));
    EXPECT_EQ(mixer.PlayingCount(), 0);
}

TEST(Mixer, EveryChannelGetsTheMonoMix) {
    Mixer mixer(4);
    mixer.Play(Ramp(), 1.0f, 1.0f);
    // Three frames of two channels, interleaved, so each mono value appears twice in a row.
    std::vector<float> out(6);
    mixer.Mix(out.data(), 3, 2);
    ExpectSamples(out, {0.0f, 0.0f, 0.1f, 0.1f, 0.2f, 0.2f}, "stereo");
}

TEST(Mixer, VoiceAndMasterVolumeScaleTheSumWhichIsClamped) {
    Mixer mixer(4);
    mixer.SetMasterVolume(0.5f);
    const VoiceId voice = mixer.Play(Ramp(), 0.5f, 1.0f);
    // The volumes multiply: 0.1 * 0.5 * 0.5 is 0.025. Raising the voice to 1 leaves only the
    // master's half, so the frames at 0.3 and 0.4 come out as 0.15 and 0.2.
    ExpectSamples(MixMono(mixer, 3), {0.0f, 0.025f, 0.05f}, "voice 0.5, master 0.5");
    mixer.SetVolume(voice, 1.0f);
    ExpectSamples(MixMono(mixer, 2), {0.15f, 0.2f}, "voice raised while playing");

    Mixer loud(4);
    loud.Play(Constant(0.8f, 4));
    loud.Play(Constant(0.8f, 4));
    // The negative voice shows that only the finished sum is clamped: 1.3 becomes 1, whereas
    // clamping after each voice would give 1 - 0.3 = 0.7.
    loud.Play(Constant(-0.3f, 4));
    ExpectSamples(MixMono(loud, 1), {1.0f}, "0.8 + 0.8 - 0.3 clamps to 1");
}

TEST(Mixer, MuteSilencesButVoicesKeepTheirPlace) {
    Mixer mixer(4);
    const VoiceId voice = mixer.Play(Ramp(), 1.0f, 1.0f);
    mixer.SetMuted(true);
    // The four muted frames still use up 0.0 to 0.3, so the sound resumes at 0.4.
    ExpectSamples(MixMono(mixer, 4), {0.0f, 0.0f, 0.0f, 0.0f}, "muted");
    EXPECT_TRUE(mixer.IsPlaying(voice));
    mixer.SetMuted(false);
    ExpectSamples(MixMono(mixer, 2), {0.4f, 0.5f}, "unmuted, resumed in place");
}

TEST(Mixer, FullMixerCutsTheOldestVoiceAndReusesEndedOnesFirst) {
    Mixer mixer(3);
    const VoiceId first = mixer.Play(Constant(0.1f, 100));
    const VoiceId shortOne = mixer.Play(Constant(0.1f, 2));
    const VoiceId third = mixer.Play(Constant(0.1f, 100));
    // Two frames finish the short voice and leave the two long ones playing, which frees exactly
    // one slot.
    MixMono(mixer, 2);
    ASSERT_FALSE(mixer.IsPlaying(shortOne));

    // A voice that ended is taken before any playing one is cut.
    const VoiceId fourth = mixer.Play(Constant(0.1f, 100));
    EXPECT_EQ(fourth.slot, shortOne.slot);
    EXPECT_TRUE(mixer.IsPlaying(first));
    EXPECT_TRUE(mixer.IsPlaying(third));

    // All three slots are playing now, so this play has to cut one.
    const VoiceId fifth = mixer.Play(Constant(0.1f, 100));
    EXPECT_FALSE(mixer.IsPlaying(first)) << "the oldest is cut";
    EXPECT_TRUE(mixer.IsPlaying(third));
    EXPECT_TRUE(mixer.IsPlaying(fourth));
    EXPECT_TRUE(mixer.IsPlaying(fifth));
    EXPECT_EQ(mixer.PlayingCount(), 3);
}

TEST(Mixer, StaleIdLeavesTheVoiceNowInItsSlotAlone) {
    Mixer mixer(1);
    const VoiceId old = mixer.Play(Ramp());
    // With a single voice the second play must take over the first one's slot, so the slot number
    // alone cannot tell the two ids apart.
    const VoiceId current = mixer.Play(Ramp());
    ASSERT_EQ(old.slot, current.slot);
    mixer.Stop(old);
    mixer.SetVolume(old, 0.0f);
    mixer.SetPitch(old, 2.0f);
    EXPECT_TRUE(mixer.IsPlaying(current));
    ExpectSamples(MixMono(mixer, 3), {0.0f, 0.1f, 0.2f}, "current voice untouched");

    // This mixer has played nothing, so an id issued elsewhere must not match its unused slot.
    Mixer other(1);
    EXPECT_FALSE(other.IsPlaying(current)) << "an id of another mixer";
}

TEST(Mixer, StopCutsAtTheNextBufferAndPitchChangesReachThePlayingVoice) {
    Mixer mixer(4);
    const VoiceId voice = mixer.Play(Ramp(), 1.0f, 1.0f);
    MixMono(mixer, 2);
    mixer.SetPitch(voice, 2.0f);
    // Two frames at pitch 1 left the voice at place 2; the new step applies from there, giving
    // places 2 and 4.
    ExpectSamples(MixMono(mixer, 2), {0.2f, 0.4f}, "pitch 2 from the current place");
    mixer.Stop(voice);
    // The game side sees the stop at once, before any further Mix.
    EXPECT_FALSE(mixer.IsPlaying(voice));
    ExpectSamples(MixMono(mixer, 2), {0.0f, 0.0f}, "stopped");
}

TEST(Mixer, BadValuesAreCorrected) {
    // The setting is static and would outlast this test, so it is switched back on at the end.
    Log::SetStderrEnabled(false);
    Mixer mixer(4);
    EXPECT_FALSE(mixer.Play(nullptr).Valid());
    const VoiceId empty = mixer.Play(std::make_shared<AudioClip>("empty", std::vector<float>{}));
    EXPECT_FALSE(mixer.IsPlaying(empty));
    // A pitch of 0 would never end; NaN would poison the mix.
    const VoiceId still = mixer.Play(Ramp(), 1.0f, 0.0f);
    const VoiceId broken = mixer.Play(Ramp(), std::nanf(""), std::nanf(""));
    // Both voices start at 0. In the second frame the NaN voice, taken as pitch 1 and volume 1,
    // adds 0.1, and the other, held to a pitch of 1/16, adds 0.1 / 16.
    ExpectSamples(MixMono(mixer, 2), {0.0f, 0.1f + 0.1f / 16.0f}, "pitch 0 clamped, NaN as 1");
    EXPECT_TRUE(mixer.IsPlaying(still));
    EXPECT_TRUE(mixer.IsPlaying(broken));
    Log::SetStderrEnabled(true);
}

TEST(Mixer, ReplacedClipStaysAliveUntilTheAudioSideHasMixedPastIt) {
    Mixer mixer(1);
    std::weak_ptr<const AudioClip> watched;
    {
        auto clip = Ramp(100);
        watched = clip;
        // Moving the pointer in leaves the mixer as the only owner, so the weak pointer shows
        // exactly when it lets go.
        mixer.Play(std::move(clip));
    }
    // Lets the audio side take up the first clip, so that it may still be reading it when the next
    // play replaces it.
    MixMono(mixer, 5);
    mixer.Play(Ramp(100));  // takes the only voice; the audio side has not seen that yet
    EXPECT_FALSE(watched.expired());
    MixMono(mixer, 5);
    mixer.Play(Ramp(100));  // the next game-side call lets it go
    EXPECT_TRUE(watched.expired());
}

TEST(Mixer, MixingAllocatesNothing) {
    if (!linkfall::testing::AllocationCounter::Available()) {
        GTEST_SKIP() << "counted in plain builds only";
    }
    Mixer mixer(16);
    // Fills every voice at pitches from 1.0 to 2.5. The fastest needs 1000 / 2.5 = 400 frames, so
    // voices also end inside the counted mix.
    for (int i = 0; i < 16; ++i) mixer.Play(Ramp(1000), 0.5f, 1.0f + 0.1f * float(i));
    std::vector<float> out(441 * 2);
    // Counting starts only after the clips, the voices and the output buffer exist, as setting
    // those up does allocate.
    linkfall::testing::AllocationCounter::Start();
    mixer.Mix(out.data(), 441, 2);
    mixer.Mix(nullptr, 441, 2);
    EXPECT_EQ(linkfall::testing::AllocationCounter::Stop(), 0);
}

// The game thread replaces clips while another thread mixes; under AddressSanitizer a clip
// freed too early is caught here.
TEST(Mixer, GameAndAudioThreadsShareVoicesSafely) {
    Mixer mixer(4);
    std::atomic<bool> done{false};
    std::atomic<int> buffers{0};
    std::thread audio([&] {
        std::vector<float> out(64 * 2);
        while (!done.load()) {
            mixer.Mix(out.data(), 64, 2);
            buffers.fetch_add(1);
        }
    });
    for (int i = 0; i < 3000; ++i) {
        // With four voices and 3000 plays, slots are replaced constantly; the changing lengths and
        // pitches move the points where voices end.
        const VoiceId voice = mixer.Play(Ramp(200 + i % 50), 0.5f, 1.0f + float(i % 7) * 0.3f);
        if (i % 3 == 0) mixer.Stop(voice);
        // When i is a multiple of 15 the voice was stopped just above, so this also sends a change
        // to a stopped voice.
        if (i % 5 == 0) mixer.SetPitch(voice, 2.0f);
    }
    // Let the audio side go past the last change before stopping it.
    const int seen = buffers.load();
    while (buffers.load() < seen + 2) std::this_thread::yield();
    done.store(true);
    audio.join();
    EXPECT_LE(mixer.PlayingCount(), 4);
}

std::shared_ptr<const AudioClip> LazyRamp(int frames) {
    // The frame count is captured by value because the maker may run long after this function has
    // returned.
    return std::make_shared<AudioClip>("lazy", frames, [frames] {
        std::vector<float> samples(std::size_t(frames), 0.0f);
        // Starts above zero, so that the clip's first frame can be told from silence.
        for (int i = 0; i < frames; ++i) samples[std::size_t(i)] = float(i + 1) / float(frames);
        return samples;
    });
}

TEST(Mixer, OnlyAMixerWithSoundMakesTheSamplesOfWhatItPlays) {
    Mixer silent(2, Mixer::Output::TimeOnly);
    const auto clip = LazyRamp(4);
    const VoiceId voice = silent.Play(clip);
    EXPECT_FALSE(clip->Ready());
    // Asked for sound anyway, it times the voice in silence rather than make the clip.
    ExpectSamples(MixMono(silent, 3), {0.0f, 0.0f, 0.0f}, "time only");
    EXPECT_TRUE(silent.IsPlaying(voice));
    // A null buffer still passes time: this fourth frame ends the four-frame clip.
    silent.Mix(nullptr, 1, 1);
    EXPECT_FALSE(silent.IsPlaying(voice));
    EXPECT_FALSE(clip->Ready());

    Mixer sounding(2);
    sounding.Play(clip);
    EXPECT_TRUE(clip->Ready()) << "made by Play, before the audio side meets it";
    ExpectSamples(MixMono(sounding, 4), {0.25f, 0.5f, 0.75f, 1.0f}, "sound");
}

// The audio thread mixes while the game thread plays a clip not made yet, and a worker makes
// the same clip at that moment; the clip is heard whole and exact, from a buffer's start.
TEST(Mixer, AudioThreadHearsAClipFirstPlayedWhileItIsBeingMade) {
    constexpr int kBuffer = 64;
    constexpr int kFrames = 3000;
    Mixer mixer(2);
    const auto clip = LazyRamp(kFrames);
    std::atomic<bool> armed{false};
    std::atomic<bool> done{false};
    // Only the audio thread touches this until it is joined, so it needs no lock.
    std::vector<float> heard;
    std::thread audio([&] {
        std::vector<float> out(kBuffer);
        while (!done.load()) {
            // Only what is mixed from just before the play on is kept.
            if (!armed.load()) heard.clear();
            mixer.Mix(out.data(), kBuffer, 1);
            heard.insert(heard.end(), out.begin(), out.end());
        }
    });
    armed.store(true);
    std::thread worker([&] { clip->Prepare(); });
    const VoiceId voice = mixer.Play(clip);
    while (mixer.IsPlaying(voice)) std::this_thread::yield();
    // The audio thread tests the flag only between buffers, so the one that ended the voice is
    // still appended to what was heard.
    done.store(true);
    audio.join();
    worker.join();

    const std::span<const float> samples = clip->Samples();
    // The vector's size means "not found", as no match can start there.
    std::size_t start = heard.size();
    // Steps by whole buffers, since the clip has to begin at a buffer's start; a match at another
    // offset would not count.
    for (std::size_t at = 0; at + kFrames <= heard.size(); at += kBuffer) {
        if (std::equal(samples.begin(), samples.end(), heard.begin() + std::ptrdiff_t(at))) {
            start = at;
            break;
        }
    }
    ASSERT_LT(start, heard.size()) << "the clip was not heard whole";
    // Everything around the clip must be exact silence, so a partial or repeated start is caught
    // too.
    for (std::size_t i = 0; i < heard.size(); ++i) {
        if (i >= start && i < start + kFrames) continue;
        ASSERT_EQ(heard[i], 0.0f) << "frame " << i;
    }
}

}  // namespace
}  // namespace engine
