#include "engine/audio/audio_device.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/audio_null_device.h"
#include "engine/audio/audio_synth.h"

namespace engine {
namespace {

// A device whose mixer produces sound, as the sound card's does, with no sound card.
class SoundDevice final : public AudioDevice {
public:
    SoundDevice() : AudioDevice(4, Mixer::Output::Sound) {}
    std::string_view Name() const override { return "sound"; }
};

std::vector<std::shared_ptr<const AudioClip>> RecipeClips() {
    std::vector<std::shared_ptr<const AudioClip>> clips;
    for (const AudioSynth::Recipe& recipe : AudioSynth::Recipes())
        clips.push_back(AudioSynth::MakeClip(recipe.name, recipe.tones()));
    return clips;
}

// The worker makes the clips while the game thread plays one of them; each is made once,
// and all are ready when the device closes.
TEST(AudioDevice, PrepareMakesTheClipsInTheBackgroundOnADeviceWithSound) {
    const std::vector<std::shared_ptr<const AudioClip>> clips = RecipeClips();
    const std::int64_t made = AudioClip::MadeCount();
    {
        SoundDevice device;
        device.Prepare(clips);
        EXPECT_TRUE(device.Play(clips.back()).Valid());
        EXPECT_TRUE(clips.back()->Ready()) << "a play never starts on a clip not made";
        device.Prepare(clips);  // a second batch waits for the first
    }
    for (const auto& clip : clips) EXPECT_TRUE(clip->Ready()) << clip->Name();
    EXPECT_EQ(AudioClip::MadeCount(), made + static_cast<std::int64_t>(clips.size()));
}

TEST(AudioDevice, NullDeviceNeitherPreparesNorPlaysSamplesIntoBeing) {
    const std::vector<std::shared_ptr<const AudioClip>> clips = RecipeClips();
    const std::int64_t made = AudioClip::MadeCount();
    {
        NullAudioDevice device;
        device.Prepare(clips);
        for (const auto& clip : clips) EXPECT_TRUE(device.Play(clip).Valid()) << clip->Name();
    }
    EXPECT_EQ(AudioClip::MadeCount(), made);
    for (const auto& clip : clips) EXPECT_FALSE(clip->Ready()) << clip->Name();
}

}  // namespace
}  // namespace engine
