// linkfall_content_check [CONTENT_DIR]: loads CONTENT_DIR/game/ (default: content) as the game
// does and lists every content problem with what the game does about it, then solves every
// draw-line puzzle and names each one that cannot be won. Exit 0 when the content is fine, 1
// when the game mends its problems or a draw-line puzzle cannot be won (the game plays it, but
// only Skip level passes it), 3 when the game would not start with it (a file does not load,
// or a problem is fatal).

#include "content/content_check.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "board/rules/draw_line_content_check.h"
#include "content/content_loader.h"

int main(int argc, char** argv) {
    if (argc > 2) {
        std::cerr << "usage: linkfall_content_check [CONTENT_DIR]\n";
        return 2;
    }
    const std::filesystem::path content = argc == 2 ? argv[1] : "content";
    const int verdict = linkfall::RunContentCheck(content, std::cout);
    if (verdict == 3) return 3;

    // The puzzles as the game plays them: loaded and mended.
    std::string error;
    std::vector<linkfall::ContentProblem> listed;  // printed above already
    const std::optional<linkfall::GameConfig> config =
        linkfall::LoadGameConfig(content, &error, &listed);
    if (!config) {
        std::cout << error << '\n';
        return 3;
    }
    const auto start = std::chrono::steady_clock::now();
    const linkfall::rules::DrawLineContentReport report =
        linkfall::rules::CheckDrawLinePuzzles(*config);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - start)
                        .count();
    for (const linkfall::ContentProblem& problem : report.problems)
        std::cout << problem.Text() << '\n';
    std::cout << report.puzzles << " draw-line puzzles, "
              << report.puzzles - static_cast<int>(report.problems.size()) << " solved, "
              << report.problems.size() << " not (" << report.steps << " cells tried, " << ms
              << " ms)\n";
    return std::max(verdict, report.problems.empty() ? 0 : 1);
}
