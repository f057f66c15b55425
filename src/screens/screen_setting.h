#pragma once
// The settings screen: the sound and vibration switches, the comfort options (reduced motion,
// a left-handed layout), a restart of the level and a close button, over a cover that dims
// the board and takes every touch. A switch takes effect at once and is saved at once; the
// screen draws the record afresh each time it shows.

#include <array>
#include <string_view>

#include "engine/render/texture.h"
#include "engine/tween/tween.h"
#include "frame/life_cycle.h"
#include "frame/screen_ui.h"

namespace engine {
class Button;
class Image;
class Label;
class RectTransform;
}  // namespace engine

namespace linkfall {

class GamePlayAnalyticEvent;
class PlayerData;

/// The settings screen (registered in PoolData as ScreenSetting).
class ScreenSetting : public ScreenUI, public IPoolData {
public:
    // Scene references, wired by BuildScreenSetting.
    engine::Button* btnClose = nullptr;
    engine::Button* btnRestart = nullptr;
    engine::Button* btnSound = nullptr;      ///< the sound switch
    engine::Button* btnVibration = nullptr;  ///< the vibration switch
    engine::Label* txtSound = nullptr;       ///< "ON" / "OFF" on the sound switch
    engine::Label* txtVibration = nullptr;
    engine::Image* imgSound = nullptr;  ///< the sound switch's track
    engine::Image* imgVibration = nullptr;
    engine::RectTransform* iconToogleSound = nullptr;  ///< the sound switch's knob
    engine::RectTransform* iconToogleVibration = nullptr;
    engine::Button* btnReducedMotion = nullptr;  ///< the reduced-motion switch
    engine::Button* btnLeftHanded = nullptr;     ///< the left-handed layout's switch
    engine::Label* txtReducedMotion = nullptr;
    engine::Label* txtLeftHanded = nullptr;
    engine::Image* imgReducedMotion = nullptr;
    engine::Image* imgLeftHanded = nullptr;
    engine::RectTransform* iconToogleReducedMotion = nullptr;
    engine::RectTransform* iconToogleLeftHanded = nullptr;
    /// Track pictures: [0] switch on, [1] switch off.
    std::array<engine::Sprite, 2> listBgButton{};

    /// Anchored x of a knob: +kKnobX when on, -kKnobX when off.
    static constexpr float kKnobX = 61.0f;
    /// How long a knob takes to slide across.
    static constexpr float kKnobSeconds = 0.1f;

    void AddPoolData() override;
    /// Wires close and the switches (once; BuildScreenSetting calls it).
    void InitButtons();

    /// Opens the screen drawn from the record; on a screen already open it only redraws.
    void Show() override;
    void Hide() override;
    /// Switched off at once (another screen took over).
    void OnDisable() override;
    /// Shown and not closing: its buttons act.
    bool IsOpen() const;
    /// Draws every switch from the record as it is now, at once (the screen is built before
    /// the record loads, so a level's start draws it again, open or not).
    void DrawFromRecord() { DrawSwitches(false); }

    /// Draws a switch for `isOn`: track picture, text and its alignment, knob slid (or set
    /// at once when not `animate`).
    void SetSwitch(engine::Image* track, engine::Label* text, engine::RectTransform* knob,
                   engine::TweenHandle& slide, bool isOn, bool animate);

private:
    void OnClickSound();
    void OnClickVibration();
    /// Flips a comfort option and lets the in-game screen under this one follow it at once.
    void OnClickComfort(bool PlayerData::*option, engine::Image* track, engine::Label* text,
                        engine::RectTransform* knob, engine::TweenHandle& slide,
                        std::string_view onEvent, std::string_view offEvent);
    void OnClickRestart();
    void DrawSwitches(bool animate);
    void Changed(const GamePlayAnalyticEvent& event);

    engine::TweenHandle m_SlideSound;
    engine::TweenHandle m_SlideVibration;
    engine::TweenHandle m_SlideReducedMotion;
    engine::TweenHandle m_SlideLeftHanded;
    bool m_Open = false;
    bool m_Restarted = false;
    bool m_Wired = false;
};

}  // namespace linkfall
