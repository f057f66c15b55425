#pragma once
// The autoplay bot: plays levels of the live game the way a player does. It reads the
// board, picks a link (bot::LinkPlanner, on the board's rules state) and drags it through the
// script driver's touch path, then steps frames until the board takes input again; the game itself
// ends the level and saves, and the bot goes on from the win or lose screen by tapping its
// buttons. It never writes board state.
//
// One JSON line per level goes to the output (level, list and entry, kind, result, moves
// used and left, stars, goals left, game-clock seconds, continues taken and, for a level
// that did not finish on its own, the reason), then one summary line. The same seed and
// save give the same lines.
//
// With `useBoosters` the bot also fires the bomb, the rocket and the refresh where
// bot::BoosterPlanner sees a gain over its link, through the booster buttons and a press on the
// target as a player would (stock first, then a refill bought with coins; never an ad), and
// its lines gain "boosters": uses per kind in that level. Without it the lines leave the field
// out, as they always have. With a skill other than the strong planner the links are a
// person's (bot::PlayerModel), and the lines gain "skill"; without one they stay as they were.
//
// On a draw-line level the bot draws the routes of rules::SolveDrawLine, one stroke a pair from
// endpoint to partner through the centres of the route's cells, with the same drags; "moves"
// counts its strokes.

#include <iosfwd>
#include <string>

#include "board/bot/booster_planner.h"
#include "board/bot/player_model.h"
#include "engine/base/json_util.h"

namespace linkfall {

class GameRuntime;
class GamePlayGroup;
class ScriptRunner;

/// Whether the board takes a new link now: in play, no finger down, nothing offered or
/// ending.
bool BoardTakesLink(const GamePlayGroup* board);
/// The board as the bot reads it: the rules' state and the cells a finger cannot reach.
bot::PlannerBoard BoardSnapshotOf(const GamePlayGroup& board);

struct AutoplayOptions {
    bool takeContinue = false;              ///< accept the continue offer when the moves run out
    bool useBoosters = false;               ///< fire boosters where the planner sees a gain
    bot::Skill skill = bot::Skill::Strong;  ///< who picks the links (player_model.h)
};

/// Counts of one autoplay run.
struct AutoplayTotals {
    int levels = 0;
    int wins = 0;
    int losses = 0;
    double seconds = 0.0;  ///< game clock of the whole run
    bool stopped = false;  ///< the run ended early: the game quit or never offered a board
};

class AutoplayBot {
public:
    /// Frames one level may take, from its board opening until it ends (ten minutes).
    static constexpr int kLevelFrameBudget = 60 * 600;
    /// Frames the bot waits for the board to open or for the next level to start.
    static constexpr int kWaitFrameBudget = 60 * 30;
    /// Frames the bot sits through one ad before giving up on it.
    static constexpr int kAdFrameBudget = 60 * 90;

    /// `runner` carries the drags and taps; its board hooks must be connected.
    AutoplayBot(GameRuntime& runtime, ScriptRunner& runner, std::ostream& out,
                AutoplayOptions options = {});

    /// Plays `levels` levels from the current state, printing a line for each and a summary.
    AutoplayTotals Play(int levels);

private:
    engine::json::Json PlayLevel();
    /// Joins every open pair of a draw-line level along the solver's routes, a stroke a pair;
    /// empty when the level ended, else why the bot cannot go on.
    std::string PlayDrawLine(int& strokes);
    bool WaitForOpenBoard();
    bool WaitForNextLevel();
    bool HandleContinue(int& continues);
    /// Takes the lose screen's continue offer when it makes one; true when play goes on.
    bool TakeLoseContinue(int& continues);
    void Concede();
    /// Fires `move` through its button (and the target press); true once the board took it
    /// and has settled.
    bool FireBooster(const bot::BoosterMove& move);
    /// Presses the armed booster's button again, so the next press on a ball starts a link
    /// instead of firing it; true when the board no longer waits for a target.
    bool DisarmBooster();
    bool Tap(const char* name);
    /// Runs frames; an ad that comes up on the way is sat through and closed before it
    /// returns.
    bool Step(int frames = 1);
    /// Waits out the ad on screen, if any, and closes it once its close button shows (a
    /// rewarded one once its reward is earned); false when it never could.
    bool SitThroughAd();

    GameRuntime& m_Runtime;
    ScriptRunner& m_Runner;
    std::ostream& m_Out;
    AutoplayOptions m_Options;
    int m_LevelFrames = 0;
    bool m_Stopped = false;
};

}  // namespace linkfall
