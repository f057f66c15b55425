#pragma once
// One line of a game script, read into a command. Scripts drive the live game from a file
// or standard input; a line that does not read is reported with its number.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace linkfall {

enum class ScriptOp {
    Frames,      ///< frames N
    Wait,        ///< wait SECONDS
    Drag,        ///< drag R,C R,C ...
    Press,       ///< press X,Y
    Move,        ///< move X,Y
    Release,     ///< release
    Tap,         ///< tap NAME
    Event,       ///< event NAME [INT]
    Set,         ///< set player.FIELD VALUE | set game.FIELD VALUE
    Pause,       ///< pause
    Resume,      ///< resume
    Quit,        ///< quit
    Screenshot,  ///< screenshot FILE
    Dump,        ///< dump
    Autoplay,    ///< autoplay N: the bot plays N levels
    Seed,        ///< seed N: the game's random source starts again from N
    Type,        ///< type TEXT: keys in TEXT (the rest of the line) as typed text
    CheatRun,    ///< cheat-run "LABEL" [ARG]: presses a command of the open developer panel
};

struct GridCell {
    int row = 0;
    int column = 0;
    friend bool operator==(GridCell, GridCell) = default;
};

struct ScriptCommand {
    ScriptOp op = ScriptOp::Frames;
    long long count = 0;          ///< frames, autoplay levels, seed
    double seconds = 0.0;         ///< wait
    float x = 0.0f, y = 0.0f;     ///< press, move (screen pixels)
    std::vector<GridCell> cells;  ///< drag
    std::string name;   ///< tap, event, screenshot file, set target ("player" or "game"), label
    std::string field;  ///< set
    std::string value;  ///< set (the rest of the line), type, cheat-run
    std::optional<int> param;  ///< event's optional int
    bool hasValue = false;     ///< cheat-run: an ARG was given (in `value`)
};

/// Either a command, nothing (blank line or comment starting with #), or an error message.
struct ScriptParse {
    std::optional<ScriptCommand> command;
    std::string error;  ///< empty unless the line is bad
};

/// Reads one line.
ScriptParse ParseScriptLine(std::string_view line);

}  // namespace linkfall
