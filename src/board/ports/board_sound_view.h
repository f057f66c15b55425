#pragma once
// The board's sounds and the selection haptic pulse. Without a sound service the board is
// silent; nothing else changes.

namespace linkfall {

/// Sounds the board plays.
class IBoardSound {
public:
    virtual ~IBoardSound() = default;

    /// A ball joined the link; `numberBall` is the link's new length (the pitch rises).
    virtual void PLaySXdSelect(int numberBall) = 0;
    /// A link or booster removal of `number` balls.
    virtual void PlaySXBreak(int number) = 0;
    /// The rocket fires.
    virtual void PlaySXRocket() = 0;
    /// The bomb booster lands (silent unless the service plays it).
    virtual void PlaySBoom() {}
    /// The refresh booster shuffles the board (silent unless the service plays it).
    virtual void PlaySXRefresh() {}
    /// A light "selection" haptic pulse (the caller has checked the vibration setting).
    virtual void HapticSelection() = 0;
};

}  // namespace linkfall
