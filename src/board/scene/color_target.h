#pragma once
// One goal counter: its kind, the count still needed and whether its tick has played. The
// board owns the counters so that goals and the win test work whether or not the in-game
// screen is there; the screen binds a view to each counter to show it.

#include "board/scene/board_view.h"
#include "frame/game_types.h"

namespace linkfall {

/// How one counter is shown (the screen's counter widget).
class IColorTargetView {
public:
    virtual ~IColorTargetView() = default;
    /// The number label shows `number`.
    virtual void SetNumber(int number) = 0;
    /// Shows or hides the number label.
    virtual void SetNumberShown(bool shown) = 0;
    /// Shows or hides the tick.
    virtual void SetTickShown(bool shown) = 0;
    /// Whether the counter's node is active in the hierarchy (the tick punch needs it).
    virtual bool IsCounterActive() const = 0;
    /// Punch-scales the tick by (1.25, 1.25, 1.25) over 0.3 s, vibrato 10, elasticity 1.
    virtual void PunchTick() = 0;
    /// The icon takes the picture and tint of `kind` for the current ball skin.
    virtual void SetSkin(PlayerType kind) = 0;
    /// Plays the arrival effect at the counter.
    virtual void PlayFxTarget() = 0;
};

/// One goal counter.
class ColorTarget {
public:
    PlayerType colorType = PlayerType::Unknown;  ///< a colour, AllBall or Box
    int numberColor = 0;                         ///< count still needed; never below 0
    bool isShowAnimTick = false;                 ///< the tick punch has played
    bool isShown = false;                        ///< the goal was above 0 at set-up
    ViewRef<IColorTargetView> view;              ///< the screen's widget, when there is one

    ColorTarget() = default;
    /// A counter of that kind, count 0.
    explicit ColorTarget(PlayerType kind) : colorType(kind) {}

    /// Count 0, tick not played, skin re-read.
    ColorTarget& Init();
    /// count = max(0, count + delta); tick shown exactly at 0, the number above 0; the first
    /// time the count reaches 0 on an active counter the tick punches. With `isUpdateNumber`
    /// the label shows the new count.
    void AddNumberColor(int _numberColor, bool isUpdateNumber);
    /// The label shows the count.
    void UpdateNumberColor();
    /// Met: nothing more is needed.
    bool isComplete() const { return numberColor <= 0; }
    /// The widget re-reads its icon for the current skin.
    void SetSkin();
    /// The widget plays its arrival effect.
    void PlayFxTarget();
};

}  // namespace linkfall
