/*
 * Checks which clip, pitch and haptic pulse the board's sound manager produces, and that the
 * player's sound and vibration settings are obeyed. Sounds go to a null audio device that logs
 * every play, and pulses go to a counting device, so the tests read results from those two
 * records. One fixture builds the manager alone in a scene; the other takes the manager a real
 * board made and drives it with drags. The registry, clock, audio and haptics are global state, so
 * SetUp puts them in a known condition before a manager is built, and TearDown resets the devices.
 */
#include "board/sound/sound_effect_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "board/board_test_fixture.h"
#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/device/haptics.h"
#include "engine/scene/scene.h"
#include "frame/base_behaviour.h"
#include "frame/player_data.h"
#include "frame/pool_data.h"

namespace linkfall {
namespace {

// Held through a shared_ptr by both the device and the test, because the device itself is handed
// over to engine::Haptics by unique_ptr. The numbers stay readable even after that device is
// replaced or destroyed.
struct HapticCounts {
    int inits = 0;
    int releases = 0;
    int pulses = 0;
};

// A haptics device that counts what reaches it.
class CountingHaptics final : public engine::IHaptics {
public:
    explicit CountingHaptics(std::shared_ptr<HapticCounts> counts) : m_Counts(std::move(counts)) {}
    void Init() override { ++m_Counts->inits; }
    void Release() override { ++m_Counts->releases; }
    void PlaySelection() override { ++m_Counts->pulses; }

private:
    std::shared_ptr<HapticCounts> m_Counts;
};

// Fresh registry, clock, null audio device and a counting haptics device, then the manager
// built into a scene.
class SoundEffectManagerTest : public ::testing::Test {
protected:
    // The order matters: the counting device has to be in place before BuildSoundEffectManager,
    // since the manager switches haptics on as it is created and a test expects that first Init to
    // be counted. The registry is cleared first so that no manager from an earlier test is found
    // in it.
    void SetUp() override {
        PoolData::Clear();
        engine::Time::Reset();
        engine::Audio::SetDevice(nullptr);
        engine::Haptics::Reset();
        engine::Haptics::SetDevice(std::make_unique<CountingHaptics>(haptics));
        engine::Log::SetStderrEnabled(false);
        // The listener captures this, so it must be removed in TearDown, before the fixture and
        // its warnings vector go away. Only warnings are kept; other log types are dropped.
        m_LogId = engine::Log::AddListener([this](engine::LogType type, std::string_view text) {
            if (type == engine::LogType::Warning) warnings.emplace_back(text);
        });
        manager = &BuildSoundEffectManager(scene.CreateNode("Root"));
    }
    void TearDown() override {
        engine::Log::RemoveListener(m_LogId);
        engine::Log::SetStderrEnabled(true);
        engine::Haptics::Reset();
        engine::Audio::SetDevice(nullptr);
    }

    static PlayerData& Player() { return PoolData::Get<PlayerData>(); }
    // Depends on SetUp having called SetDevice(nullptr), which puts the logging null device in
    // place. The newest play is at the back.
    static const std::deque<engine::PlayedSound>& Played() {
        return engine::Audio::Null()->Played();
    }
    // Counts sounds still running, whereas Played() also holds those that have ended or been cut.
    static int Playing() { return engine::Audio::Device().PlayingCount(); }

