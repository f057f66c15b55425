/*
 * Holds the state of one draw-line puzzle and moves it along as a finger draws. Build turns a
 * setup into playable pairs, goals and moves, mending what cannot be played. After that Grab opens
 * a stroke, Extend grows it and tests what it touches, and Join or Release closes it. These calls
 * share the stroke members, the joined flags and the line of each pair, so Extend and Release do
 * nothing unless Grab has started a stroke. Goals are recounted from the joined flags, and the
 * outcome follows from goals and moves.
 */
#include "board/rules/draw_line_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "content/content_check.h"
#include "content/level_info.h"

namespace linkfall::rules {
namespace {

// Capacity every line and the stroke start with, so drawing reuses its buffers.
constexpr std::size_t kLineCapacity = 256;

float Distance(DrawPoint a, DrawPoint b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Projects p onto the segment and holds the foot point between the two ends. With p (3, 1), a (0,
// 0) and b (2, 0), t is 6 / 4 = 1.5, held to 1, so the distance is measured to b. A segment of
// zero length gives t = 0, which measures to a and avoids dividing by zero.
float DistanceToSegment(DrawPoint p, DrawPoint a, DrawPoint b) {
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float length2 = dx * dx + dy * dy;
    float t = length2 > 0.0f ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    return Distance(p, {a.x + t * dx, a.y + t * dy});
}

bool IsFinite(DrawPoint p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

std::string Text(DrawPoint p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%g, %g)", static_cast<double>(p.x),
                  static_cast<double>(p.y));
    return text;
}

// Sides count from 0 but the record's fields from 1: pair 2, side 1 gives
// "levelDraw.listBallInfo[2].position02".
std::string PairField(std::size_t i, int side) {
    return "levelDraw.listBallInfo[" + std::to_string(i) + "].position0" + std::to_string(side + 1);
}

// Three pairs straight across the rows of a 4 x 3 board: always solvable.
std::vector<DrawPair> StandInPairs() {
    const PlayerType colours[] = {PlayerType::PlayerRed, PlayerType::PlayerGreen,
                                  PlayerType::PlayerBlue};
    std::vector<DrawPair> pairs;
    for (int row = 0; row < 3; ++row) {
        // Gives y = 1, 0 and -1. With x at -1.5 and 1.5 the ends sit on the centres of the outer
        // cells, which holds only for the 4 x 3 board that Build sets along with these pairs.
        const float y = 1.0f - static_cast<float>(row);
        pairs.push_back({colours[row], {{-1.5f, y}, {1.5f, y}}});
    }
    return pairs;
}

int PairsOf(const std::vector<DrawPair>& pairs, PlayerType colour) {
    return static_cast<int>(std::count_if(pairs.begin(), pairs.end(),
                                          [&](const DrawPair& p) { return p.colour == colour; }));
}

}  // namespace

const char* StrokeFaultName(StrokeFault fault) {
    switch (fault) {
        case StrokeFault::None:
            return "None";
        case StrokeFault::OtherColour:
            return "OtherColour";
        case StrokeFault::OtherPair:
            return "OtherPair";
        case StrokeFault::DrawnLine:
            return "DrawnLine";
    }
    return "None";
}

// Copies the record as it stands and leaves the geometry at its defaults; checking and mending are
// left to Build.
DrawLineSetup DrawLinePuzzle::SetupOf(const LevelInfo& level, bool countMoves) {
    DrawLineSetup setup;
    for (const DrawInfo& info : level.levelDraw.listBallInfo) {
        setup.pairs.push_back(
            {info.typeBall,
             {{info.position01.x, info.position01.y}, {info.position02.x, info.position02.y}}});
    }
    for (PlayerType kind : GoalCounts::kKinds) setup.goals.Set(kind, level.GetGoal(kind));
    setup.moves = level.moves;
    setup.countMoves = countMoves;
    setup.columns = level.Grid_Width;
    setup.rows = level.Grid_Height;
    return setup;
}

// The order matters: the board size is mended before endpoints are held against it, pairs are
// settled before goals are measured by them, and the per-pair vectors are sized last, when the
// number of pairs no longer changes.
DrawLinePuzzle DrawLinePuzzle::Build(const DrawLineSetup& setup,
                                     std::vector<std::string>* problems) {
    const auto problem = [problems](std::string text) {
        if (problems != nullptr) problems->push_back(std::move(text));
    };
    DrawLinePuzzle puzzle;
    puzzle.m_Geometry = setup.geometry;
    puzzle.m_CountMoves = setup.countMoves;
    puzzle.m_Columns = MendedGridSize(setup.columns);
    puzzle.m_Rows = MendedGridSize(setup.rows);
    const float halfWidth = 0.5f * static_cast<float>(puzzle.m_Columns);
    const float halfHeight = 0.5f * static_cast<float>(puzzle.m_Rows);
    // Two endpoints closer than this would have overlapping touch circles, so one point could
    // touch both. With the default radius of 0.4 they must lie at least 0.8 apart, which ends in
    // neighbouring cells, 1 apart, satisfy.
    const float apart = 2.0f * setup.geometry.endpointRadius;

    for (std::size_t i = 0; i < setup.pairs.size(); ++i) {
        const DrawPair& pair = setup.pairs[i];
        const std::string name = "levelDraw.listBallInfo[" + std::to_string(i) + "]";
        if (!IsColour(pair.colour)) {
            problem(name + ".typeBall is kind " + PlayerTypeText(pair.colour) +
                    ", not a colour; the pair is left out");
            continue;
        }
        std::string fault;
        // Stops at the first fault, so a pair is reported once however many things are wrong with
        // it.
        for (int side = 0; side < 2 && fault.empty(); ++side) {
            const DrawPoint p = pair.ends[side];
            // Must come before the range test: comparisons with NaN are false, so such a point
            // would pass as lying on the board.
            if (!IsFinite(p)) {
                fault = PairField(i, side) + " is not a number";
            } else if (std::abs(p.x) > halfWidth || std::abs(p.y) > halfHeight) {
                fault = PairField(i, side) + " " + Text(p) + " lies off the " +
                        std::to_string(puzzle.m_Columns) + " x " + std::to_string(puzzle.m_Rows) +
                        " board";
            }
        }
        if (fault.empty() && Distance(pair.ends[0], pair.ends[1]) < apart)
            fault = name + ": its two endpoints lie on top of each other";
        // Compares with the pairs kept so far only; a pair that was left out does not block a
        // later one at the same place.
        for (std::size_t k = 0; k < puzzle.m_Pairs.size() && fault.empty(); ++k) {
            for (const DrawPoint mine : pair.ends) {
                for (const DrawPoint theirs : puzzle.m_Pairs[k].ends) {
                    if (fault.empty() && Distance(mine, theirs) < apart) {
                        fault = name + ": an endpoint " + Text(mine) +
                                " lies on an endpoint of an earlier pair";
                    }
                }
            }
        }
        if (!fault.empty()) {
            problem(fault + "; the pair is left out");
            continue;
        }
        puzzle.m_Pairs.push_back(pair);
    }
    if (puzzle.m_Pairs.empty()) {
        problem(
            "levelDraw.listBallInfo has no pair that can be played; a stand-in puzzle of "
            "three pairs is played");
        puzzle.m_Pairs = StandInPairs();
        puzzle.m_Columns = 4;
        puzzle.m_Rows = 3;
    }

    // Each joined pair takes 2 from its colour, so a goal above that could never be met.
    bool anyGoal = false;
    for (PlayerType kind : GoalCounts::kKinds) {
        const int wanted = setup.goals.Count(kind);
        const int reachable = IsColour(kind) ? 2 * PairsOf(puzzle.m_Pairs, kind) : 0;
        int goal = wanted;
        if (wanted > reachable) {
            problem(std::string(PlayerTypeName(kind)) + " goal " + std::to_string(wanted) +
                    (IsColour(kind) ? " is more than the pairs of that colour can meet; "
                                    : " can never be met by drawing lines; ") +
                    std::to_string(reachable) + " is used");
            goal = reachable;
        }
        puzzle.m_LevelGoals.Set(kind, goal);
        anyGoal = anyGoal || goal > 0;
    }
    if (!anyGoal) {
        problem("no goal is above 0; each pair counts 2 towards its colour");
        // Adds up per pair, so two red pairs make a red goal of 4 and every pair has to be joined.
        for (const DrawPair& pair : puzzle.m_Pairs) {
            puzzle.m_LevelGoals.Set(pair.colour, puzzle.m_LevelGoals.Count(pair.colour) + 2);
        }
    }
    // m_LevelGoals stays fixed from here on as the base Recount subtracts from; only m_Goals
    // changes in play.
    puzzle.m_Goals = puzzle.m_LevelGoals;

    puzzle.m_Moves = setup.moves;
    // Only the counted variant needs a budget. Three pairs without one get 6 moves: one for each
    // join and three to spare.
    if (setup.countMoves && setup.moves < 1) {
        puzzle.m_Moves = puzzle.PairCount() + 3;
        problem("moves " + std::to_string(setup.moves) + " is not above 0; " +
                std::to_string(puzzle.m_Moves) + " is used");
    }
    puzzle.m_Joined.assign(puzzle.m_Pairs.size(), false);
    puzzle.m_Lines.resize(puzzle.m_Pairs.size());
    for (auto& line : puzzle.m_Lines) line.reserve(kLineCapacity);
    puzzle.m_Stroke.reserve(kLineCapacity);
    return puzzle;
}

// The pair must exist, except that -1 with no stroke gives the empty stroke. The span looks into
// the puzzle's own buffers, so take it again after any call that changes the stroke or the lines.
std::span<const DrawPoint> DrawLinePuzzle::Line(int pair) const {
    if (pair == m_StrokePair) return m_Stroke;
    return m_Lines[static_cast<std::size_t>(pair)];
}

bool DrawLinePuzzle::EndpointAt(DrawPoint point, int& pair, int& side) const {
    // The limit starts at the radius and shrinks to each hit, which leaves the nearest endpoint.
    // At equal distance the later one is taken, and without a hit pair and side keep their old
    // values.
    float best = m_Geometry.endpointRadius;
    bool found = false;
    for (int i = 0; i < PairCount(); ++i) {
        for (int s = 0; s < 2; ++s) {
            const float d = Distance(point, Pair(i).ends[s]);
            if (d <= best) {
                best = d;
                pair = i;
                side = s;
                found = true;
            }
        }
    }
    return found;
}

// A snapshot of moves, goal and outcome at the moment of the call, so it must be taken after the
// state has changed or be refreshed, as Join does. With pair -1 the colour and goal keep their
// defaults.
StrokeResult DrawLinePuzzle::Result(StrokeResult::Event event, int pair) const {
    StrokeResult result;
    result.event = event;
    result.pair = pair;
    result.movesLeft = m_Moves;
    result.outcome = m_Outcome;
    if (pair >= 0 && pair < PairCount()) {
        result.colour = Pair(pair).colour;
        result.goal = m_Goals.Count(result.colour);
    }
    return result;
}

void DrawLinePuzzle::Recount(PlayerType colour) {
    // From the pairs joined now, not step by step: with two pairs of a colour, opening one
    // while the other is open must not leave the colour short.
    int joined = 0;
    for (int i = 0; i < PairCount(); ++i) {
        if (Pair(i).colour == colour && IsJoined(i)) ++joined;
    }
    // With a red goal of 4 and one of two red pairs joined, 4 - 2 leaves 2. The joined flag must
    // be up to date before this is called.
    m_Goals.Set(colour, m_LevelGoals.Count(colour) - 2 * joined);
}

// Forgets the pair and the fault as well, so callers that still need them copy them first.
void DrawLinePuzzle::EndStroke() {
    m_StrokePair = -1;
    m_StrokeSide = 0;
    m_StrokeFault = StrokeFault::None;
    m_Stroke.clear();
}

StrokeResult DrawLinePuzzle::Grab(int pair, int side) {
    if (pair < 0 || pair >= PairCount() || side < 0 || side > 1) {
        StrokeResult refused = Result(StrokeResult::Event::Refused, -1);
        refused.refusal = GrabRefusal::NoSuchEndpoint;
        return refused;
    }
    // A finished level or a running stroke refuses the grab before anything is changed or charged.
    if (m_Outcome != Outcome::Playing || IsDrawing()) {
        StrokeResult refused = Result(StrokeResult::Event::Refused, pair);
        refused.refusal =
            m_Outcome != Outcome::Playing ? GrabRefusal::LevelOver : GrabRefusal::StrokeActive;
        return refused;
    }
    const bool reopened = IsJoined(pair);
    bool charged = false;
    if (reopened) {
        // The flag is cleared before Recount, which would otherwise still count this pair as
        // joined. Grabbing an open pair skips all this and costs nothing.
        m_Joined[static_cast<std::size_t>(pair)] = false;
        m_Lines[static_cast<std::size_t>(pair)].clear();
        Recount(Pair(pair).colour);
        if (m_CountMoves) {
            --m_Moves;
            charged = true;
        }
    }
    StrokeResult::Event event = StrokeResult::Event::Started;
    if (m_CountMoves && m_Moves <= 0) {
        // The regrab spent the last move: nothing can be joined any more.
        m_Outcome = Outcome::OutOfMoves;
        event = StrokeResult::Event::None;
    } else {
        m_StrokePair = pair;
        m_StrokeSide = side;
        m_StrokeFault = StrokeFault::None;
        m_Stroke.clear();
        m_Stroke.push_back(Pair(pair).ends[side]);
    }
    // Built after the changes, so it carries the new goal, moves and outcome.
    StrokeResult result = Result(event, pair);
    result.reopened = reopened;
    result.moveCharged = charged;
    return result;
}

// Needs a running stroke. Endpoints are tested before lines, so touching the end of a joined pair
// is reported as an endpoint fault even though its line starts there too. The stroke's own pair is
// skipped, and `other` is written only on a fault.
StrokeFault DrawLinePuzzle::TouchAt(DrawPoint point, int& other) const {
    const PlayerType colour = Pair(m_StrokePair).colour;
    for (int i = 0; i < PairCount(); ++i) {
        if (i == m_StrokePair) continue;
        for (const DrawPoint end : Pair(i).ends) {
            if (Distance(point, end) <= m_Geometry.endpointRadius) {
                other = i;
                return Pair(i).colour == colour ? StrokeFault::OtherPair : StrokeFault::OtherColour;
            }
        }
    }
    for (int i = 0; i < PairCount(); ++i) {
        if (i == m_StrokePair || !IsJoined(i)) continue;
        const auto& line = m_Lines[static_cast<std::size_t>(i)];
        // Written as k + 1 < size because size - 1 would wrap around for an empty line.
        for (std::size_t k = 0; k + 1 < line.size(); ++k) {
            if (DistanceToSegment(point, line[k], line[k + 1]) <= m_Geometry.lineHalfWidth) {
                other = i;
                return StrokeFault::DrawnLine;
            }
        }
    }
    return StrokeFault::None;
}

StrokeResult DrawLinePuzzle::Extend(DrawPoint finger) {
    // A point that is not finite must stop here, as clamping would let a NaN through into the
    // stroke.
    if (!IsDrawing() || !IsFinite(finger)) return Result(StrokeResult::Event::None, -1);
    // A finger that leaves the board draws along its edge.
    const float halfWidth = 0.5f * static_cast<float>(m_Columns);
    const float halfHeight = 0.5f * static_cast<float>(m_Rows);
    const DrawPoint point{std::clamp(finger.x, -halfWidth, halfWidth),
                          std::clamp(finger.y, -halfHeight, halfHeight)};
    const int pair = m_StrokePair;
    const DrawPoint from = m_Stroke.back();
    const float length = Distance(from, point);
    // Measured from the last stored point, so slow small movements add up until they are long
    // enough to count.
    if (length < m_Geometry.minStep) return Result(StrokeResult::Event::None, pair);

    // Walk the way in steps shorter than a line's width and an endpoint's radius, so a
    // fast finger cannot jump over what lies between two frames.
    const float step =
        std::max(0.01f, std::min(m_Geometry.lineHalfWidth, m_Geometry.endpointRadius));
    const int samples = std::max(1, static_cast<int>(std::ceil(length / step)));
    const DrawPoint partner = Pair(pair).ends[1 - m_StrokeSide];
    StrokeResult result = Result(StrokeResult::Event::Moved, pair);
    for (int s = 1; s <= samples; ++s) {
        const float t = static_cast<float>(s) / static_cast<float>(samples);
        const DrawPoint at{from.x + (point.x - from.x) * t, from.y + (point.y - from.y) * t};
        // Tested before TouchAt, so a sample that reaches the partner joins even if it also
        // touches something else. The line ends exactly on the partner's centre, and the rest of
        // the finger's way is dropped.
        if (StrokeCounts() && Distance(at, partner) <= m_Geometry.endpointRadius) {
            m_Stroke.push_back(partner);
            Join(result);
            return result;
        }
        // After a fault the remaining samples are passed over, so the first fault on the way is
        // the one kept, and the stroke can no longer join.
        if (!StrokeCounts()) continue;
        int other = -1;
        const StrokeFault fault = TouchAt(at, other);
        if (fault == StrokeFault::None) continue;
        m_StrokeFault = fault;
        result.event = StrokeResult::Event::Failed;
        result.fault = fault;
        result.faultAt = at;
        result.faultPair = other;
    }
    // The samples only serve the tests; the stroke itself stores just the finger's point.
    m_Stroke.push_back(point);
    return result;
}

void DrawLinePuzzle::Join(StrokeResult& result) {
    const int pair = m_StrokePair;
    m_Joined[static_cast<std::size_t>(pair)] = true;
    // Swapping keeps the points without copying them and hands the pair's empty, reserved buffer
    // to the next stroke. It has to happen before EndStroke clears m_Stroke.
    m_Lines[static_cast<std::size_t>(pair)].swap(m_Stroke);
    EndStroke();
    Recount(Pair(pair).colour);
    if (m_CountMoves) {
        --m_Moves;
        result.moveCharged = true;
    }
    // Goals come before moves, so a join that spends the last move and meets the last goal wins.
    if (m_Goals.AllMet()) {
        m_Outcome = Outcome::Won;
    } else if (m_CountMoves && m_Moves <= 0) {
        m_Outcome = Outcome::OutOfMoves;
    }
    // The result was filled before the join, so everything the join changed is written again.
    result.event = StrokeResult::Event::Joined;
    result.goal = m_Goals.Count(Pair(pair).colour);
    result.movesLeft = m_Moves;
    result.outcome = m_Outcome;
}

// Costs no move. The pair stays open, even if it was joined before the grab, because Grab has
// already erased its line.
StrokeResult DrawLinePuzzle::Release() {
    if (!IsDrawing()) return Result(StrokeResult::Event::None, -1);
    const int pair = m_StrokePair;
    const StrokeFault fault = m_StrokeFault;
    EndStroke();
    StrokeResult result = Result(StrokeResult::Event::Released, pair);
    result.fault = fault;
    return result;
}

void DrawLinePuzzle::ContinueWithMoves(int moves, bool reset) {
    m_Moves = reset ? moves : m_Moves + moves;
    // Only a level that ran out of moves resumes, and only with moves above 0; a won level stays
    // won. Joined pairs and goals are kept.
    if (m_Outcome == Outcome::OutOfMoves && m_Moves > 0) m_Outcome = Outcome::Playing;
}

}  // namespace linkfall::rules
