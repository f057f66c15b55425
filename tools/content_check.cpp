// linkfall_content_check [CONTENT_DIR]: loads CONTENT_DIR/game/ (default: content) and lists
// every content problem. Exit 0 when the content is fine, 1 with problems, 3 when a file
// does not load.

#include "content/content_check.h"

#include <iostream>

int main(int argc, char** argv) {
    if (argc > 2) {
        std::cerr << "usage: linkfall_content_check [CONTENT_DIR]\n";
        return 2;
    }
    return linkfall::RunContentCheck(argc == 2 ? argv[1] : "content", std::cout);
}
