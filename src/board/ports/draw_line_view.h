#pragma once
// The draw-line mode as the board sets up a draw-line level. The board places and scales the
// draw-line root and keeps its goals; the mode builds the puzzle. Without it a draw-line
// level shows its goals over an empty board.

namespace linkfall {

class LevelInfo;

/// The draw-line controller.
class IDrawLineView {
public:
    virtual ~IDrawLineView() = default;
    /// Hides the touch marker and the controller's node before the level is built.
    virtual void PrepareLevel() = 0;
    /// Builds the puzzle of `level`.
    virtual void InitLevel(const LevelInfo& level) = 0;
    /// After InitLevel: the goals and moves of `level` become those the puzzle is played
    /// with (mended where the record's could not be met); the board sets its counters from
    /// them. Without it the record's are used.
    virtual void MendGoals(LevelInfo& level) { (void)level; }
    /// Shows the controller's node when play begins.
    virtual void SetDrawLineShown(bool shown) = 0;
};

}  // namespace linkfall
