// linkfall_content_check [CONTENT_DIR]: loads CONTENT_DIR/game/ (default: content) as the game
// does and lists every content problem with what the game does about it. Exit 0 when the
// content is fine, 1 when the game mends its problems, 3 when the game would not start with
// it (a file does not load, or a problem is fatal).

#include "content/content_check.h"

#include <iostream>

int main(int argc, char** argv) {
    if (argc > 2) {
        std::cerr << "usage: linkfall_content_check [CONTENT_DIR]\n";
        return 2;
    }
    return linkfall::RunContentCheck(argc == 2 ? argv[1] : "content", std::cout);
}
