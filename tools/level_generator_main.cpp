// linkfall_level_generator CONTENT_DIR: rewrites CONTENT_DIR/game/ from the generator, so
// `build/tools/linkfall_level_generator content` refreshes the shipped files.

#include <exception>
#include <iostream>
#include <string>

#include "content/content_check.h"
#include "content/content_loader.h"
#include "tools/level_generator.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: linkfall_level_generator CONTENT_DIR\n";
        return 2;
    }
    const std::string dir = argv[1];
    linkfall::GameConfig config;
    try {
        config = linkfall::content::GenerateGameConfig();
    } catch (const std::exception& e) {
        std::cerr << "linkfall_level_generator: " << e.what() << "\n";
        return 1;
    }
    // Content that breaks the content rules is not written at all.
    const auto problems = linkfall::CheckGameConfig(config);
    for (const linkfall::ContentProblem& problem : problems) {
        std::cerr << problem.Text() << "\n";
    }
    if (!problems.empty()) return 1;
    std::string error;
    if (!linkfall::SaveGameConfig(config, dir, &error)) {
        std::cerr << "linkfall_level_generator: " << error << "\n";
        return 3;
    }
    std::cout << "wrote " << dir << "/" << linkfall::kGameContentFolder << "\n";
    return 0;
}