    std::shared_ptr<HapticCounts> haptics = std::make_shared<HapticCounts>();
    std::vector<std::string> warnings;
    engine::Scene scene;
    // Points into the scene, which owns the node, so it dangles once that node is destroyed and
    // flushed.
    SoundEffectManager* manager = nullptr;

private:
    int m_LogId = 0;
};

// The pitch is 1.0 plus 0.4 for each ball after the first, held at 4.0. Eight balls give 1 + 7 *
// 0.4 = 3.8; nine would give 4.2 and are held at 4.0. Zero and negative counts are treated like
// one ball and give 1.0.
TEST_F(SoundEffectManagerTest, SelectToneRisesWithEveryLinkedBallAndHoldsTwoOctavesUp) {
    const struct {
        int numberBall;
        float pitch;
    } rows[] = {{1, 1.0f}, {2, 1.4f},  {3, 1.8f}, {4, 2.2f}, {8, 3.8f},
                {9, 4.0f}, {20, 4.0f}, {0, 1.0f}, {-3, 1.0f}};
    for (const auto& row : rows) {
        manager->PLaySXdSelect(row.numberBall);
        ASSERT_FALSE(Played().empty()) << row.numberBall;
        EXPECT_EQ(Played().back().clip, "pluck") << row.numberBall;
        EXPECT_FLOAT_EQ(Played().back().pitch, row.pitch) << row.numberBall << " balls";
    }
    // All nine rows reached the log, though only the last tone is still running.
    EXPECT_EQ(Played().size(), std::size(rows));
    EXPECT_EQ(Playing(), 1) << "each step cuts the tone of the step before";
}

TEST_F(SoundEffectManagerTest, WithSoundOffNothingPlaysAndNoPitchOrClipIsTouched) {
    manager->PLaySXdSelect(3);
    // Drops the tone for three balls from the log, so the empty check below covers just the calls
    // made with sound off.
    engine::Audio::Null()->ClearPlayed();
    Player().sound = false;
    manager->PLaySXdSelect(7);
    manager->PlaySXBreak(5);
    manager->PlaySXRocket();
    manager->PlaySBoom();
    manager->PlaySXRefresh();
    manager->PlaySXVictory();
    EXPECT_TRUE(Played().empty());
    // Three balls gave 1 + 2 * 0.4 = 1.8. Had the muted call for seven balls set the pitch, it
    // would now read 3.4.
    EXPECT_FLOAT_EQ(manager->soundSelect->pitch, 1.8f) << "the pitch of the last tone heard";
    EXPECT_EQ(manager->soundFX->clip, nullptr);
    EXPECT_EQ(manager->soundBreak->clip, nullptr);

    Player().sound = true;
    manager->PlaySXVictory();
    ASSERT_EQ(Played().size(), 1u) << "the setting is read at each play";
    EXPECT_EQ(Played().back().clip, "fanfare");
}

TEST_F(SoundEffectManagerTest, TheOutputIsMutedFromStartWhileTheStoredSettingIsOff) {
    Player().sound = false;
    // Called by hand because this fixture runs no frames that would start the behaviour.
    manager->OnStart();
    EXPECT_TRUE(engine::Audio::Device().IsMuted()) << "the stored setting reaches the output";
    manager->PlaySXVictory();
    EXPECT_TRUE(Played().empty());

    // Switched on without the settings screen (a script, the developer panel): the next
    // sound is heard, not played into a muted output.
    Player().sound = true;
    manager->PlaySXVictory();
    EXPECT_FALSE(engine::Audio::Device().IsMuted());
    // The fanfare asked for while sound was off left no entry, so this is the second request
    // alone.
    ASSERT_EQ(Played().size(), 1u);
    Player().sound = false;
    manager->PLaySXdSelect(2);
    EXPECT_TRUE(engine::Audio::Device().IsMuted()) << "and the other way round";

    Player().sound = true;
    manager->OnStart();
    EXPECT_FALSE(engine::Audio::Device().IsMuted());
}

// The four effects share the soundFX source, so the running count stays at one however many are
// started. Rocket comes back as the last row to show that a clip used before can replace another
// one.
TEST_F(SoundEffectManagerTest, BoosterAndVictorySoundsCutEachOtherButNotTheBreak) {
    const struct {
        const char* name;
        std::function<void(SoundEffectManager&)> play;
        const char* clip;
    } rows[] = {
        {"rocket", [](SoundEffectManager& m) { m.PlaySXRocket(); }, "whoosh"},
        {"bomb", [](SoundEffectManager& m) { m.PlaySBoom(); }, "boom"},
        {"refresh", [](SoundEffectManager& m) { m.PlaySXRefresh(); }, "sparkle"},
        {"victory", [](SoundEffectManager& m) { m.PlaySXVictory(); }, "fanfare"},
        {"rocket again", [](SoundEffectManager& m) { m.PlaySXRocket(); }, "whoosh"},
    };
    for (const auto& row : rows) {
        row.play(*manager);
        ASSERT_FALSE(Played().empty()) << row.name;
        EXPECT_EQ(Played().back().clip, row.clip) << row.name;
        EXPECT_EQ(Playing(), 1) << row.name << " cut the sound before it";
        EXPECT_TRUE(manager->soundFX->IsPlaying()) << row.name;
    }
    manager->PlaySXBreak(3);
    EXPECT_EQ(Played().back().clip, "crack");
    // The last whoosh and the crack run together. The log entry before the crack is still the
    // whoosh, so nothing else was played in between.
    EXPECT_EQ(Playing(), 2) << "the break has its own source";
    EXPECT_EQ(Played()[Played().size() - 2].clip, "whoosh");
}

TEST_F(SoundEffectManagerTest, EveryClipIsItsOwnShortAudibleSound) {
    const std::shared_ptr<const engine::AudioClip> clips[] = {
        manager->soundSelect->clip, manager->sxBreak,  manager->sxRocket, manager->sxBoom,
        manager->sxRefresh,         manager->sxEndGame};
    // Equal names would collapse in the set, so a size equal to the number of clips proves that
    // all six names differ.
    std::set<std::string> names;
    for (const auto& clip : clips) {
        ASSERT_NE(clip, nullptr);
        names.insert(clip->Name());
        EXPECT_GT(clip->Length(), 0.05f) << clip->Name();
        EXPECT_LT(clip->Length(), 2.0f) << clip->Name();
    }
    EXPECT_EQ(names.size(), std::size(clips));
    EXPECT_NE(manager->sxEndGame->Frames(), manager->sxBreak->Frames());

    SoundEffectManager& again = BuildSoundEffectManager(scene.CreateNode("Again"));
    // Compares the pointers, not the samples: the second manager must hold the very same clip
    // object.
    EXPECT_EQ(again.sxEndGame, manager->sxEndGame) << "synthesised once, shared";
}

// Headless, the board's sounds play and end on time without one sample rendered.
TEST_F(SoundEffectManagerTest, WithoutASoundCardNoClipIsRendered) {
    // Taken after SetUp has built its manager, and compared as a difference, so clips rendered by
    // earlier tests in the same process do not matter.
    const std::int64_t made = engine::AudioClip::MadeCount();
    BuildSoundEffectManager(scene.CreateNode("Again"));
    manager->PLaySXdSelect(2);
    manager->PlaySXBreak(3);
    manager->PlaySXVictory();
    EXPECT_EQ(Playing(), 3);
    // No samples exist to run out, so the ending has to follow from the engine clock and the clip
    // lengths. Moving the clock by two seconds ends all three sounds at once.
    engine::Time::BeginFrame(2.0f);  // longer than the fanfare
    engine::Time::EndFrame();
    EXPECT_EQ(Playing(), 0);
    EXPECT_EQ(engine::AudioClip::MadeCount(), made);
}

TEST_F(SoundEffectManagerTest, HapticsAreOnWhileTheManagerIsEnabled) {
    EXPECT_EQ(haptics->inits, 1) << "switched on when created";
    EXPECT_TRUE(engine::Haptics::InUse());
    // Disabling the node, not the manager directly, is what must release the device; enabling it
    // again has to call Init a second time.
    manager->GetNode().SetActive(false);
    EXPECT_EQ(haptics->releases, 1) << "switched off when disabled";
    EXPECT_FALSE(engine::Haptics::InUse());
    manager->HapticSelection();
    EXPECT_EQ(haptics->pulses, 0) << "no pulse while switched off";
    manager->GetNode().SetActive(true);
    EXPECT_EQ(haptics->inits, 2) << "back on when enabled again";
}

TEST_F(SoundEffectManagerTest, OnePulsePerHapticSelectionWhileVibrationIsOn) {
    for (int i = 0; i < 3; ++i) manager->HapticSelection();
    EXPECT_EQ(haptics->pulses, 3);
    Player().vibration = false;
    manager->HapticSelection();
    EXPECT_EQ(haptics->pulses, 3);
    EXPECT_TRUE(Played().empty()) << "a pulse makes no sound";
}

// Covers two kinds of absence: no device behind engine::Haptics, and a manager whose audio sources
// are null. Each play on a null source logs one warning naming that source and returns, while
// HapticSelection logs none, hence exactly two warnings.
TEST_F(SoundEffectManagerTest, WithoutAHapticsDeviceOrSourcesNothingBreaks) {
    engine::Haptics::SetDevice(nullptr);
    manager->HapticSelection();
    manager->GetNode().SetActive(false);
    manager->GetNode().SetActive(true);

    // A manager reached through the registry before one was built has no sources.
    SoundEffectManager& loose = _BaseBehaviour::SoundManager();
    loose.PLaySXdSelect(2);
    loose.PlaySXVictory();
    loose.HapticSelection();
    EXPECT_TRUE(Played().empty());
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("soundSelect"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("soundFX"), std::string::npos) << warnings[1];
}

TEST_F(SoundEffectManagerTest, RegistersAsTheSoundManagerAndTheBoardSound) {
    manager->AddPoolData();
    EXPECT_EQ(&_BaseBehaviour::SoundManager(), manager);
    EXPECT_EQ(PoolData::TryGet<IBoardSound>(), manager);
    // Destroy only marks the node; FlushDestroyed carries it out. From then on manager must not be
    // used, and the registry has to answer null instead of a stale pointer.
    scene.Destroy(manager->GetNode());
    scene.FlushDestroyed();
    EXPECT_EQ(PoolData::TryGet<IBoardSound>(), nullptr) << "gone with its node";
}

// The manager as the board's sound service: a drag's steps are heard and felt.
class SoundEffectManagerOnBoard : public boardtest::BoardTest {
protected:
    void SetUp() override {
        // The device first: the board builds its sound manager, which takes haptics on.
        engine::Haptics::Reset();
        engine::Haptics::SetDevice(std::make_unique<CountingHaptics>(haptics));
        BoardTest::SetUp();
        engine::Audio::SetDevice(nullptr);
        // The board is built with its own sound manager.
        manager = dynamic_cast<SoundEffectManager*>(board->sound.Get());
    }
    // Haptics and audio are reset while the board, and with it the manager, still exists; the base
    // class takes the board down last.
    void TearDown() override {
        engine::Haptics::Reset();
        engine::Audio::SetDevice(nullptr);
        BoardTest::TearDown();
    }

