#pragma once
// The draw-line puzzle as plain state: pairs of same-coloured endpoints, the stroke a finger
// draws from one endpoint towards its partner, the lines of the joined pairs, the goals (two
// per joined pair of a colour) and, in the counted variant, the moves. Points are in the
// puzzle's own units (the authored endpoint positions); the scene converts touches into them
// and plays what each call returns.

#include <span>
#include <string>
#include <vector>

#include "board/rules/board_state.h"
#include "frame/game_types.h"

namespace linkfall {
class LevelInfo;
}  // namespace linkfall

namespace linkfall::rules {

/// A point of the puzzle.
struct DrawPoint {
    float x = 0.0f;
    float y = 0.0f;
    friend bool operator==(DrawPoint, DrawPoint) = default;
};

/// Sizes that decide what a stroke touches, in puzzle units.
struct DrawLineGeometry {
    /// A stroke this close to an endpoint's centre touches it (and reaches its partner).
    float endpointRadius = 0.4f;
    /// A stroke this close to a drawn line touches it.
    float lineHalfWidth = 0.15f;
    /// Finger points closer than this to the last point of the stroke are not added.
    float minStep = 0.04f;
};

/// One pair: its colour and its two endpoints.
struct DrawPair {
    PlayerType colour = PlayerType::Unknown;
    DrawPoint ends[2];
};

/// What a level's puzzle is built from.
struct DrawLineSetup {
    std::vector<DrawPair> pairs;
    GoalCounts goals;         ///< the level's goals (mended to what the pairs can meet)
    int moves = 0;            ///< the budget, counted only with `countMoves`
    bool countMoves = false;  ///< the second variant: joins and regrabs cost a move
    /// The board the endpoints must lie on: columns x rows cells of one unit, centred on 0.
    int columns = 0;
    int rows = 0;
    DrawLineGeometry geometry;
};

/// Why a stroke stopped counting.
enum class StrokeFault {
    None,
    OtherColour,  ///< it touched an endpoint of another colour
    OtherPair,    ///< it touched a same-coloured endpoint of another pair
    DrawnLine,    ///< it touched the line of a joined pair
};

/// Why a grab did not start a stroke.
enum class GrabRefusal {
    None,
    LevelOver,      ///< won, or out of moves
    StrokeActive,   ///< a stroke is being drawn already
    NoSuchEndpoint  ///< the pair or side does not exist
};

/// What one call did.
struct StrokeResult {
    enum class Event {
        None,      ///< nothing changed
        Refused,   ///< a grab that started nothing (see `refusal`)
        Started,   ///< a stroke began at an endpoint
        Moved,     ///< the stroke grew, still counting
        Failed,    ///< the stroke touched something it must not; it goes on, erased at release
        Joined,    ///< the stroke reached its partner: the pair is joined and the stroke ends
        Released,  ///< the finger lifted before a join: the stroke is erased
    };
    Event event = Event::None;
    GrabRefusal refusal = GrabRefusal::None;
    StrokeFault fault = StrokeFault::None;
    DrawPoint faultAt;      ///< where the stroke touched (Failed)
    int faultPair = -1;     ///< whose endpoint or line it touched (Failed)
    int pair = -1;          ///< the stroke's pair
    bool reopened = false;  ///< Started on a joined pair: its line is erased, its goal back
    bool moveCharged = false;
    int movesLeft = 0;
    PlayerType colour = PlayerType::Unknown;
    int goal = 0;  ///< the count still wanted of the pair's colour, after the call
    Outcome outcome = Outcome::Playing;
};

/// The puzzle of one draw-line level.
class DrawLinePuzzle {
public:
    DrawLinePuzzle() = default;

    /// A level's puzzle. Pairs that cannot be played (not a colour, a point that is not a
    /// number or lies off the board, endpoints on top of each other) are dropped; goals above
    /// what the pairs can meet come down to it; with no playable pair a stand-in puzzle of
    /// three pairs is played. Each problem is appended to `problems` (may be null) as a
    /// sentence naming the pair and field, then what is played instead.
    static DrawLinePuzzle Build(const DrawLineSetup& setup, std::vector<std::string>* problems);
    /// The setup of a level record: its pairs, goals, moves and grid.
    static DrawLineSetup SetupOf(const LevelInfo& level, bool countMoves);

