/*
 * Makes the scratch folder on the first request, returns the same path afterwards and deletes the
 * tree at normal exit.
 */
#include "fuzz_support.h"

#include <unistd.h>

#include <system_error>

namespace linkfall::fuzz {
namespace {

std::filesystem::path& Folder() {
    static std::filesystem::path folder;
    return folder;
}

void RemoveFolder() {
    std::error_code ec;
    if (!Folder().empty()) std::filesystem::remove_all(Folder(), ec);
}

}  // namespace

const std::filesystem::path& ScratchFolder() {
    if (Folder().empty()) {
        // One folder per process, so parallel fuzzing jobs never share files.
        std::string pattern = (std::filesystem::temp_directory_path() / "linkfall-fuzz-XXXXXX");
        Check(mkdtemp(pattern.data()) != nullptr, "cannot make a scratch folder");
        // mkdtemp has overwritten the X's in place, so pattern now holds the real name.
        Folder() = pattern;
        // Folder()'s static was constructed before this registration, so it is destroyed only
        // after the handler has run.
        std::atexit(RemoveFolder);
    }
    return Folder();
}

}  // namespace linkfall::fuzz
