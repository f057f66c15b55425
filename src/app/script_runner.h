#pragma once
// Runs script commands against the live game, one at a time, so a script can play a
// session headless and read the state back. Board-level commands (`drag`, and the board's
// part of `dump`) go through hooks that the board fills in when it is part of the scene.

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

#include "app/script_command.h"
#include "engine/base/json_util.h"
#include "engine/base/vector.h"

namespace linkfall {

class GameRuntime;

/// What the board offers the script.
struct ScriptBoardHooks {
    /// Screen position of the ball at row, column; null when there is no such cell.
    std::function<std::optional<engine::Vector2>(int row, int column)> cellToScreen;
    /// Adds the board's fields to a dump (boardState, moves, stars, goals, grid).
    std::function<void(engine::json::Json& dump)> addToDump;
};

/// How one command ended.
struct ScriptStep {
    bool ok = true;
    bool quit = false;  ///< the script asked to quit
    std::string error;  ///< what was wrong, when not ok
};

class ScriptRunner {
public:
    ScriptRunner(GameRuntime& runtime, std::ostream& out);

    ScriptBoardHooks& Board() { return m_Board; }
    /// What `autoplay N` runs; without it the command fails naming the missing bot.
    void SetAutoplay(std::function<void(int levels)> autoplay) { m_Autoplay = std::move(autoplay); }

    /// Carries out one command; output (dumps) goes to `out`, flushed.
    ScriptStep Run(const ScriptCommand& command);

    /// Reads and runs every line of `in`; returns the process exit code (0, or 2 for a bad
    /// line, reported on `err` with its number). Stops early when the game quits.
    int RunAll(std::istream& in, std::ostream& err);

    /// The dump line as JSON (also used by tests).
    engine::json::Json Dump() const;

private:
    void Frames(long long count);
    ScriptStep Drag(const ScriptCommand& command);
    ScriptStep Tap(const std::string& name);

    GameRuntime& m_Runtime;
    std::ostream& m_Out;
    ScriptBoardHooks m_Board;
    std::function<void(int levels)> m_Autoplay;
    engine::Vector2 m_LastTouch;  // where `release` lets go
};

}  // namespace linkfall