    int PairCount() const { return static_cast<int>(m_Pairs.size()); }
    const DrawPair& Pair(int pair) const { return m_Pairs[static_cast<std::size_t>(pair)]; }
    bool IsJoined(int pair) const { return m_Joined[static_cast<std::size_t>(pair)]; }
    /// The line of a joined pair (empty while open); the stroke's pair shows its stroke.
    std::span<const DrawPoint> Line(int pair) const;
    /// The board the endpoints lie on, in cells.
    int Columns() const { return m_Columns; }
    int Rows() const { return m_Rows; }
    const DrawLineGeometry& Geometry() const { return m_Geometry; }

    bool IsDrawing() const { return m_StrokePair >= 0; }
    int StrokePair() const { return m_StrokePair; }
    /// The side of the pair the stroke started from.
    int StrokeSide() const { return m_StrokeSide; }
    /// Whether the stroke still counts (it touched nothing it must not).
    bool StrokeCounts() const { return m_StrokeFault == StrokeFault::None; }
    std::span<const DrawPoint> Stroke() const { return m_Stroke; }

    const GoalCounts& Goals() const { return m_Goals; }
    int MovesLeft() const { return m_Moves; }
    bool CountsMoves() const { return m_CountMoves; }
    Outcome GetOutcome() const { return m_Outcome; }

    /// The endpoint (pair and side) whose centre lies within the endpoint radius of `point`,
    /// the nearest one; false when none does.
    bool EndpointAt(DrawPoint point, int& pair, int& side) const;

    /// A finger pressed an endpoint: a stroke starts there. A joined pair opens again (its
    /// line is erased, its colour wants 2 more, and in the counted variant a move is charged;
    /// the last move lost is the level lost).
    StrokeResult Grab(int pair, int side);
    /// The finger is at `finger` (held to the board's edge): the stroke runs on to it,
    /// touching what lies on the way in order. Reaching the partner while the stroke counts joins
    /// the pair (2 off its colour, a move in the counted variant), and ends the stroke; the last
    /// goal met wins.
    StrokeResult Extend(DrawPoint finger);
    /// The finger lifted: a stroke that did not join is erased.
    StrokeResult Release();
    /// The level goes on after its moves ran out: `moves` more, or exactly `moves` when
    /// `reset`.
    void ContinueWithMoves(int moves, bool reset = false);

private:
    StrokeResult Result(StrokeResult::Event event, int pair) const;
    void Join(StrokeResult& result);
    void Recount(PlayerType colour);
    void EndStroke();
    // The first thing a finger moving from `from` to `to` touches; false when nothing.
    bool FirstTouch(DrawPoint from, DrawPoint to, DrawPoint& at, StrokeFault& fault,
                    int& other) const;
    StrokeFault TouchAt(DrawPoint point, int& other) const;

    std::vector<DrawPair> m_Pairs;
    std::vector<bool> m_Joined;
    std::vector<std::vector<DrawPoint>> m_Lines;  ///< per pair: its line while joined
    std::vector<DrawPoint> m_Stroke;
    GoalCounts m_LevelGoals;  ///< what the level wants before any pair is joined
    GoalCounts m_Goals;
    DrawLineGeometry m_Geometry;
    int m_Columns = 0;
    int m_Rows = 0;
    int m_Moves = 0;
    bool m_CountMoves = false;
    Outcome m_Outcome = Outcome::Playing;
    int m_StrokePair = -1;
    int m_StrokeSide = 0;
    StrokeFault m_StrokeFault = StrokeFault::None;
};

/// "OtherColour", "OtherPair", "DrawnLine" or "None".
const char* StrokeFaultName(StrokeFault fault);

}  // namespace linkfall::rules
