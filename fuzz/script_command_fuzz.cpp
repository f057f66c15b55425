// Fuzzes the script-line parser and the record writes of its `set` command. The input is a
// script, one command a line. Each line reads as a command, as nothing, or as an error,
// never two of these; a command holds values its runner can use as they are; a `set` that
// fails leaves its record exactly as it was, and one that works must leave numbers the level
// rules can take.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "app/record_field.h"
#include "app/script_command.h"
#include "frame/game_data.h"
#include "frame/player_data.h"
#include "fuzz_support.h"
#include "level_lookups.h"

namespace {

using linkfall::ScriptCommand;
using linkfall::ScriptOp;
using linkfall::fuzz::Check;

void CheckCommand(const ScriptCommand& c) {
    switch (c.op) {
        case ScriptOp::Frames:
            Check(c.count >= 0 && c.count <= std::numeric_limits<int>::max(), "frames in range");
            break;
        case ScriptOp::Wait:
            Check(std::isfinite(c.seconds) && c.seconds >= 0.0 && c.seconds <= 86400.0,
                  "wait in range");
            break;
        case ScriptOp::Drag:
            Check(!c.cells.empty(), "a drag has cells");
            for (const linkfall::GridCell& cell : c.cells) {
                Check(cell.row >= 0 && cell.column >= 0, "drag cells are not negative");
            }
            break;
        case ScriptOp::Press:
        case ScriptOp::Move:
            Check(std::isfinite(c.x) && std::isfinite(c.y), "touch places are finite");
            break;
        case ScriptOp::Tap:
        case ScriptOp::Event:
        case ScriptOp::Screenshot:
            Check(!c.name.empty(), "a named command has a name");
            Check(c.name.find_first_of(" \t") == std::string::npos, "a name is one word");
            break;
        case ScriptOp::Set:
            Check(c.name == "player" || c.name == "game", "set targets a record");
            Check(!c.field.empty(), "set names a field");
            break;
        default:  // commands without arguments, or checked by their runner
            break;
    }
}

template <class Record>
void CheckSet(Record& record, const ScriptCommand& c) {
    const std::string before = engine::json::ToJsonText(record);
    std::string error;
    if (linkfall::SetRecordField(record, c.field, c.value, &error)) return;
    Check(!error.empty(), "a failed set says why");
    Check(engine::json::ToJsonText(record) == before, "a failed set leaves the record as it was");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    linkfall::fuzz::QuietLog();
    std::string_view script = linkfall::fuzz::AsText(data, size);
    linkfall::PlayerData player;
    linkfall::GameData game;
    while (!script.empty()) {
        const std::size_t end = script.find('\n');
        const std::string_view line = script.substr(0, end);
        script = end == std::string_view::npos ? std::string_view() : script.substr(end + 1);

        const linkfall::ScriptParse parse = linkfall::ParseScriptLine(line);
        if (!parse.command) continue;
        Check(parse.error.empty(), "a command carries no error");
        CheckCommand(*parse.command);
        if (parse.command->op == ScriptOp::Set) {
            if (parse.command->name == "player") {
                CheckSet(player, *parse.command);
            } else {
                CheckSet(game, *parse.command);
            }
            linkfall::fuzz::RunLevelLookups(game, player);
        }
    }
    return 0;
}
