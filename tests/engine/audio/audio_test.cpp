/*
 * Plays sounds through audio sources and the static Audio entry point with no sound card. A null
 * device records every play and times the voices while a headless frame loop steps the scene, so
 * the tests can count frames to find when a sound ends. Sources start voices on the device in use
 * and act on them through later steps, Stop or being disabled. The device, the opener, the time
 * scale and the log output are shared static state, so tests set what they need and put much of it
 * back.
 */
#include "engine/audio/audio.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_synth.h"
#include "engine/base/activity.h"
#include "engine/base/frame_loop.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// Only the length matters to these tests; 0.1 s makes 4410 zero samples.
std::shared_ptr<const AudioClip> Silence(std::string name, float seconds) {
    return std::make_shared<AudioClip>(
        std::move(name), std::vector<float>(std::size_t(seconds * AudioClip::kSampleRate), 0.0f));
}

// A scene stepped at the headless 1/60 s, with a fresh null device in use.
class AudioSceneTest : public ::testing::Test {
protected:
    // The fresh device starts with an empty record of plays. The one step taken here counts
    // towards game time, so 29 more frames make 30, or 0.5 s.
    void SetUp() override {
        Time::Reset();
        Audio::SetDevice(nullptr);
        source = &scene.CreateNode("speaker").AddComponent<AudioSource>();
        loop.StepHeadless();
    }
    // Drops the device with its voices and records, so none of them reach the next test.
    void TearDown() override { Audio::SetDevice(nullptr); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) loop.StepHeadless();
    }
    // Dereferences without a check, relying on SetUp having put a null device in use.
    NullAudioDevice& Null() { return *Audio::Null(); }

    // Must be declared before the loop, which is constructed with a reference to it.
    Scene scene;
    FrameLoop loop{scene};
    AudioSource* source = nullptr;
};

using NullAudioDeviceTest = AudioSceneTest;

TEST_F(NullAudioDeviceTest, RecordsClipVolumePitchAndGameTimeOfEveryPlay) {
    Frames(29);  // game time 0.5 s
    source->clip = Silence("select", 0.1f);
    source->pitch = 1.4f;
    source->volume = 0.8f;
    source->Play();
    Frames(30);
    // The one-shot's volume multiplies the source's, so 0.5 * 0.8 is recorded as 0.4.
    source->PlayOneShot(Silence("break", 0.1f), 0.5f);
    // Has to stop the test on failure, because the lines below index both entries.
    ASSERT_EQ(Null().Played().size(), 2u);
    const PlayedSound& first = Null().Played()[0];
    EXPECT_EQ(first.clip, "select");
    EXPECT_FLOAT_EQ(first.pitch, 1.4f);
    EXPECT_FLOAT_EQ(first.volume, 0.8f);
    EXPECT_NEAR(first.gameTime, 0.5, 1e-6);
    const PlayedSound& second = Null().Played()[1];
    EXPECT_EQ(second.clip, "break");
    EXPECT_FLOAT_EQ(second.volume, 0.4f);
    EXPECT_NEAR(second.gameTime, 1.0, 1e-6);
}

TEST_F(NullAudioDeviceTest, VoiceLastsItsLengthDividedByItsPitchInRealTime) {
    struct Row {
        float pitch;
        float timeScale;
        int framesPlaying;  // 1/60 s frames after which it still sounds
    };
    // A 0.5 s clip: 30 frames at pitch 1, 15 at pitch 2; the game's time scale does not matter.
    const Row rows[] = {{1.0f, 1.0f, 29}, {2.0f, 1.0f, 14}, {2.0f, 0.0f, 14}};
    for (const Row& row : rows) {
        // The row with scale 0 freezes game time, yet its voice must end after the same number of
        // frames.
        Time::SetTimeScale(row.timeScale);
        source->clip = Silence("half", 0.5f);
        source->pitch = row.pitch;
        source->Play();
        Frames(row.framesPlaying);
        EXPECT_TRUE(source->IsPlaying()) << "pitch " << row.pitch << " scale " << row.timeScale;
        // Goes one frame past the computed end, 16 in place of 15 at pitch 2, so rounding at the
        // boundary cannot matter.
        Frames(2);
        EXPECT_FALSE(source->IsPlaying()) << "pitch " << row.pitch << " scale " << row.timeScale;
    }
    Time::SetTimeScale(1.0f);
}

// Without a sound card, made clips play for exactly their length and are never rendered.
TEST_F(NullAudioDeviceTest, MadeClipsPlayToTheirEndWithoutBeingRendered) {
    // At 44100 samples a second this is 735 per step. A clip of 1000 frames gives (1000 + 734) /
    // 735 - 1 = 1 step: it still sounds at 735 and is over at 1470.
    constexpr int kFramesPerStep = AudioClip::kSampleRate / 60;
    const std::int64_t made = AudioClip::MadeCount();
    for (const AudioSynth::Recipe& recipe : AudioSynth::Recipes()) {
        source->clip = AudioSynth::MakeClip(recipe.name, recipe.tones());
        source->Play();
        // The last step that starts before the clip's end, then the step that passes it.
        const int steps = (source->clip->Frames() + kFramesPerStep - 1) / kFramesPerStep - 1;
        Frames(steps);
        EXPECT_TRUE(source->IsPlaying()) << recipe.name;
        Frames(1);
        EXPECT_FALSE(source->IsPlaying()) << recipe.name;
        EXPECT_FALSE(source->clip->Ready()) << recipe.name;
    }
    // Recording and timing a play need only the clip's name and length, so the count of made clips
    // stays as it was.
    EXPECT_EQ(AudioClip::MadeCount(), made);
    EXPECT_EQ(Null().Played().size(), AudioSynth::Recipes().size());
}

