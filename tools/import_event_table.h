#pragma once
// linkfall-import-events: brings the analytics event table up to date with its spreadsheet.
// The sheet-export service is asked for the sheet's rows, the rows become the table, and
// content/game/analytics_events.json is replaced only when all of that worked; on any failure
// the old file stays as it was, byte for byte, and the exit code is 1. An authoring action:
// the game never runs it.
//
//   linkfall-import-events [--content DIR] [--sheet-url URL] [--verbose]

#include <chrono>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "frame/settings.h"

namespace linkfall::tools {

/// What the program takes from its surroundings; tests put in their own.
struct ImportEventsSetup {
    /// The content folder when --content is not given.
    std::filesystem::path defaultContentDir = "content";
    /// Looks up the settings' environment overrides; empty: the process's environment.
    EnvLookup env;
    std::chrono::milliseconds connectTimeout{5000};
    std::chrono::milliseconds totalTimeout{10000};
};

/// Runs the program with `args` (without the program's name) and returns its exit code:
/// 0 imported, 1 failed (the old table kept), 2 bad command line.
int RunImportEvents(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                    const ImportEventsSetup& setup = {});

}  // namespace linkfall::tools
