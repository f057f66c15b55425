/*
 * Presses the settings screen's buttons and checks what follows in the player record, the press
 * counters, the pushed events, the save log, the audio mute, the haptic pulses and the in-game
 * screen below. SetUp builds the screen; a test then writes the record, calls Open to show it and
 * let the fade finish, clicks, and advances time with Run before it looks at anything animated.
 * Effects that must come with the press itself are checked with no Run in between. LookOf and
 * ExpectLook reduce a switch to four plain values that can be compared. The audio and haptics
 * devices are global, so TearDown resets both.
 */
#include "screens/screen_setting.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board/sound/sound_effect_manager.h"
#include "engine/audio/audio.h"
#include "engine/device/haptics.h"
#include "engine/input/pointer_events.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_canvas_group.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_rect_transform.h"
#include "frame/game_events.h"
#include "frame/ui_controller.h"
#include "frame/ui_group.h"
#include "screen_fixture.h"
#include "screens/setting_layout.h"

namespace linkfall {
namespace {

using testing::ScreenFixture;

// Counts the pulses that reach the device.
class CountingHaptics final : public engine::IHaptics {
public:
    // The counter is shared with the test because the device itself is handed over to
    // engine::Haptics in a unique_ptr, after which the test has no pointer to it.
    explicit CountingHaptics(std::shared_ptr<int> pulses) : m_Pulses(std::move(pulses)) {}
    void Init() override {}
    void Release() override {}
    void PlaySelection() override { ++*m_Pulses; }

private:
    std::shared_ptr<int> m_Pulses;
};

// The settings screen built over the in-game screen, as the game assembles them, on a fresh
// null audio device; the game state is Setting, as the settings button leaves it.
class ScreenSettingTest : public ScreenFixture {
protected:
    // The fixture's own setup runs first, since the screen is built into its scene and canvas.
    void SetUp() override {
        ScreenFixture::SetUp();
        engine::Audio::SetDevice(nullptr);
        setting = &BuildScreenSetting(scene, *canvasNode);
        Game().SetGameState(GameState::Setting);
    }
    void TearDown() override {
        // Both devices outlive a single test. Without these resets a muted output or a counting
        // device would leak into the next one.
        engine::Audio::SetDevice(nullptr);
        engine::Haptics::Reset();
        ScreenFixture::TearDown();
    }
    // Showing starts a fade, and half a second is enough for it to finish. A failing ASSERT_TRUE
    // returns from this helper only, so the calling test still goes on.
    void Open() {
        setting->Show();
        Run(0.5f);
        ASSERT_TRUE(setting->IsOpen());
    }
    static bool Muted() { return engine::Audio::Device().IsMuted(); }
    // Whether a touch at this screen point lands on the settings screen.
    bool TouchLandsOnSetting(engine::Vector2 at) const {
        // The hit may be a button or another child deep inside the screen, so the walk goes up
        // through the parents. With nothing hit, node is null and the answer is false.
        const engine::PointerHit hit = engine::EventSystem::HitTest(at);
        for (engine::Node* node = hit.node; node != nullptr; node = node->Parent()) {
            if (node == &setting->GetNode()) return true;
        }
        return false;
    }

