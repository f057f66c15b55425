// linkfall-import-events: the analytics event table from its spreadsheet (import_event_table.h).

#include <iostream>
#include <string>
#include <vector>

#include "tools/import_event_table.h"

#ifndef LINKFALL_SOURCE_CONTENT_DIR
// Without a definition from the build, the default is the folder content under the current
// directory.
#define LINKFALL_SOURCE_CONTENT_DIR "content"
#endif

int main(int argc, char** argv) {
    // The program's name in argv[0] is skipped; RunImportEvents takes arguments only.
    const std::vector<std::string> args(argv + 1, argv + argc);
    linkfall::tools::ImportEventsSetup setup;
    setup.defaultContentDir = LINKFALL_SOURCE_CONTENT_DIR;
    return linkfall::tools::RunImportEvents(args, std::cout, std::cerr, setup);
}
