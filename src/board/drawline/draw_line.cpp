/*
 * Lays out a draw-line level as sprites and lines, feeds finger positions to rules::DrawLinePuzzle
 * and shows the results it returns. InitLevel fills m_Puzzle and the per-pair lists, so it has to
 * run before MendGoals, which reads goals and moves back from m_Puzzle. A stroke starts in
 * OnEndpointPressed and is extended or released from Update; each StrokeResult goes to Play, which
 * turns it into pictures, sounds, counters and the end of the level. Puzzle coordinates have their
 * origin at the board's centre with y upwards, and puzzleRoot's transform, renewed by Fit, maps
 * them to the world.
 */
#include "board/drawline/draw_line.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "board/drawline/ball_draw.h"
#include "board/drawline/draw_line_art.h"
#include "board/scene/ball_art.h"
#include "board/scene/color_target.h"
#include "board/scene/game_play_group.h"
#include "content/level_info.h"
#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/render/line_renderer.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tween_shortcuts.h"
#include "frame/analytics/level_events.h"
#include "frame/base_behaviour.h"
#include "frame/game_data.h"
#include "frame/player_data.h"

namespace linkfall {
namespace {

using Event = rules::StrokeResult::Event;

// Sizes in puzzle units (one cell is one unit).
constexpr float kGrabRadius = 0.45f;  // a finger needs this much, whatever the picture's size
// The endpoint radius handed to the rules. Both radii stay below kGrabRadius, and two grab circles
// one cell apart still do not overlap, since 0.45 + 0.45 is less than 1.
constexpr float kRadiusDefault = 0.4f;
constexpr float kRadiusSmall = 0.3f;
constexpr float kLineWidthDefault = 0.22f;
constexpr float kLineWidthSmall = 0.18f;
// A small puzzle is drawn a little larger than the ball board's cells, never more.
constexpr float kMaxCellScale = 1.0f;
constexpr float kViewSizeReference = 5.0f;
// Fit takes this off the view on each side before dividing by the cell count, so it is measured in
// world units and does not shrink with a large puzzle.
constexpr float kMargin = 0.3f;

constexpr engine::Color kBackgroundDark{0.21f, 0.21f, 0.21f, 0.92f};
constexpr engine::Color kBackgroundLight{0.42f, 0.46f, 0.52f, 0.22f};
constexpr engine::Color kCellDark{1.0f, 1.0f, 1.0f, 0.07f};
constexpr engine::Color kCellLight{1.0f, 1.0f, 1.0f, 0.6f};

// Walks a copy of the child list, since destroying a child may change the parent's own list.
// Tweens are killed first so that none goes on writing to a destroyed node.
void DestroyChildren(engine::Node* parent) {
    if (parent == nullptr) return;
    const std::vector<engine::Node*> children = parent->Children();
    for (engine::Node* child : children) {
        engine::TweenManager::KillByTarget(*child);
        child->SetActive(false);
        child->GetScene().Destroy(*child);
    }
}

engine::SpriteRenderer& AddSprite(engine::Node& parent, const char* name, int layer, int order) {
    engine::Node& node = parent.GetScene().CreateNode(name, &parent);
    auto& sprite = node.AddComponent<engine::SpriteRenderer>();
    sprite.sortingLayer = layer;
    sprite.sortingOrder = order;
    return sprite;
}

// Writes one goal into the level field of its colour or kind. A kind without a field here leaves
// the record as it was.
void SetGoal(LevelInfo& level, PlayerType kind, int count) {
    switch (kind) {
        case PlayerType::PlayerRed:
            level.r_Balls = count;
            break;
        case PlayerType::PlayerGreen:
            level.g_Balls = count;
            break;
        case PlayerType::PlayerBlue:
            level.b_Balls = count;
            break;
        case PlayerType::PlayerYellow:
            level.y_Balls = count;
            break;
        case PlayerType::PlayerPurple:
            level.p_Balls = count;
            break;
        case PlayerType::AllBall:
            level.Any_Balls = count;
            break;
        case PlayerType::Box:
            level.Boxes = count;
            break;
        default:
            break;
    }
}

}  // namespace

// Creates the parts that outlive a single level. spTouch and spFail hang directly under the puzzle
// node and not in one of the three groups, so ClearPuzzle hides them but does not destroy them.
// The sorting orders stack the board layer as background -10, cells -9, lines -1 and touch disc 1.
DrawLine& DrawLine::Build(engine::Node& root, GamePlayGroup& board) {
    engine::Scene& scene = root.GetScene();
    engine::Node& node = scene.CreateNode("drawDot", &root);
    auto& drawLine = node.AddComponent<DrawLine>();
    drawLine.m_Board = &board;
    engine::Node& puzzle = scene.CreateNode("puzzle", &node);
    drawLine.puzzleRoot = &puzzle;
    drawLine.backgroundBoard =
        &AddSprite(puzzle, "backgroundBoard", engine::SortingLayer::Board, -10);
    drawLine.groupCells = &scene.CreateNode("groupCells", &puzzle);
    drawLine.groupLine = &scene.CreateNode("groupLine", &puzzle);
    drawLine.groupBall = &scene.CreateNode("groupBall", &puzzle);
    drawLine.spTouch = &AddSprite(puzzle, "spTouch", engine::SortingLayer::Board, 1);
    drawLine.spTouch->sprite = DrawLineArt::GetSprite(DrawLineArt::kTouch);
    drawLine.spTouch->GetNode().SetActive(false);
    drawLine.spFail = &AddSprite(puzzle, "spFail", engine::SortingLayer::Effects, 0);
    drawLine.spFail->sprite = DrawLineArt::GetSprite(DrawLineArt::kFail);
    drawLine.spFail->GetNode().SetActive(false);
    return drawLine;
}

// A stroke still open at this point is not released here; the next Update finds m_Shown false and
// cancels it.
void DrawLine::PrepareLevel() {
    m_Shown = false;
    HideMarks();
}

void DrawLine::SetDrawLineShown(bool shown) {
    m_Shown = shown;
    if (!shown) CancelStroke();
}

// The three lists hold plain pointers into the destroyed groups, so they are emptied together with
// them. Fit walks m_Lines in each Update and would otherwise write through dead pointers. m_Puzzle
// keeps its old content until InitLevel assigns the new one.
void DrawLine::ClearPuzzle() {
    DestroyChildren(groupCells);
    DestroyChildren(groupLine);
    DestroyChildren(groupBall);
    listBallDraw.clear();
    m_Lines.clear();
    m_Cells.clear();
    m_Finger = -1;
    HideMarks();
}

void DrawLine::InitLevel(const LevelInfo& level) {
    ClearPuzzle();
    const GameData& game = _BaseBehaviour::Game();
    // Two separate flags are at work: this one picks the sizes of endpoints, balls and lines,
    // while abGamePlayTwoDotV2 picks the colours and goes into the rules' setup.
    const bool small = game.abDataTwoDotV2;
    rules::DrawLineSetup setup = rules::DrawLinePuzzle::SetupOf(level, game.abGamePlayTwoDotV2);
    setup.geometry.endpointRadius = small ? kRadiusSmall : kRadiusDefault;
    std::vector<std::string> problems;
    m_Puzzle = rules::DrawLinePuzzle::Build(setup, &problems);
    // Problems found while building are only logged; the puzzle that Build returned is used all
    // the same.
    for (const std::string& text : problems) {
        engine::Log::Warning("level " + std::to_string(_BaseBehaviour::Player().level) +
                             " (draw-line puzzle): " + text);
    }

    if (backgroundBoard != nullptr) {
        backgroundBoard->color = game.abGamePlayTwoDotV2 ? kBackgroundDark : kBackgroundLight;
        // The extra 0.16 leaves a border of 0.08 units around the outer cells.
        backgroundBoard->sprite =
            DrawLineArt::BoardSprite(static_cast<float>(m_Puzzle.Columns()) + 0.16f,
                                     static_cast<float>(m_Puzzle.Rows()) + 0.16f);
    }
    const engine::Sprite dot = DrawLineArt::GetSprite(DrawLineArt::kCell);
    const engine::Color dotColour = game.abGamePlayTwoDotV2 ? kCellDark : kCellLight;
    m_CellColour = dotColour;
    for (int r = 0; r < m_Puzzle.Rows(); ++r) {
        for (int c = 0; c < m_Puzzle.Columns(); ++c) {
            engine::SpriteRenderer& cell =
                AddSprite(*groupCells, "cell", engine::SortingLayer::Board, -9);
            cell.sprite = dot;
            cell.color = dotColour;
            m_Cells.push_back(&cell);
            // Centres the grid on the origin with row 0 at the top. With 5 columns x runs from -2
            // to 2, with 4 from -1.5 to 1.5. CellScreenPosition uses the same formula and
            // TintCells its inverse, so the three must change together.
            cell.GetNode().localPosition = {
                static_cast<float>(c) - 0.5f * static_cast<float>(m_Puzzle.Columns() - 1),
                0.5f * static_cast<float>(m_Puzzle.Rows() - 1) - static_cast<float>(r), 0.0f};
        }
    }

    m_LineWidth = small ? kLineWidthSmall : kLineWidthDefault;
    const float size = small ? BallDraw::kSizeSmall : BallDraw::kSizeDefault;
    for (int i = 0; i < m_Puzzle.PairCount(); ++i) {
        const rules::DrawPair& pair = m_Puzzle.Pair(i);
        const BallData data = m_Board != nullptr ? m_Board->GetBallData(pair.colour) : BallData{};
        const engine::Color colour = data.color;
        engine::Sprite picture = BallArt::GetSprite(data.iconBall);
        // A colour whose configured icon gives no valid sprite falls back to the picture named by
        // BallSpriteName.
        if (!picture.IsValid())
            picture = BallArt::GetSprite(BallArt::BallSpriteName(pair.colour, 0));
        BallDraw* ends[2] = {};
        for (int side = 0; side < 2; ++side) {
            BallDraw& ball = BallDraw::Create(*groupBall, *this, i, side);
            ball.GetNode().localPosition = {pair.ends[side].x, pair.ends[side].y, 0.0f};
            ball.InitBall(pair.colour, colour, picture, size, kGrabRadius);
            // The push order is what Endpoint relies on: pair i takes the places 2 * i and 2 * i +
            // 1.
            listBallDraw.push_back(&ball);
            ends[side] = &ball;
        }
        // The ends can be linked only now, when both balls of the pair exist.
        ends[0]->ballConnect = ends[1];
        ends[1]->ballConnect = ends[0];

        engine::Node& lineNode = groupLine->GetScene().CreateNode("lineRender", groupLine);
        auto& line = lineNode.AddComponent<engine::LineRenderer>();
        // With local space the line takes puzzle coordinates as they are, and moves and scales
        // with puzzleRoot.
        line.useWorldSpace = false;
        line.sortingLayer = engine::SortingLayer::Board;
        line.sortingOrder = -1;
        line.startColor = colour;
        line.endColor = colour;
        if (m_Board != nullptr && m_Board->lineRender != nullptr) {
            // The link line's material, so a line skin shows here too.
            line.texture = m_Board->lineRender->texture;
            line.textureTileLength = m_Board->lineRender->textureTileLength;
        }
        m_Lines.push_back(&line);
    }
    // Has to come last, as it reads the new puzzle's size and sets the width of the lines just
    // made.
    Fit();
}

// Copies the goals as the built puzzle holds them back into the level record. Moves are
// overwritten only in the variant that counts them; otherwise the board is given the record's own
// number.
void DrawLine::MendGoals(LevelInfo& level) {
    // The board sets its counters and moves from the record, so they show what is played.
    for (PlayerType kind : rules::GoalCounts::kKinds) {
        SetGoal(level, kind, m_Puzzle.Goals().Count(kind));
    }
    if (m_Puzzle.CountsMoves()) level.moves = m_Puzzle.MovesLeft();
    if (m_Board != nullptr) m_Board->SetDrawLineMoves(level.moves);
}

// Places and scales the puzzle inside the visible band. It runs again in each Update, so a changed
// screen size, camera or band is picked up without a separate event. Without a board or camera the
// old placement stays.
void DrawLine::Fit() {
    if (puzzleRoot == nullptr || m_Board == nullptr) return;
    const engine::Camera* camera = m_Board->BoardCamera();
    if (camera == nullptr) return;
    const engine::Vector2 screen = engine::Screen::Size();
    // A screen that reports no size yet would mean a division by zero, so the camera's own aspect
    // is used then.
    const float aspect = screen.x > 0.0f && screen.y > 0.0f ? screen.x / screen.y : camera->aspect;
    const float halfHeight = camera->orthographicSize;
    const float halfWidth = halfHeight * aspect;
    const engine::Vector3 eye = camera->GetNode().Position();
    float top = eye.y + halfHeight;
    float bottom = eye.y - halfHeight;
    // Between the top bar and the bottom row, where a finger can reach every endpoint.
    const IInGameView* view = m_Board->screenInGame.Get();
    const ScreenBand band = view != nullptr ? view->BoardBand() : ScreenBand{};
    if (!band.IsEmpty() && screen.y > 0.0f) {
        // Band edges are pixels counted down from the top of the screen. With a half height of 5
        // and 2000 pixels, one pixel is 0.005 units, so a band from 200 to 1700 runs from 4 above
        // the eye to 3.5 below it.
        const float unitsPerPixel = 2.0f * halfHeight / screen.y;
        top = eye.y + halfHeight - band.top * unitsPerPixel;
        bottom = eye.y + halfHeight - band.bottom * unitsPerPixel;
    }
    const float columns = static_cast<float>(std::max(1, m_Puzzle.Columns()));
    const float rows = static_cast<float>(std::max(1, m_Puzzle.Rows()));
    // The smallest of three limits wins: the largest allowed cell, the width and the height. With
    // half height 5, half width 2.5 and 7 columns, the width gives (5 - 0.6) / 7, about 0.63,
    // which beats the cell limit of 1.
    float scale = kMaxCellScale * halfHeight / kViewSizeReference;
    scale = std::min(scale, (2.0f * halfWidth - 2.0f * kMargin) / columns);
    scale = std::min(scale, (top - bottom - 2.0f * kMargin) / rows);
    // A very narrow band can make the limits above zero or negative. The floor keeps the scale
    // positive, since PuzzlePoint divides by it.
    scale = std::max(scale, 0.05f);
    puzzleRoot->SetPosition({eye.x, 0.5f * (top + bottom), 0.0f});
    const engine::Node* parent = puzzleRoot->Parent();
    const engine::Vector3 parentScale =
        parent != nullptr ? parent->LossyScale() : engine::Vector3::One();
    // Divides out the parent's scale so that the size in the world equals scale: under a parent at
    // 0.5, a scale of 0.8 needs a local 1.6.
    puzzleRoot->localScale = {parentScale.x != 0.0f ? scale / parentScale.x : scale,
                              parentScale.y != 0.0f ? scale / parentScale.y : scale, 1.0f};
    for (engine::LineRenderer* line : m_Lines) {
        line->startWidth = m_LineWidth * scale;
        line->endWidth = m_LineWidth * scale;
    }
}

engine::Vector3 DrawLine::WorldOf(rules::DrawPoint point) const {
    const engine::Vector3 at = puzzleRoot->Position();
    const engine::Vector3 scale = puzzleRoot->LossyScale();
    return {at.x + point.x * scale.x, at.y + point.y * scale.y, 0.0f};
}

// The inverse of WorldOf, using position and scale only, so puzzleRoot must not be rotated. With
// the root at (0, -1) and scale 0.8, world (1.6, -0.2) becomes (2, 1). Without a camera, or at
// zero scale, it gives a default point. m_Board must be set, which Update checks before calling.
rules::DrawPoint DrawLine::PuzzlePoint(engine::Vector2 screen) const {
    const engine::Camera* camera = m_Board->BoardCamera();
    if (camera == nullptr || puzzleRoot == nullptr) return {};
    const engine::Vector3 world = camera->ScreenToWorldPoint(screen, engine::Screen::Size());
    const engine::Vector3 at = puzzleRoot->Position();
    const engine::Vector3 scale = puzzleRoot->LossyScale();
    if (scale.x == 0.0f || scale.y == 0.0f) return {};
    return {(world.x - at.x) / scale.x, (world.y - at.y) / scale.y};
}

std::optional<engine::Vector2> DrawLine::ScreenOf(rules::DrawPoint point) const {
    const engine::Camera* camera = m_Board != nullptr ? m_Board->BoardCamera() : nullptr;
    if (camera == nullptr || puzzleRoot == nullptr) return std::nullopt;
    return camera->WorldToScreenPoint(WorldOf(point), engine::Screen::Size());
}

std::optional<engine::Vector2> DrawLine::CellScreenPosition(int row, int column) const {
    if (row < 0 || column < 0 || row >= m_Puzzle.Rows() || column >= m_Puzzle.Columns())
        return std::nullopt;
    return ScreenOf({static_cast<float>(column) - 0.5f * static_cast<float>(m_Puzzle.Columns() - 1),
                     0.5f * static_cast<float>(m_Puzzle.Rows() - 1) - static_cast<float>(row)});
}

// Pair 3, side 1 is entry 7. A negative or too large pair gives null, but side is not checked and
// has to be 0 or 1.
BallDraw* DrawLine::Endpoint(int pair, int side) const {
    const std::size_t at = static_cast<std::size_t>(2 * pair + side);
    return pair >= 0 && at < listBallDraw.size() ? listBallDraw[at] : nullptr;
}

// Fits the puzzle and takes over the board's moves even when nobody is drawing; the rest advances
// an open stroke. Leaving play or hiding the mode in mid-stroke cancels it.
void DrawLine::Update(float /*deltaTime*/) {
    if (m_Board == nullptr) return;
    Fit();
    // Moves the board was given (a continue after the moves ran out) reach the puzzle; the
    // puzzle's own changes are handed to the board as they happen.
    if (m_Puzzle.CountsMoves() && m_Board->MovesLeft() != m_Puzzle.MovesLeft())
        m_Puzzle.ContinueWithMoves(m_Board->MovesLeft(), true);
    if (!m_Puzzle.IsDrawing()) return;
    if (!m_Shown || m_Board->PlayState() != StatePlayGame::IsPlay) {
        CancelStroke();
        return;
    }
    // The stroke follows its own finger while it is down, else the first finger down; it
    // ends when no finger is down, so two fingers lifted at once cannot leave it hanging.
    const engine::Touch* follow = nullptr;
    const engine::Touch* lifted = nullptr;
    for (const engine::Touch& touch : engine::Input::Touches()) {
        const bool down =
            touch.phase != engine::TouchPhase::Ended && touch.phase != engine::TouchPhase::Canceled;
        // The first finger down is kept until the stroke's own finger turns up in the list. With
        // fingers 3 and 5 down and m_Finger 5, follow is first 3 and then 5; if 5 is gone, it
        // stays 3.
        if (down && (follow == nullptr || touch.fingerId == m_Finger)) follow = &touch;
        if (touch.fingerId == m_Finger && touch.phase == engine::TouchPhase::Ended) lifted = &touch;
    }
    if (follow == nullptr) {
        // A lift counts where the finger left the screen; a cancel only lets the stroke go.
        if (lifted != nullptr) Play(m_Puzzle.Extend(PuzzlePoint(lifted->position)));
        // Extending to the lift point may already have ended the stroke, for instance by joining
        // the pair, so the puzzle is asked again before it is released.
        if (m_Puzzle.IsDrawing()) Play(m_Puzzle.Release());
        return;
    }
    // Remembers a finger that took the stroke over, so it keeps the stroke even if another finger
    // comes down later.
    m_Finger = follow->fingerId;
    Play(m_Puzzle.Extend(PuzzlePoint(follow->position)));
    if (m_Puzzle.IsDrawing() && spTouch != nullptr) {
        // The disc sits at the end of the stroke as the rules hold it, which need not be the raw
        // finger position.
        const rules::DrawPoint last = m_Puzzle.Stroke().back();
        spTouch->GetNode().localPosition = {last.x, last.y, 0.0f};
    }
}

void DrawLine::OnEndpointPressed(BallDraw& ball, const engine::PointerEventData& eventData) {
    // Only one finger starts a stroke, and only while the level is in play.
    if (!m_Shown || m_Board == nullptr || m_Board->PlayState() != StatePlayGame::IsPlay ||
        engine::Input::TouchCount() != 1 || m_Puzzle.IsDrawing()) {
        return;
    }
    // Set before the rules have accepted the grab. A refused grab does no harm, because Update
    // reads m_Finger only while a stroke is open.
    m_Finger = eventData.fingerId;
    Play(m_Puzzle.Grab(ball.pair, ball.side));
}

// Shows one result of the rules. m_Board must be set: strokes begin only in OnEndpointPressed,
// which checks it. Sound, game view and services may each be absent and are tested where they are
// used.
void DrawLine::Play(const rules::StrokeResult& result) {
    if (result.event == Event::None && !result.reopened) return;
    const bool counted = m_Puzzle.CountsMoves();
    const int pair = result.pair;
    IBoardSound* sounds = m_Board->sound.Get();
    // Undoes the joined look before the event itself is shown: both ends are disconnected, the
    // line and tints are redrawn and the goal counter is set again.
    if (result.reopened) {
        for (int side = 0; side < 2; ++side) {
            if (BallDraw* end = Endpoint(pair, side)) end->SetConnected(false);
        }
        ShowLine(pair);
        TintCells();
        ShowGoal(result);
    }
    // Comes before the outcome below, so the counter already shows the last move spent when the
    // loss is announced.
    if (result.moveCharged) ShowMoves(result);
    switch (result.event) {
        case Event::Started: {
            ShowLine(pair);
            BallDraw* from = Endpoint(pair, m_Puzzle.StrokeSide());
            if (spTouch != nullptr && from != nullptr) {
                spTouch->color = from->spBallDraw->color;
                spTouch->color.a = 0.45f;
                // The ball's position can be copied as it is, because groupBall and the disc share
                // the puzzle node as parent and nothing here moves groupBall.
                spTouch->GetNode().localPosition = from->GetNode().localPosition;
                spTouch->GetNode().localScale = {0.9f, 0.9f, 1.0f};
                spTouch->GetNode().SetActive(true);
            }
            if (counted && from != nullptr) from->Punch();
            if (sounds != nullptr) sounds->PLaySXdSelect(1);
            if (_BaseBehaviour::Player().vibration) m_Board->PlaySelectHaptic();
            break;
        }
        case Event::Moved:
            ShowLine(pair);
            break;
        // The failure mark stays up after this; it goes when the stroke is released or cancelled
        // and HideMarks runs.
        case Event::Failed:
            ShowLine(pair);
            ShowFail(result.faultAt);
            if (_BaseBehaviour::Player().vibration) m_Board->PlaySelectHaptic();
            break;
        case Event::Joined: {
            ShowLine(pair);
            for (int side = 0; side < 2; ++side) {
                if (BallDraw* end = Endpoint(pair, side)) end->SetConnected(true);
            }
            // The stroke has just ended at the partner, the end it did not start from.
            const rules::DrawPoint arrived = m_Puzzle.Line(pair).back();
            const rules::DrawPair& ends = m_Puzzle.Pair(pair);
            // An exact comparison, so it depends on the joined line ending on the endpoint's own
            // coordinates. Any last point other than ends[1] is taken as side 0.
            const int partnerSide = arrived == ends.ends[1] ? 1 : 0;
            if (counted) {
                if (BallDraw* partner = Endpoint(pair, partnerSide)) partner->Punch();
            }
            TintCells();
            ShowGoal(result);
            m_Board->Goals().GetBallColor(result.colour).PlayFxTarget();
            if (sounds != nullptr) sounds->PlaySXBreak(2);
            HideMarks();
            break;
        }
        case Event::Released:
            ShowLine(pair);
            HideMarks();
            break;
        case Event::None:
        case Event::Refused:
            break;
    }
    // The event is tested along with the outcome, so a later result that merely still carries the
    // same outcome does not announce the end again. A loss can come from a join or from a charged
    // move, a win only from a join.
    if (result.outcome == rules::Outcome::Won && result.event == Event::Joined) {
        m_Board->ShowVictory();
    } else if (result.outcome == rules::Outcome::OutOfMoves &&
               (result.event == Event::Joined || result.moveCharged)) {
        if (IBoardServices* hub = m_Board->services.Get()) hub->PushEvent(LoseGameOver());
        m_Board->ShowGameLose();
    }
}

// Redraws one pair's line from the points the rules hold now; with no points the line becomes
// empty. The colour is read from the pair's first ball, or is white if there is none.
void DrawLine::ShowLine(int pair) {
    if (pair < 0 || static_cast<std::size_t>(pair) >= m_Lines.size()) return;
    engine::LineRenderer& line = *m_Lines[static_cast<std::size_t>(pair)];
    // Resized rather than replaced, so a growing stroke reuses the line's buffer.
    const std::span<const rules::DrawPoint> points = m_Puzzle.Line(pair);
    line.SetPositionCount(static_cast<int>(points.size()));
    for (std::size_t i = 0; i < points.size(); ++i)
        line.SetPosition(static_cast<int>(i), {points[i].x, points[i].y, 0.0f});
    // A stroke that no longer counts fades, so the player sees it will not join.
    engine::Color colour = Endpoint(pair, 0) != nullptr ? Endpoint(pair, 0)->spBallDraw->color
                                                        : engine::Color::White();
    // Only the pair being drawn can fade. Finished lines get their full colour back on their next
    // redraw.
    if (pair == m_Puzzle.StrokePair() && !m_Puzzle.StrokeCounts()) colour.a = 0.35f;
    line.startColor = colour;
    line.endColor = colour;
}

// Starts from plain cells each time, so a reopened pair loses its tint without any record of which
// cells it had. Where two joined lines share a cell, the later pair's colour stays.
void DrawLine::TintCells() {
    // The cells a joined line runs through take its colour, so the board shows what is done.
    for (engine::SpriteRenderer* cell : m_Cells) cell->color = m_CellColour;
    const int columns = m_Puzzle.Columns();
    const int rows = m_Puzzle.Rows();
    for (int pair = 0; pair < m_Puzzle.PairCount(); ++pair) {
        if (!m_Puzzle.IsJoined(pair) || Endpoint(pair, 0) == nullptr) continue;
        engine::Color tint = Endpoint(pair, 0)->spBallDraw->color;
        tint.a = 0.32f;
        for (const rules::DrawPoint point : m_Puzzle.Line(pair)) {
            // Rounds a point to its nearest cell. With 5 columns, x = -0.6 gives 1.4 and so column
            // 1, while x = 2.7 gives 4.7, rounds to 5 and is skipped below as off the board.
            const int column =
                static_cast<int>(std::lround(point.x + 0.5f * static_cast<float>(columns - 1)));
            const int row =
                static_cast<int>(std::lround(0.5f * static_cast<float>(rows - 1) - point.y));
            if (row < 0 || column < 0 || row >= rows || column >= columns) continue;
            // m_Cells was filled row by row, so row 2, column 1 of a board with 5 columns is entry
            // 11.
            const std::size_t at = static_cast<std::size_t>(row * columns + column);
            if (at < m_Cells.size()) m_Cells[at]->color = tint;
        }
    }
}

void DrawLine::ShowGoal(const rules::StrokeResult& result) {
    m_Board->Goals().ShowCount(result.colour, result.goal, true);
}

// The board has to learn the new count here. Update compares it with the puzzle's and would
// otherwise hand the old number back to the puzzle as if moves had been added.
void DrawLine::ShowMoves(const rules::StrokeResult& result) {
    m_Board->SetDrawLineMoves(result.movesLeft);
    if (IInGameView* view = m_Board->screenInGame.Get()) view->SetMove(result.movesLeft);
}

// While the mark is visible further faults are ignored, so it stays at the first one and its
// bounce does not restart. It grows from zero to 0.6 of a unit in half a second.
void DrawLine::ShowFail(rules::DrawPoint at) {
    if (spFail == nullptr || spFail->GetNode().ActiveInHierarchy()) return;
    engine::Node& mark = spFail->GetNode();
    m_FailTween.Kill();
    mark.localPosition = {at.x, at.y, 0.0f};
    mark.localScale = {0.0f, 0.0f, 1.0f};
    mark.SetActive(true);
    m_FailTween =
        engine::TweenScale(mark, {0.6f, 0.6f, 1.0f}, 0.5f).SetEase(engine::Ease::OutBounce);
}

// The tween is stopped first, so it does not go on scaling a hidden mark.
void DrawLine::HideMarks() {
    m_FailTween.Kill();
    if (spTouch != nullptr) spTouch->GetNode().SetActive(false);
    if (spFail != nullptr) spFail->GetNode().SetActive(false);
}

// Releasing through Play redraws the line as well. The marks are hidden in either case, since they
// may be showing with no stroke open.
void DrawLine::CancelStroke() {
    if (m_Puzzle.IsDrawing()) Play(m_Puzzle.Release());
    HideMarks();
}

}  // namespace linkfall