    ScreenSetting* setting = nullptr;
};

// What a player sees of one switch, gathered so that the on and off looks can each be written down
// once.
struct SwitchLook {
    std::string text;
    engine::HorizontalAlignment alignment;
    int sprite;  ///< index into listBgButton
    float knobX;
};

SwitchLook LookOf(const ScreenSetting& screen, const engine::Image* track,
                  const engine::Label* text, const engine::RectTransform* knob) {
    // Sprites are told apart by texture alone. A track that uses neither button background gives
    // -1, which matches no expected look and so fails the comparison.
    const int sprite = track->sprite.texture == screen.listBgButton[0].texture   ? 0
                       : track->sprite.texture == screen.listBgButton[1].texture ? 1
                                                                                 : -1;
    return {text->Text(), text->horizontalAlignment, sprite, knob->anchoredPosition.x};
}

// The knob is compared with a small tolerance because a slide moves it there; the other three must
// match exactly. The text in what tells which row and step failed.
void ExpectLook(const SwitchLook& look, const SwitchLook& want, const std::string& what) {
    EXPECT_EQ(look.text, want.text) << what;
    EXPECT_EQ(look.alignment, want.alignment) << what;
    EXPECT_EQ(look.sprite, want.sprite) << what;
    EXPECT_NEAR(look.knobX, want.knobX, 0.01f) << what;
}

TEST_F(ScreenSettingTest, EachSwitchIsDrawnFromTheRecordAndSlidesItsKnobWhenPressed) {
    // The two looks mirror each other: the label moves to the other side and the knob travels from
    // 61 to -61, a distance of 122.
    const SwitchLook on{"ON", engine::HorizontalAlignment::Left, 0, 61.0f};
    const SwitchLook off{"OFF", engine::HorizontalAlignment::Right, 1, -61.0f};
    const struct {
        bool sound, vibration;
    } rows[] = {{true, true}, {false, true}, {true, false}, {false, false}};
    for (const auto& row : rows) {
        const std::string what =
            "sound " + std::to_string(row.sound) + ", vibration " + std::to_string(row.vibration);
        // The record is written before opening, because showing the screen is what draws the
        // switches from it.
        Player().sound = row.sound;
        Player().vibration = row.vibration;
        Open();
        auto sound = [&] {
            return LookOf(*setting, setting->imgSound, setting->txtSound, setting->iconToogleSound);
        };
        auto vibration = [&] {
            return LookOf(*setting, setting->imgVibration, setting->txtVibration,
                          setting->iconToogleVibration);
        };
        ExpectLook(sound(), row.sound ? on : off, what + ": sound on opening");
        ExpectLook(vibration(), row.vibration ? on : off, what + ": vibration on opening");

        ASSERT_TRUE(setting->btnSound->Click());
        ASSERT_TRUE(setting->btnVibration->Click());
        // The slide starts at the side of the old value, so a sound switch that was on sets out
        // from 61 towards -61.
        const float from = row.sound ? 61.0f : -61.0f;
        // After 0.05 s the knob must be more than 1 but less than 121 away from its start, out of
        // the full 122. That rules out both a knob that has not moved and one that jumps. The
        // further 0.06 s must be enough to complete the slide.
        Run(0.05f);
        const float midway = sound().knobX;
        EXPECT_GT(std::abs(midway - from), 1.0f) << what << ": the knob is on its way";
        EXPECT_LT(std::abs(midway - from), 121.0f) << what << ": and not there yet";
        Run(0.06f);
        ExpectLook(sound(), row.sound ? off : on, what + ": sound after its press");
        ExpectLook(vibration(), row.vibration ? off : on, what + ": vibration after its press");
        // Deactivates the screen directly, without the close button, so that the next row opens it
        // afresh with its own flags.
        setting->SetActive(false);
    }
}

TEST_F(ScreenSettingTest, PressesFlipTheRecordCountPushTheNewStateAndSaveAtOnce) {
    Open();
    // Pointers to members let the same steps run for both switches, each with its own flag,
    // counter and pair of event names.
    const struct {
        engine::Button* ScreenSetting::*button;
        bool PlayerData::*flag;
        int GameData::*count;
        const char* offEvent;
        const char* onEvent;
    } rows[] = {
        {&ScreenSetting::btnSound, &PlayerData::sound, &GameData::numberSoundClick,
         "setting_sound_off", "setting_sound_on"},
        {&ScreenSetting::btnVibration, &PlayerData::vibration, &GameData::numberVibrationClick,
         "setting_vibration_off", "setting_vibration_on"},
    };
    int saves = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.offEvent);
        // Cleared for each row, so the expected lists hold only this switch's events. The save
        // total below is not reset and runs on from 1 to 4 across both rows.
        services.pushed.clear();
        ASSERT_TRUE((setting->*row.button)->Click());
        EXPECT_FALSE(Player().*row.flag);
        EXPECT_EQ(Game().*row.count, 1);
        EXPECT_EQ(services.pushed, std::vector<std::string>{row.offEvent});
        EXPECT_EQ(log->Count(GameEvents::SAVE_DATA), ++saves) << "saved with the press";

        // The second press follows with no time run in between, so it must count even while the
        // knob is still sliding from the first.
        ASSERT_TRUE((setting->*row.button)->Click());
        EXPECT_TRUE(Player().*row.flag);
        EXPECT_EQ(Game().*row.count, 2);
        EXPECT_EQ(services.pushed, (std::vector<std::string>{row.offEvent, row.onEvent}));
        EXPECT_EQ(log->Count(GameEvents::SAVE_DATA), ++saves);
    }
    // Flipping switches must neither end the level nor move the game out of the Setting state.
    EXPECT_EQ(log->Count(GameEvents::END_LEVEL_ADS), 0);
    EXPECT_EQ(Game().gameState, GameState::Setting);
}

