#include "screens/screen_setting.h"

#include "board/sound/sound_effect_manager.h"
#include "engine/scene/node.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "frame/analytics/level_events.h"
#include "frame/event_controller.h"
#include "frame/game_data.h"
#include "frame/game_events.h"
#include "frame/player_data.h"
#include "frame/pool_data.h"
#include "frame/ui_controller.h"
#include "screens/screen_in_game.h"
#include "screens/screen_ports.h"

namespace linkfall {
namespace {

void PushEvent(const GamePlayAnalyticEvent& event) {
    if (auto* services = PoolData::TryGet<IScreenServices>()) services->PushEvent(event);
}

}  // namespace

void ScreenSetting::AddPoolData() {
    PoolData::Add<ScreenSetting>(this);
}

void ScreenSetting::InitButtons() {
    if (m_Wired) return;
    m_Wired = true;
    if (btnClose != nullptr) btnClose->onClick.AddListener([this] { Hide(); });
    if (btnSound != nullptr) btnSound->onClick.AddListener([this] { OnClickSound(); });
    if (btnVibration != nullptr) btnVibration->onClick.AddListener([this] { OnClickVibration(); });
    if (btnReducedMotion != nullptr) {
        btnReducedMotion->onClick.AddListener([this] {
            OnClickComfort(&PlayerData::reducedMotion, imgReducedMotion, txtReducedMotion,
                           iconToogleReducedMotion, m_SlideReducedMotion,
                           "setting_reduced_motion_on", "setting_reduced_motion_off");
        });
    }
    if (btnLeftHanded != nullptr) {
        btnLeftHanded->onClick.AddListener([this] {
            OnClickComfort(&PlayerData::leftHanded, imgLeftHanded, txtLeftHanded,
                           iconToogleLeftHanded, m_SlideLeftHanded, "setting_left_handed_on",
                           "setting_left_handed_off");
        });
    }
    DrawSwitches(false);
}

bool ScreenSetting::IsOpen() const {
    return m_Open && GetNode().ActiveInHierarchy();
}

void ScreenSetting::Show() {
    // A second tap on the settings button (or a script, or the developer panel) finds the
    // screen open: fading it in again would flash it, so it is only drawn afresh.
    const bool wasOpen = IsOpen();
    m_Open = true;
    DrawSwitches(false);
    SoundEffectManager::ApplySoundSetting();
    if (wasOpen) return;
    m_Restarted = false;
    // The game flow puts its own restart on the button when it starts; the screen's does all
    // of it (the analytics and closing first), once per showing.
    if (btnRestart != nullptr) {
        btnRestart->interactable = true;
        btnRestart->onClick.RemoveAllListeners();
        btnRestart->onClick.AddListener([this] { OnClickRestart(); });
    }
    ScreenUI::Show();
}

void ScreenSetting::Hide() {
    // Closed or closing already: the fade out would start again from fully shown, a flash.
    if (!m_Open) return;
    m_Open = false;
    ScreenUI::Hide();
}

void ScreenSetting::OnDisable() {
    m_Open = false;
    m_SlideSound.Kill();
    m_SlideVibration.Kill();
    m_SlideReducedMotion.Kill();
    m_SlideLeftHanded.Kill();
}

void ScreenSetting::SetSwitch(engine::Image* track, engine::Label* text,
                              engine::RectTransform* knob, engine::TweenHandle& slide, bool isOn,
                              bool animate) {
    if (track != nullptr) track->sprite = listBgButton[isOn ? 0 : 1];
    if (text != nullptr) {
        text->SetText(isOn ? "ON" : "OFF");
        text->horizontalAlignment =
            isOn ? engine::HorizontalAlignment::Left : engine::HorizontalAlignment::Right;
    }
    if (knob == nullptr) return;
    slide.Kill();
    const float x = isOn ? kKnobX : -kKnobX;
    if (animate) {
        slide = engine::TweenAnchorPosX(*knob, x, kKnobSeconds).SetEase(engine::Ease::OutQuad);
    } else {
        knob->anchoredPosition.x = x;
    }
}

void ScreenSetting::DrawSwitches(bool animate) {
    const PlayerData& player = Player();
    SetSwitch(imgSound, txtSound, iconToogleSound, m_SlideSound, player.sound, animate);
    SetSwitch(imgVibration, txtVibration, iconToogleVibration, m_SlideVibration, player.vibration,
              animate);
    SetSwitch(imgReducedMotion, txtReducedMotion, iconToogleReducedMotion, m_SlideReducedMotion,
              player.reducedMotion, animate);
    SetSwitch(imgLeftHanded, txtLeftHanded, iconToogleLeftHanded, m_SlideLeftHanded,
              player.leftHanded, animate);
}

void ScreenSetting::OnClickSound() {
    if (!IsOpen()) return;
    Game().numberSoundClick += 1;
    PlayerData& player = Player();
    player.sound = !player.sound;
    SoundEffectManager::ApplySoundSetting();
    SetSwitch(imgSound, txtSound, iconToogleSound, m_SlideSound, player.sound, true);
    Changed(SettingSound(player.sound));
}

void ScreenSetting::OnClickVibration() {
    if (!IsOpen()) return;
    Game().numberVibrationClick += 1;
    PlayerData& player = Player();
    player.vibration = !player.vibration;
    SetSwitch(imgVibration, txtVibration, iconToogleVibration, m_SlideVibration, player.vibration,
              true);
    Changed(SettinVibration(player.vibration));
}

void ScreenSetting::OnClickComfort(bool PlayerData::*option, engine::Image* track,
                                   engine::Label* text, engine::RectTransform* knob,
                                   engine::TweenHandle& slide, std::string_view onEvent,
                                   std::string_view offEvent) {
    if (!IsOpen()) return;
    PlayerData& player = Player();
    const bool on = !(player.*option);
    player.*option = on;
    SetSwitch(track, text, knob, slide, on, true);
    // The in-game screen shows through the cover: the player sees the change as it is made.
    if (auto* inGame = PoolData::TryGet<ScreenInGame>()) inGame->FollowComfortOptions();
    Changed(LevelEvt(std::string(on ? onEvent : offEvent)));
}

void ScreenSetting::Changed(const GamePlayAnalyticEvent& event) {
    PushEvent(event);
    // The record is otherwise saved only at a level's end, a pause or a quit: a process
    // killed before then would forget the switch.
    EventController::CallEvent(GameEvents::SAVE_DATA);
}

void ScreenSetting::OnClickRestart() {
    if (!IsOpen() || m_Restarted) return;
    m_Restarted = true;
    btnRestart->interactable = false;
    Hide();
    // The game flow's restart pushes the event.
    UIController::OnSettingRestart();
}

}  // namespace linkfall
