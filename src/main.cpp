/*
 * Parses the arguments after the program name, then either reports the parse error and exits with
 * the usage code or hands over to the app runner.
 */
#include <iostream>
#include <string_view>
#include <vector>

#include "app/app_runner.h"
#include "app/command_line.h"

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    linkfall::ParseResult parsed = linkfall::ParseCommandLine(args);
    if (!parsed.commandLine) {
        std::cerr << "linkfall: " << parsed.error << " (see --help)\n";
        return linkfall::kExitUsage;
    }
    return linkfall::RunApp(*parsed.commandLine, std::cout, std::cerr);
}
