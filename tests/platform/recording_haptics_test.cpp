/*
 * Tests the haptics holder, which counts its users, together with a device that records pulses.
 * The holder passes calls on to the device set in it, switching it on for the first user and off
 * after the last. Holder, game clock and log are shared by the whole process, so the fixture
 * resets them around each test. One test calls the recorder directly, to see a check of its own
 * that the holder would otherwise hide.
 */
#include "platform/recording_haptics.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/device/haptics.h"

namespace platform {
namespace {

// A fresh haptics holder and game clock, with warnings collected instead of printed.
class HapticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Reset here as well as in TearDown, since other suites in the same process may have left
        // a device or a running clock behind.
        engine::Haptics::Reset();
        engine::Time::Reset();
        engine::Log::SetStderrEnabled(false);
        m_LogId = engine::Log::AddListener([this](engine::LogType type, std::string_view text) {
            if (type == engine::LogType::Warning) warnings.emplace_back(text);
        });
    }
    void TearDown() override {
        engine::Haptics::Reset();
        engine::Time::Reset();
        // The listener captures `this`, so it has to go before the fixture is destroyed.
        engine::Log::RemoveListener(m_LogId);
        engine::Log::SetStderrEnabled(true);
    }
    static void Advance(float seconds) {
        engine::Time::BeginFrame(seconds);
        engine::Time::EndFrame();
    }

    std::vector<std::string> warnings;

private:
    int m_LogId = 0;
};

using RecordingHapticsTest = HapticsTest;

TEST_F(RecordingHapticsTest, RecordsEveryPulseWithItsKindAndGameTime) {
    // Install also makes the new recorder the holder's device, which is why the calls through
    // engine::Haptics below reach it.
    RecordingHaptics& recorder = RecordingHaptics::Install();
    EXPECT_EQ(RecordingHaptics::Current(), &recorder);
    engine::Haptics::Init();
    Advance(0.5f);
    engine::Haptics::PlaySelection();
    // From here a frame of 0.25 s adds 0.25 * 2 = 0.5 s of game time, so the second pulse falls at
    // 0.5 + 0.5 = 1.0.
    engine::Time::SetTimeScale(2.0f);
    Advance(0.25f);
    engine::Haptics::PlaySelection();
    ASSERT_EQ(recorder.Pulses().size(), 2u);
    EXPECT_EQ(recorder.Pulses()[0].kind, engine::HapticKind::Selection);
    EXPECT_DOUBLE_EQ(recorder.Pulses()[0].gameTime, 0.5);
    EXPECT_DOUBLE_EQ(recorder.Pulses()[1].gameTime, 1.0) << "the scaled game clock";
    recorder.ClearPulses();
    EXPECT_TRUE(recorder.Pulses().empty());
}

TEST_F(RecordingHapticsTest, APulseWhileSwitchedOffIsIgnoredWithAWarning) {
    // A local recorder that is not set in the holder. Through the holder the pulse would be
    // dropped earlier, without the warning this test wants to see.
    RecordingHaptics recorder;
    recorder.PlaySelection();
    EXPECT_TRUE(recorder.Pulses().empty());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("before Init"), std::string::npos) << warnings[0];
    recorder.Init();
    // Releasing brings back the state before Init, so the next pulse is ignored as well. The two
    // counters are a history and stay at one each.
    recorder.Release();
    recorder.PlaySelection();
    EXPECT_TRUE(recorder.Pulses().empty()) << "released again";
    EXPECT_EQ(recorder.InitCount(), 1);
    EXPECT_EQ(recorder.ReleaseCount(), 1);
}

TEST_F(HapticsTest, WithoutADeviceEverythingIsASilentNoOp) {
    EXPECT_EQ(RecordingHaptics::Current(), nullptr);
    engine::Haptics::Init();
    engine::Haptics::PlaySelection();
    engine::Haptics::Release();
    // This one has no Init to match. It must be ignored and must not take the number of users
    // below zero.
    engine::Haptics::Release();
    EXPECT_FALSE(engine::Haptics::InUse());
    EXPECT_TRUE(warnings.empty());
}

TEST_F(HapticsTest, TheDeviceIsOnWhileAnyUserHoldsItAndPulsesOnlyThen) {
    RecordingHaptics& recorder = RecordingHaptics::Install();
    engine::Haptics::PlaySelection();
    EXPECT_TRUE(recorder.Pulses().empty()) << "nobody switched haptics on yet";
    EXPECT_TRUE(warnings.empty()) << "the holder drops it before the device sees it";

    engine::Haptics::Init();
    engine::Haptics::Init();
    EXPECT_EQ(recorder.InitCount(), 1) << "a second user finds it on";
    engine::Haptics::Release();
    EXPECT_TRUE(recorder.IsInitialised()) << "one user is left";
    engine::Haptics::PlaySelection();
    engine::Haptics::Release();
    EXPECT_FALSE(recorder.IsInitialised());
    engine::Haptics::PlaySelection();
    engine::Haptics::Release();  // one too many: ignored
    // The users went 1, 2, 1, 0, and the extra Release left them at 0. This Init is therefore a
    // first one again and switches the device on a second time, while the device was switched off
    // once and saw the single pulse played while it was on.
    engine::Haptics::Init();
    EXPECT_EQ(recorder.Pulses().size(), 1u);
    EXPECT_EQ(recorder.InitCount(), 2);
    EXPECT_EQ(recorder.ReleaseCount(), 1);
}

// Writes its calls into a log shared with the test, which outlives the device.
class SpyHaptics final : public engine::IHaptics {
public:
    SpyHaptics(std::string name, std::vector<std::string>& calls)
        : m_Name(std::move(name)), m_Calls(calls) {}
    void Init() override { m_Calls.push_back(m_Name + " on"); }
    void Release() override { m_Calls.push_back(m_Name + " off"); }
    void PlaySelection() override { m_Calls.push_back(m_Name + " tick"); }

private:
    std::string m_Name;
    std::vector<std::string>& m_Calls;
};

TEST_F(HapticsTest, ADeviceSetWhileInUseTakesOverSwitchedOn) {
    std::vector<std::string> calls;
    engine::Haptics::SetDevice(std::make_unique<SpyHaptics>("idle", calls));
    engine::Haptics::SetDevice(std::make_unique<SpyHaptics>("first", calls));
    EXPECT_TRUE(calls.empty()) << "nobody uses haptics: nothing to hand over";
    engine::Haptics::Init();
    // The old device is switched off before the new one is switched on. The user carries over, so
    // "second" plays without another Init.
    engine::Haptics::SetDevice(std::make_unique<SpyHaptics>("second", calls));
    engine::Haptics::PlaySelection();
    // Null is allowed and stands for no device: "second" is switched off and the next pulse goes
    // nowhere. It also takes the last spy out of the holder before `calls`, which the spy refers
    // to, goes out of scope.
    engine::Haptics::SetDevice(nullptr);
    engine::Haptics::PlaySelection();
    EXPECT_TRUE(engine::Haptics::InUse()) << "the user now holds the silent device";
    EXPECT_EQ(calls, (std::vector<std::string>{"first on", "first off", "second on", "second tick",
                                               "second off"}));
}

}  // namespace
}  // namespace platform