TEST_F(ScreenSettingTest, WithoutTheServicesHubTheSwitchesStillWork) {
    // Opening comes before the pool is emptied, so the press has to look up the hub and the
    // records anew. A hub pointer kept from the opening would still reach the fixture's services
    // and show up in the pushed list.
    Open();
    // Nothing registered any more: no hub, fresh records.
    PoolData::Clear();
    ASSERT_TRUE(setting->btnSound->Click());
    EXPECT_FALSE(Player().sound);
    EXPECT_EQ(Game().numberSoundClick, 1);
    EXPECT_TRUE(services.pushed.empty());
    EXPECT_EQ(log->Count(GameEvents::SAVE_DATA), 1);
}

TEST_F(ScreenSettingTest, SoundOffMutesTheOutputAtOnceAndVibrationOffStopsThePulses) {
    auto pulses = std::make_shared<int>(0);
    engine::Haptics::SetDevice(std::make_unique<CountingHaptics>(pulses));
    // Pulses are requested through the sound manager, so the count shows whether a request gets
    // past the vibration setting.
    SoundEffectManager& sounds = BuildSoundEffectManager(scene.CreateNode("Sounds"));
    Open();
    EXPECT_FALSE(Muted());
    sounds.HapticSelection();
    EXPECT_EQ(*pulses, 1);

    setting->btnSound->Click();
    EXPECT_TRUE(Muted()) << "a sound already playing goes quiet too";
    setting->btnVibration->Click();
    sounds.HapticSelection();
    EXPECT_EQ(*pulses, 1) << "no pulse with vibration off";

    setting->btnSound->Click();
    setting->btnVibration->Click();
    EXPECT_FALSE(Muted());
    // The count goes from 1 to 2, not 3: the request made while vibration was off is dropped, not
    // kept for later.
    sounds.HapticSelection();
    EXPECT_EQ(*pulses, 2);
}

TEST_F(ScreenSettingTest, OpeningAgainDrawsWhatTheRecordHoldsNow) {
    Open();
    setting->btnClose->Click();
    Run(0.5f);
    ASSERT_FALSE(setting->GetNode().ActiveSelf());
    // Changed elsewhere (a script, the developer panel) while the screen was closed.
    Player().sound = false;
    Player().vibration = false;
    // No switch has been pressed since the record changed, so the right labels, knob and mute can
    // only come from the opening itself.
    Open();
    EXPECT_EQ(setting->txtSound->Text(), "OFF");
    EXPECT_EQ(setting->txtVibration->Text(), "OFF");
    EXPECT_FLOAT_EQ(setting->iconToogleSound->anchoredPosition.x, -61.0f);
    EXPECT_TRUE(Muted()) << "and the output follows the record";
}

TEST_F(ScreenSettingTest, ASecondOpeningWhileOpenDoesNotFadeTheScreenInAgain) {
    setting->Show();
    // Stops partway through the fade, where a restarted one would be noticed.
    Run(0.15f);
    auto* fade = setting->GetNode().GetComponent<engine::CanvasGroup>();
    ASSERT_NE(fade, nullptr);
    const float alpha = fade->alpha;
    // Guards the check below: if alpha were still close to 0 here, a fade starting over from
    // transparent could not be told from one that carries on.
    ASSERT_GT(alpha, 0.2f);
    setting->Show();  // a second tap on the settings button
    EXPECT_GE(fade->alpha, alpha) << "no flash back to transparent";
    Run(0.5f);
    EXPECT_FLOAT_EQ(fade->alpha, 1.0f);
    EXPECT_TRUE(setting->IsOpen());
}

TEST_F(ScreenSettingTest, HidingAScreenClosedOrClosingDoesNotShowItAgain) {
    // SetUp builds the screen but does not show it, so this hides one that is already hidden.
    setting->Hide();
    EXPECT_FALSE(setting->GetNode().ActiveSelf()) << "never shown";
    Open();
    setting->btnClose->Click();
    Run(0.15f);
    auto* fade = setting->GetNode().GetComponent<engine::CanvasGroup>();
    const float alpha = fade->alpha;
    // The fade must be visibly under way, or a jump back to opaque would go unnoticed by the
    // comparison after the second tap.
    ASSERT_LT(alpha, 0.9f);
    setting->btnClose->Click();  // a second tap on close while it fades out
    setting->Hide();
    EXPECT_LE(fade->alpha, alpha);
    Run(0.5f);
    EXPECT_FALSE(setting->GetNode().ActiveSelf());
}

