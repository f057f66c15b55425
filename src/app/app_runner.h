#pragma once
// Runs the game for one command line: sets up the data folder, the settings and the
// stored-settings store, assembles the scene and drives the frame loop until the run ends.

#include <iosfwd>

#include "app/command_line.h"

namespace linkfall {

/// Exit codes of a run.
enum ExitCode : int {
    kExitOk = 0,
    kExitFailure = 1,
    kExitUsage = 2,    ///< a bad option or value
    kExitContent = 3,  ///< a content or settings file that does not read
    kExitInUse = 4,    ///< another linkfall process has the data folder open
};

/// Runs the game; returns the process exit code. Messages go to `out` and `err`.
int RunApp(const CommandLine& commandLine, std::ostream& out, std::ostream& err);

}  // namespace linkfall