using AudioSourceTest = AudioSceneTest;

TEST_F(AudioSourceTest, PlayCutsTheLastPlayButOneShotsOverlap) {
    source->clip = Silence("a", 1.0f);
    source->Play();
    source->Play();
    source->PlayOneShot(Silence("b", 1.0f));
    source->PlayOneShot(Silence("c", 1.0f));
    // The second Play replaced the first, which leaves one voice for it and one for each one-shot.
    // Stop then ends the one-shots as well.
    EXPECT_EQ(Null().PlayingCount(), 3);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(Null().PlayingCount(), 0);
}

TEST_F(AudioSourceTest, OneShotFinishesAndFreesItsVoice) {
    source->PlayOneShot(Silence("short", 0.05f));
    EXPECT_TRUE(source->IsPlaying());
    // 0.05 s is 3 frames, so the fourth is one to spare.
    Frames(4);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(Null().PlayingCount(), 0);
    // A full mixer of long voices now, none of them cut by the ended one-shot's slot.
    for (int i = 0; i < Mixer::kDefaultVoices; ++i) source->PlayOneShot(Silence("long", 5.0f));
    EXPECT_EQ(Null().PlayingCount(), Mixer::kDefaultVoices);
}

TEST_F(AudioSourceTest, PitchChangeReachesThePlayingVoice) {
    source->clip = Silence("one second", 1.0f);
    source->Play();
    Frames(30);
    source->pitch = 2.0f;  // the remaining half second now takes a quarter
    // The half second left takes 15 frames at pitch 2, with one to spare; at pitch 1 the voice
    // would still have 14 frames to go. Only the field was set, so the source has to hand the new
    // pitch on while it is stepped.
    Frames(16);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, DisablingStopsAndADisabledSourceDoesNotPlay) {
    Log::SetStderrEnabled(false);
    source->clip = Silence("a", 1.0f);
    source->Play();
    source->SetEnabled(false);
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    // The play made while disabled must not even reach the device, so only the first is on record.
    EXPECT_EQ(Null().Played().size(), 1u);
    Log::SetStderrEnabled(true);
}

TEST_F(AudioSourceTest, KeepsTheGameAwakeOnlyWhileSounding) {
    source->clip = Silence("a", 0.1f);
    source->Play();
    // Reading the flag also clears it, so what the next check sees comes from the single step in
    // between.
    Activity::ConsumeAwake();
    Frames(1);
    EXPECT_TRUE(Activity::ConsumeAwake());
    // The clip lasts 6 frames and 11 have passed by now, so the sound is over before the flag is
    // cleared and read again.
    Frames(10);
    Activity::ConsumeAwake();
    Frames(1);
    EXPECT_FALSE(Activity::ConsumeAwake());
}

TEST(Audio, VoicesOfAReplacedDeviceNoLongerPlay) {
    Audio::SetDevice(nullptr);
    const VoiceId voice = Audio::Device().Play(Silence("a", 1.0f));
    EXPECT_TRUE(Audio::Device().IsPlaying(voice));
    Audio::SetDevice(std::make_unique<NullAudioDevice>());
    // The id outlives its device and must simply match nothing on the new one.
    EXPECT_FALSE(Audio::Device().IsPlaying(voice));
    EXPECT_TRUE(Audio::Device().Play(Silence("b", 1.0f)).Valid());
}

TEST(Audio, WithoutAnOpenerTheSoundCardStaysClosedWithOneWarning) {
    // Clears any opener set earlier, since it is static.
    Audio::SetSystemDeviceOpener(nullptr);
    std::vector<std::string> warnings;
    Log::SetStderrEnabled(false);
    const int listener = Log::AddListener([&](LogType type, std::string_view message) {
        if (type == LogType::Warning) warnings.emplace_back(message);
    });
    const bool opened = Audio::OpenSystemDevice();
    Log::RemoveListener(listener);
    Log::SetStderrEnabled(true);
    EXPECT_FALSE(opened);
    // A failed opening still leaves a working null device, so callers can go on playing.
    EXPECT_NE(Audio::Null(), nullptr);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("no sound card opener"), std::string::npos) << warnings[0];
}

// The opener's device replaces the one in use, whose voices end with it.
TEST(Audio, OpenSystemDevicePutsTheOpenersDeviceInUse) {
    Audio::SetDevice(nullptr);
    const VoiceId before = Audio::Device().Play(Silence("a", 1.0f));
    // Returns a null device in place of a sound card, so the switch can be tested on a machine
    // without one.
    Audio::SetSystemDeviceOpener([](std::string*) -> std::unique_ptr<AudioDevice> {
        return std::make_unique<NullAudioDevice>();
    });
    EXPECT_TRUE(Audio::OpenSystemDevice());
    // Taken out again so that later tests do not open this device.
    Audio::SetSystemDeviceOpener(nullptr);
    EXPECT_FALSE(Audio::Device().IsPlaying(before));
    EXPECT_NE(Audio::Null(), nullptr);
    Audio::SetDevice(nullptr);
}

}  // namespace
}  // namespace engine