TEST_F(ScreenSettingTest, WhileOpenTouchesStopAtTheScreenAndClosingHandsThemBackToTheBoard) {
    const engine::Vector2 boardCentre{540.0f, 1100.0f};
    const engine::Vector2 corner{30.0f, 1890.0f};
    // The baseline: before opening, the same point does not hit the settings screen, so the later
    // hits are due to its being shown.
    EXPECT_FALSE(TouchLandsOnSetting(boardCentre));
    Open();
    EXPECT_TRUE(TouchLandsOnSetting(boardCentre));
    EXPECT_TRUE(TouchLandsOnSetting(corner)) << "the cover spans the whole screen";
    EXPECT_TRUE(screen->GetNode().ActiveSelf()) << "the in-game screen stays under it";

    ASSERT_TRUE(setting->btnClose->Click());
    // The screen stops being open with the press itself, while its node goes inactive only after
    // the fade. Presses are refused on the first condition, which is why the sound click below
    // leaves its counter at 0.
    EXPECT_FALSE(setting->IsOpen());
    setting->btnSound->Click();
    EXPECT_EQ(Game().numberSoundClick, 0) << "a switch pressed while the screen fades out";
    Run(0.5f);
    EXPECT_FALSE(setting->GetNode().ActiveSelf());
    EXPECT_FALSE(TouchLandsOnSetting(boardCentre));
    EXPECT_EQ(Game().gameState, GameState::Setting) << "closing leaves the state alone";
    EXPECT_EQ(log->Count(GameEvents::END_LEVEL_ADS), 0);
}

TEST_F(ScreenSettingTest, RestartCountsClosesAndEndsTheLevelOnceHoweverOftenItIsTapped) {
    // The game flow puts its own restart on the button when it starts; it must not run too.
    UIController::SetEvent(*setting->btnRestart, UIController::OnSettingRestart);
    // The extra handler is attached before opening. If it ran beside the screen's own, one tap
    // would raise END_LEVEL_ADS twice, and the count of 1 below would fail.
    Open();
    EXPECT_TRUE(setting->btnRestart->Click());
    EXPECT_FALSE(setting->btnRestart->Click()) << "a second tap during the fade";
    EXPECT_EQ(Game().numberRestartClick, 1);
    EXPECT_EQ(log->Count(GameEvents::END_LEVEL_ADS), 1);
    EXPECT_TRUE(services.Pushed("setting_restart"));
    EXPECT_FALSE(setting->IsOpen());
    Run(0.5f);
    EXPECT_FALSE(setting->GetNode().ActiveSelf());

    // Showing the screen again makes the restart button usable once more, so both totals go from 1
    // to 2.
    Open();
    EXPECT_TRUE(setting->btnRestart->Click()) << "each showing restarts once";
    EXPECT_EQ(Game().numberRestartClick, 2);
    EXPECT_EQ(log->Count(GameEvents::END_LEVEL_ADS), 2);
}

TEST_F(ScreenSettingTest, TheScreenContainerShowsItOverTheInGameScreenForTheSettingState) {
    auto& ui = canvasNode->AddComponent<UIGroup>();
    ui.screenInGame = screen;
    ui.screenSetting = setting;
    // The container chooses by the game state, which SetUp has left at Setting.
    ui.ShowScreenByGameState();
    Run(0.5f);
    EXPECT_EQ(ui.ActiveScreenNames(), (std::vector<std::string>{"ScreenInGame", "ScreenSetting"}));
    // A new level (the restart's end) shows the in-game screen alone.
    ui.ShowScreen(GameState::Playing);
    // No time is run after the switch to Playing, so the settings screen must leave the list
    // within that call.
    EXPECT_EQ(ui.ActiveScreenNames(), std::vector<std::string>{"ScreenInGame"});
    EXPECT_FALSE(setting->IsOpen());
}

