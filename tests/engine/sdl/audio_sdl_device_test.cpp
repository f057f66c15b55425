/*
 * Opens the system audio device through SDL with the driver chosen by an environment variable,
 * once with a name that must fail and leave the null device, and once with SDL's dummy driver,
 * which plays a clip to its end.
 */
#include "engine/sdl/audio_sdl_device.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/base/log.h"

namespace engine {
namespace {

// The sample count is the length times the sample rate, so 0.01 seconds gives a hundredth of a
// second's samples, all zero.
std::shared_ptr<const AudioClip> Silence(std::string name, float seconds) {
    return std::make_shared<AudioClip>(
        std::move(name), std::vector<float>(std::size_t(seconds * AudioClip::kSampleRate), 0.0f));
}

TEST(Audio, MissingSoundCardFallsBackToTheNullDeviceWithSdlsReason) {
    std::vector<std::string> warnings;
    // The warning is expected here, so it is kept off the test output while the listener collects
    // it.
    Log::SetStderrEnabled(false);
    const int listener = Log::AddListener([&](LogType type, std::string_view message) {
        if (type == LogType::Warning) warnings.emplace_back(message);
    });
    InstallSdlAudio();
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    const bool opened = Audio::OpenSystemDevice();
    // Removed straight after opening, so that the driver name does not leak into later tests of
    // this process.
    unsetenv("SDL_AUDIODRIVER");
    Log::RemoveListener(listener);
    Log::SetStderrEnabled(true);
    EXPECT_FALSE(opened);
    EXPECT_NE(Audio::Null(), nullptr);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("no-such-driver"), std::string::npos) << warnings[0];
}

// SDL's dummy driver runs the real callback thread without a sound card.
TEST(Audio, SdlDeviceMixesOnItsCallbackThread) {
    InstallSdlAudio();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const bool opened = Audio::OpenSystemDevice();
    unsetenv("SDL_AUDIODRIVER");
    ASSERT_TRUE(opened);
    EXPECT_EQ(Audio::Device().Name(), "sdl");
    const VoiceId voice = Audio::Device().Play(Silence("tick", 0.01f));
    // Waits for the callback thread, without judging how fast it is.
    for (int i = 0; i < 500 && Audio::Device().IsPlaying(voice); ++i) {
        // At most 500 waits of 10 ms, about 5 seconds, so a stuck callback fails the check below
        // instead of hanging the test.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(Audio::Device().IsPlaying(voice));
    // Setting null brings the null device back, so the SDL device is not left in use for later
    // tests.
    Audio::SetDevice(nullptr);
    EXPECT_EQ(Audio::Device().Name(), "null");
}

}  // namespace
}  // namespace engine
