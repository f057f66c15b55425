#pragma once
// Runs script commands against the live game, one at a time, so a script can play a
// session headless and read the state back. Board-level commands (`drag`, and the board's
// part of `dump`) go through hooks that the board fills in when it is part of the scene.

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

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

/// Reads a script a line at a time from a file descriptor. A read waits in poll on the input
/// and on `wakeFd` (may be -1), so a stop signal ends a wait for input at once instead of
/// when the input closes. A UTF-8 byte-order mark at the very start is skipped.
class ScriptLineReader {
public:
    enum class Status {
        Line,     ///< `line` holds the next line, without its newline
        End,      ///< the input ended
        Stopped,  ///< the game was asked to quit while waiting
        Failed,   ///< the input could not be read; Error() says why
    };

    /// `name` goes into messages (the option and the file). Does not take `fd` over.
    ScriptLineReader(int fd, int wakeFd, std::string name);

    Status Next(std::string& line);
    /// The next Next() returns `line` again (one line only).
    void Unread(std::string line);
    /// What went wrong when Next() returned Failed, naming the input.
    const std::string& Error() const { return m_Error; }

private:
    bool Fill();  // false at the end, on a stop or on an error

    int m_Fd;
    int m_WakeFd;
    std::string m_Name;
    std::string m_Buffer;
    std::optional<std::string> m_Unread;
    bool m_AtStart = true;
    bool m_Ended = false;
    bool m_Stopped = false;
    std::string m_Error;
};

/// A message fit for the terminal: bytes other than printable ASCII as \xNN, and every
/// quoted part (what the script line said) cut to a short excerpt ending in "…".
std::string ScriptMessageExcerpt(std::string_view message);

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
    /// line or an input that cannot be read, reported on `err`, a line with its number).
    /// Stops early when the game quits.
    int RunAll(ScriptLineReader& in, std::ostream& err);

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
