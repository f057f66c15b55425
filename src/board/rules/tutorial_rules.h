#pragma once
// The tutorial's rules as plain state: which guide is due when a level's intro ends, whether
// arming a booster shows the booster hint, which cells a step leaves open to the finger, the
// link the hand shows, and how a step is remembered in the player record. Nothing here is
// stored by the tutorial itself: a guide is due from the player's level and first-use flags
// and the feature flags, so it never comes back once those have moved on.
//
// The first-level guide leaves only row 0 (the row balls fall towards) open, and only while
// that row still holds a link: a refill can leave it without three neighbours of one colour,
// and a board locked to such a row would have no legal move left, so the guide then opens
// the whole board.

#include <string>
#include <vector>

#include "board/rules/board_state.h"
#include "frame/game_types.h"

namespace linkfall {
class GameData;
class PlayerData;
}  // namespace linkfall

namespace linkfall::rules {

/// The guided steps.
enum class TutorialStep {
    None,       ///< nothing is shown; every input is open
    FirstLink,  ///< level 1: the hand slides along a link of row 0; other rows are locked
    Booster,    ///< a bomb or rocket armed for the first time: every ball is a target
    DrawLine,   ///< the first draw-line level: the hand slides from an endpoint to its partner
};

/// "none", "firstLink", "booster" or "drawLine" (as the dump shows it).
const char* TutorialStepName(TutorialStep step);

/// What decides whether a step is due.
struct TutorialInputs {
    int level = 1;            ///< the player's level
    bool abTutorial = false;  ///< the tutorial is on
    bool abGamePlayTwoDotV2 = false;
    int levelStartTwoDotV2 = 7;    ///< the first draw-line level of the second schedule
    bool isDrawLineLevel = false;  ///< the level in play is played in draw-line mode
    bool isUsedSkillBoom = false;
    bool isUsedSkillRocket = false;
};

/// The inputs as the records hold them; `isDrawLineLevel` is what the board is playing.
TutorialInputs ReadTutorialInputs(const PlayerData& player, const GameData& game,
                                  bool isDrawLineLevel);

/// The guide shown when a level's intro ends: FirstLink on level 1 with the tutorial on (a
/// ball board), DrawLine on the second schedule's first draw-line level when it really is
/// played in draw-line mode, None otherwise.
TutorialStep GuideDue(const TutorialInputs& in);

/// Whether arming `kind` shows the booster hint: the tutorial is on and that booster (the bomb
/// or the rocket) has never been fired.
bool BoosterHintDue(const TutorialInputs& in, TypeSkill kind);

/// Remembers in the record that `kind` was fired with the tutorial on, so its hint never shows
/// again; true when the record changed (the caller saves it).
bool RememberBoosterFired(PlayerData& player, const GameData& game, TypeSkill kind);

/// The cells a step leaves open to a finger, row by row.
struct CellLock {
    int rows = 0;
    int columns = 0;
    std::vector<char> open;  ///< one per cell; empty: nothing is locked

    /// Nothing locked.
    bool LocksNothing() const { return open.empty(); }
    /// Whether a finger may start or extend a link at `cell`.
    bool Allows(Cell cell) const;
};

/// A legal link of three balls through open cells only, or empty when there is none.
std::vector<Cell> FindLinkOfThree(const BoardState& state, const CellLock& lock = {});
/// Whether a legal link (three balls or more) can be drawn on `state` through open cells only.
bool HasLegalLink(const BoardState& state, const CellLock& lock = {});

/// The link the first-level guide shows: the longest run of one colour along row 0, at least
/// three balls, leftmost first; empty when row 0 holds none.
std::vector<Cell> FirstLinkPath(const BoardState& state);

/// The first-level guide's lock on `state` as it stands (re-read after every refill): row 0
/// while it holds a link, the whole board open otherwise. Whenever the board has a legal
/// link, the lock leaves one open.
CellLock FirstLinkLock(const BoardState& state);

/// Why level 1's board cannot carry the first-level guide as authored (no link along row 0
/// at its start), or empty when it can.
std::string FirstLinkGuideFault(const BoardState& state);

}  // namespace linkfall::rules
