/*
 * Turns one line of script text into a ScriptCommand, an error message or nothing, without
 * touching the game. The line is cut into words, the first word picks the branch, and that branch
 * checks the argument count and ranges before it fills the fields its command uses. Commands that
 * take free text go back to the line itself, because the words have lost the spacing between them.
 * The range checks here are what lets the runner narrow counts without checking again.
 */
#include "app/script_command.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace linkfall {
namespace {

// The words are views into `line`, so they last no longer than its text. Runs of spaces and tabs
// count as one gap, and a blank line gives an empty list.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        // False only when the line ends in blanks, which would otherwise add an empty word.
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// The whole text must be the number: "5x", "+5", an empty text and a value too large for T all
// fail. On "5x" `out` has already become 5, so a caller must drop it when this returns false.
template <class T>
bool Number(std::string_view text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Splits at the first comma, so "3,4,5" fails because "4,5" is not a number. from_chars also reads
// "inf" and "nan" into a float, hence the finite tests. Negative values pass.
bool Pair(std::string_view text, float& a, float& b) {
    std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) return false;
    return Number(text.substr(0, comma), a) && Number(text.substr(comma + 1), b) &&
           std::isfinite(a) && std::isfinite(b);
}

// Refuses negative cells but knows no upper bound; whether a ball is there is found out when the
// drag runs.
bool Cell(std::string_view text, GridCell& cell) {
    std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) return false;
    return Number(text.substr(0, comma), cell.row) && Number(text.substr(comma + 1), cell.column) &&
           cell.row >= 0 && cell.column >= 0;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// The message must not be empty, since RunAll tells a bad line from a blank one by it.
ScriptParse Error(std::string message) {
    return ScriptParse{std::nullopt, std::move(message)};
}

ScriptParse Ok(ScriptCommand command) {
    return ScriptParse{std::move(command), {}};
}

}  // namespace

