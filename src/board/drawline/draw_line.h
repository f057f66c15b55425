#pragma once
// The draw-line mode on the board: it builds a level's puzzle (board/rules/draw_line_rules.h)
// as endpoints and lines on the draw-line root, turns the finger into strokes the rules
// judge, and plays what they return: the line as the finger moves, the failure mark, the
// joined pair's ring, the goal counters, the counted variant's moves and punches, and the
// level won or lost through the board. It takes touches only while the board is in play.

#include <optional>
#include <vector>

#include "board/ports/draw_line_view.h"
#include "board/rules/draw_line_rules.h"
#include "engine/base/color.h"
#include "engine/base/vector.h"
#include "engine/input/pointer_events.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace engine {
class LineRenderer;
class Node;
class SpriteRenderer;
}  // namespace engine

namespace linkfall {

class BallDraw;
class GamePlayGroup;

/// The draw-line controller, on a node of the draw-line root.
class DrawLine : public engine::Component, public IDrawLineView {
public:
    /// Builds the controller and its scene parts under `root` (the board's gamePlayTwoDot).
    static DrawLine& Build(engine::Node& root, GamePlayGroup& board);

    engine::Node* puzzleRoot = nullptr;  ///< holds the puzzle, fitted to the view
    engine::SpriteRenderer* backgroundBoard = nullptr;
    engine::Node* groupCells = nullptr;         ///< a faint dot on every cell
    engine::Node* groupLine = nullptr;          ///< one line per pair
    engine::Node* groupBall = nullptr;          ///< the endpoints
    engine::SpriteRenderer* spTouch = nullptr;  ///< follows the finger while drawing
    engine::SpriteRenderer* spFail = nullptr;   ///< where the stroke touched
    std::vector<BallDraw*> listBallDraw;        ///< pair by pair: first end, partner

    // IDrawLineView.
    void PrepareLevel() override;
    void InitLevel(const LevelInfo& level) override;
    void MendGoals(LevelInfo& level) override;
    void SetDrawLineShown(bool shown) override;

    /// Reads the finger and advances the stroke.
    void Update(float deltaTime) override;

    /// A press on an endpoint (from its pointer handler).
    void OnEndpointPressed(BallDraw& ball, const engine::PointerEventData& eventData);

    /// The puzzle as the rules hold it.
    const rules::DrawLinePuzzle& Puzzle() const { return m_Puzzle; }
    /// Whether strokes are taken (play has begun).
    bool IsShown() const { return m_Shown; }
    /// Screen pixels of a puzzle point; none without a camera.
    std::optional<engine::Vector2> ScreenOf(rules::DrawPoint point) const;
    /// Screen pixels of the centre of a cell of the puzzle's board (row 0 at the top); none
    /// off the board.
    std::optional<engine::Vector2> CellScreenPosition(int row, int column) const;

private:
    void ClearPuzzle();
    void Fit();
    rules::DrawPoint PuzzlePoint(engine::Vector2 screen) const;
    engine::Vector3 WorldOf(rules::DrawPoint point) const;
    void Play(const rules::StrokeResult& result);
    void ShowLine(int pair);
    void TintCells();
    void ShowGoal(const rules::StrokeResult& result);
    void ShowMoves(const rules::StrokeResult& result);
    void ShowFail(rules::DrawPoint at);
    void HideMarks();
    void CancelStroke();
    BallDraw* Endpoint(int pair, int side) const;

    GamePlayGroup* m_Board = nullptr;
    rules::DrawLinePuzzle m_Puzzle;
    std::vector<engine::LineRenderer*> m_Lines;    ///< per pair
    std::vector<engine::SpriteRenderer*> m_Cells;  ///< row by row, row 0 at the top
    engine::Color m_CellColour;
    engine::TweenHandle m_FailTween;
    float m_LineWidth = 0.2f;  ///< puzzle units
    bool m_Shown = false;
    int m_Finger = -1;
};

}  // namespace linkfall
