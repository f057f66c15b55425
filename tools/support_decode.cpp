// linkfall-support-decode: prints the player record of a support log file (log.txt from a
// support mail) for the support staff. The pass phrase comes from the environment
// (LINKFALL_SUPPORT_CIPHER_PASS_PHRASE), or from --pass-phrase, which other users of the
// machine can see in the process list.
//
//     linkfall-support-decode [--pass-phrase TEXT] LOG_FILE

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "frame/settings.h"
#include "services/support/support_mail.h"

namespace {

int Usage() {
    std::cerr << "usage: linkfall-support-decode [--pass-phrase TEXT] LOG_FILE\n"
                 "The pass phrase is read from "
              << linkfall::SettingsEnvName("supportCipherPassPhrase")
              << " when --pass-phrase is not given.\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<std::string> passPhrase;
    std::optional<std::string> file;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--pass-phrase" && i + 1 < argc) {
            passPhrase = argv[++i];
        } else if (arg == "--help" || arg.starts_with("-") || file) {
            return Usage();
        } else {
            file = std::string(arg);
        }
    }
    if (!file) return Usage();
    if (!passPhrase) {
        const std::string name = linkfall::SettingsEnvName("supportCipherPassPhrase");
        if (const char* value = std::getenv(name.c_str())) passPhrase = value;
    }
    if (!passPhrase || passPhrase->empty()) {
        std::cerr << "linkfall-support-decode: no pass phrase given\n";
        return Usage();
    }

    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        std::cerr << "linkfall-support-decode: cannot read " << *file << "\n";
        return 1;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    const std::optional<std::string> record = linkfall::ReadPlayerRecord(text, *passPhrase, &error);
    if (!record) {
        std::cerr << "linkfall-support-decode: " << *file << ": " << error << "\n";
        return 1;
    }
    std::cout << *record << "\n";
    return 0;
}