ScriptParse ParseScriptLine(std::string_view line) {
    // Words splits at spaces and tabs only, so the carriage return of a CRLF line would stick to
    // the last word and spoil "frames 5".
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::vector<std::string_view> words = Words(line);
    // Only a # that begins the first word makes a comment; in "tap #x" it is part of the name.
    if (words.empty() || words[0].front() == '#') return ScriptParse{};
    std::string_view verb = words[0];
    ScriptCommand command;
    auto arity = [&](std::size_t wanted) { return words.size() == wanted + 1; };
    auto usage = [&](std::string_view form) {
        return Error("expected '" + std::string(form) + "'");
    };

    if (verb == "frames") {
        // The count is read as a long long, so 3000000000 is read whole and then refused by the
        // range test.
        if (!arity(1) || !Number(words[1], command.count) || command.count < 0 ||
            command.count > std::numeric_limits<int>::max())
            return usage("frames N (N from 0)");
        command.op = ScriptOp::Frames;
    } else if (verb == "wait") {
        // The finite test is needed for "nan", which passes both range comparisons because each of
        // them is false.
        if (!arity(1) || !Number(words[1], command.seconds) || !std::isfinite(command.seconds) ||
            command.seconds < 0.0 || command.seconds > 86400.0)
            return usage("wait SECONDS (0 to 86400)");
        command.op = ScriptOp::Wait;
    } else if (verb == "drag") {
        // One cell is enough, but none is refused: the runner takes the first point without
        // looking.
        if (words.size() < 2) return usage("drag R,C R,C ...");
        for (std::size_t i = 1; i < words.size(); ++i) {
            GridCell cell;
            if (!Cell(words[i], cell)) {
                return Error("'" + std::string(words[i]) + "' is not a cell ROW,COLUMN");
            }
            command.cells.push_back(cell);
        }
        command.op = ScriptOp::Drag;
    } else if (verb == "press" || verb == "move") {
        if (!arity(1) || !Pair(words[1], command.x, command.y))
            return usage(std::string(verb) + " X,Y");
        command.op = verb == "press" ? ScriptOp::Press : ScriptOp::Move;
    } else if (verb == "release" || verb == "pause" || verb == "resume" || verb == "quit" ||
               verb == "dump") {
        if (!arity(0)) return usage(verb);
        command.op = verb == "release"  ? ScriptOp::Release
                     : verb == "pause"  ? ScriptOp::Pause
                     : verb == "resume" ? ScriptOp::Resume
                     : verb == "quit"   ? ScriptOp::Quit
                                        : ScriptOp::Dump;
    } else if (verb == "tap") {
        if (!arity(1)) return usage("tap NAME");
        command.op = ScriptOp::Tap;
        command.name = std::string(words[1]);
    } else if (verb == "event") {
        if (words.size() != 2 && words.size() != 3) return usage("event NAME [INT]");
        command.op = ScriptOp::Event;
        command.name = std::string(words[1]);
        if (words.size() == 3) {
            int param = 0;
            if (!Number(words[2], param))
                return Error("'" + std::string(words[2]) + "' is not an int");
            command.param = param;
        }
    } else if (verb == "set") {
        if (words.size() < 3) return usage("set player.FIELD VALUE or set game.FIELD VALUE");
        std::string_view target = words[1];
        std::size_t dot = target.find('.');
        std::string_view record = target.substr(0, dot);
        if (dot == std::string_view::npos || (record != "player" && record != "game") ||
            dot + 1 == target.size())
            return Error("'" + std::string(target) + "' is not player.FIELD or game.FIELD");
        command.op = ScriptOp::Set;
        command.name = std::string(record);
        command.field = std::string(target.substr(dot + 1));
        // The value is the rest of the line, so lists like [0, 21, 3] may hold spaces.
        std::size_t at = line.find(target) + target.size();
        // The first match of the target is the word itself, as only `set` and blanks precede it.
        // "set game.FIELD [0, 21]" thus gives "[0, 21]" with its inner space kept.
        std::string_view rest = line.substr(at);
        while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t'))
            rest.remove_prefix(1);
        while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t')) rest.remove_suffix(1);
        command.value = std::string(rest);
    } else if (verb == "autoplay") {
        if (!arity(1) || !Number(words[1], command.count) || command.count < 1 ||
            command.count > 1000000)
            return usage("autoplay N (N from 1 to 1000000)");
        command.op = ScriptOp::Autoplay;
    } else if (verb == "seed") {
        if (!arity(1) || !Number(words[1], command.count) || command.count < 0 ||
            command.count > std::numeric_limits<std::uint32_t>::max())
            return usage("seed N (N from 0 to 4294967295)");
        command.op = ScriptOp::Seed;
    } else if (verb == "screenshot") {
        if (!arity(1)) return usage("screenshot FILE");
        command.op = ScriptOp::Screenshot;
        command.name = std::string(words[1]);
    } else if (verb == "type") {
        if (words.size() < 2) return usage("type TEXT");
        command.op = ScriptOp::Type;
        // Blanks inside the text are kept and those around it dropped: "type  a  b " gives "a  b".
        command.value = std::string(Trimmed(line.substr(line.find(verb) + verb.size())));
    } else if (verb == "cheat-run") {
        // The label may hold spaces, so it is quoted; the argument is the rest of the line.
        std::string_view rest = Trimmed(line.substr(line.find(verb) + verb.size()));
        // The search starts behind the opening quote. For `"Add gold" 50` the closing one is at 9,
        // so the label is the 8 characters from 1 and the argument is "50". A close at 1 means an
        // empty label, which is refused.
        const std::size_t close = rest.size() > 1 ? rest.find('"', 1) : std::string_view::npos;
        if (rest.empty() || rest.front() != '"' || close == std::string_view::npos || close == 1) {
            return usage("cheat-run \"LABEL\" [ARG]");
        }
        command.op = ScriptOp::CheatRun;
        command.name = std::string(rest.substr(1, close - 1));
        const std::string_view argument = Trimmed(rest.substr(close + 1));
        // Kept apart from the text, so the runner can pass null when no argument was written.
        command.hasValue = !argument.empty();
        command.value = std::string(argument);
    } else {
        return Error("unknown command '" + std::string(verb) + "'");
    }
    return Ok(std::move(command));
}

}  // namespace linkfall