TEST_F(ScreenSettingTest, TheComfortSwitchesAreDrawnFlipTheRecordSaveAtOnceAndCountNoCheat) {
    const SwitchLook on{"ON", engine::HorizontalAlignment::Left, 0, 61.0f};
    const SwitchLook off{"OFF", engine::HorizontalAlignment::Right, 1, -61.0f};
    // The table also carries the parts of each switch, because here the look is checked after both
    // presses as well as on opening.
    const struct {
        engine::Button* ScreenSetting::*button;
        engine::Image* ScreenSetting::*track;
        engine::Label* ScreenSetting::*text;
        engine::RectTransform* ScreenSetting::*knob;
        bool PlayerData::*flag;
        const char* onEvent;
        const char* offEvent;
    } rows[] = {
        {&ScreenSetting::btnReducedMotion, &ScreenSetting::imgReducedMotion,
         &ScreenSetting::txtReducedMotion, &ScreenSetting::iconToogleReducedMotion,
         &PlayerData::reducedMotion, "setting_reduced_motion_on", "setting_reduced_motion_off"},
        {&ScreenSetting::btnLeftHanded, &ScreenSetting::imgLeftHanded,
         &ScreenSetting::txtLeftHanded, &ScreenSetting::iconToogleLeftHanded,
         &PlayerData::leftHanded, "setting_left_handed_on", "setting_left_handed_off"},
    };
    int saves = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.onEvent);
        auto look = [&] {
            return LookOf(*setting, setting->*row.track, setting->*row.text, setting->*row.knob);
        };
        // Stored on from an earlier run: the screen opens showing it.
        Player().*row.flag = true;
        Open();
        ExpectLook(look(), on, "drawn from the record");
        // Cleared after opening, so only what the presses push is compared.
        services.pushed.clear();
        ASSERT_TRUE((setting->*row.button)->Click());
        EXPECT_FALSE(Player().*row.flag);
        EXPECT_EQ(services.pushed, std::vector<std::string>{row.offEvent});
        EXPECT_EQ(log->Count(GameEvents::SAVE_DATA), ++saves) << "saved with the press";
        // Lets the knob finish its slide; compared straight after the click it would still be near
        // its old side.
        Run(0.2f);
        ExpectLook(look(), off, "redrawn off");
        ASSERT_TRUE((setting->*row.button)->Click());
        EXPECT_TRUE(Player().*row.flag);
        EXPECT_EQ(services.pushed, (std::vector<std::string>{row.offEvent, row.onEvent}));
        EXPECT_EQ(log->Count(GameEvents::SAVE_DATA), ++saves);
        Run(0.2f);
        ExpectLook(look(), on, "redrawn on");
        setting->SetActive(false);
    }
    // The developer panel opens on exact counts of the sound and vibration presses only.
    EXPECT_EQ(Game().numberSoundClick, 0);
    // Both stay at 0 after four presses of the other switches, so those presses are not counted
    // here.
    EXPECT_EQ(Game().numberVibrationClick, 0);
    EXPECT_EQ(log->Count(GameEvents::END_LEVEL_ADS), 0);
}

TEST_F(ScreenSettingTest, TheComfortSwitchesActOnTheInGameScreenUnderneathAtOnce) {
    screen->AddPoolData();
    Game().abShop = true;
    Game().abClaimX3 = true;
    // With abClaimX3 set, the V2 table is the one in use, so the item is listed there. It costs 0,
    // which even a player without coins can afford.
    Config().shopConfigV2.listItemShop = {{NameItemShop::skinLine_2, 0, 22}};
    screen->ShowAnimIconShop();
    // Without a running wobble to begin with, the check that reduced motion stops it would pass
    // for nothing.
    ASSERT_TRUE(screen->tweerIconShop.IsActive()) << "the shop wobbles before";
    Open();

    // From here on no time is run, so each effect on the in-game screen must come from the click
    // itself and not from a later update.
    ASSERT_TRUE(setting->btnLeftHanded->Click());
    EXPECT_TRUE(screen->IsLeftHanded()) << "mirrored in the same frame as the press";
    ASSERT_TRUE(setting->btnReducedMotion->Click());
    EXPECT_FALSE(screen->tweerIconShop.IsActive()) << "the wobble stops with the press";
    // Stopping is not enough: a wobble cut off in mid-swing would leave the icon tilted, so its
    // rotation must return to 0.
    EXPECT_FLOAT_EQ(screen->btnShop->GetNode().localRotation.z, 0.0f);

    ASSERT_TRUE(setting->btnReducedMotion->Click());
    EXPECT_TRUE(screen->tweerIconShop.IsActive()) << "and starts again with the next";
    ASSERT_TRUE(setting->btnLeftHanded->Click());
    EXPECT_FALSE(screen->IsLeftHanded());
}

}  // namespace
}  // namespace linkfall