    std::shared_ptr<HapticCounts> haptics = std::make_shared<HapticCounts>();
    SoundEffectManager* manager = nullptr;
};

// The drag links three balls and then steps back onto the second, which removes the third. The
// tones follow the link length 1, 2, 3, 2, giving 1.0, 1.4, 1.8, 1.4, but the step back does not
// pulse, so there are three pulses for four tones. The two settings work independently of each
// other.
TEST_F(SoundEffectManagerOnBoard, EachLinkStepRisesInPitchAndPulsesPerTheSettings) {
    ASSERT_NE(manager, nullptr) << "the board has its sound manager";
    const struct {
        bool sound;
        bool vibration;
        std::vector<float> pitches;
        int pulses;
    } rows[] = {
        {true, true, {1.0f, 1.4f, 1.8f, 1.4f}, 3},
        {true, false, {1.0f, 1.4f, 1.8f, 1.4f}, 0},
        {false, true, {}, 3},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message()
                     << "sound " << row.sound << ", vibration " << row.vibration);
        Play({"RRRYPR", "YPBGBY", "GBYPRG", "PRGBYP", "BYPRGB", "RGBYPR"});
        // Both records are cleared after Play, so nothing from building the board is counted, and
        // the settings are changed only then.
        engine::Audio::Null()->ClearPlayed();
        haptics->pulses = 0;
        Player().sound = row.sound;
        Player().vibration = row.vibration;
        Drag({{0, 0}, {0, 1}, {0, 2}, {0, 1}}, false);
        std::vector<float> pitches;
        for (const engine::PlayedSound& played : engine::Audio::Null()->Played()) {
            // Other clips may be logged during the drag; only the select tone carries the link
            // length.
            if (played.clip == "pluck") pitches.push_back(played.pitch);
        }
        EXPECT_EQ(pitches, row.pitches);
        EXPECT_EQ(haptics->pulses, row.pulses) << "a pulse for each ball that joins";
        Release({0, 1});
        Settle();
    }
}

}  // namespace
}  // namespace linkfall
