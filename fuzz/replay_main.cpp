// Runs a fuzz target over files instead of generated inputs: each argument is a file or a
// folder whose files are all run (names starting with '.' are skipped). The ordinary builds
// link every target with this, so the seed corpus and past crashes run as tests.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;

bool RunFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot be opened\n", file.c_str());
        return false;
    }
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in),
                                  std::istreambuf_iterator<char>()};
    std::printf("%s (%zu bytes)\n", file.c_str(), bytes.size());
    std::fflush(stdout);
    // A copy of exactly the input's size, so reading past its end shows under the sanitizer.
    std::vector<std::uint8_t> input(bytes.begin(), bytes.end());
    static const std::uint8_t kEmpty = 0;
    LLVMFuzzerTestOneInput(input.empty() ? &kEmpty : input.data(), input.size());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::size_t ran = 0;
    bool ok = true;
    for (int i = 1; i < argc; ++i) {
        const fs::path arg(argv[i]);
        std::error_code ec;
        if (fs::is_directory(arg, ec)) {
            std::vector<fs::path> files;
            for (const auto& entry : fs::directory_iterator(arg, ec)) {
                const std::string name = entry.path().filename().string();
                if (entry.is_regular_file() && !name.starts_with('.'))
                    files.push_back(entry.path());
            }
            std::sort(files.begin(), files.end());
            for (const fs::path& file : files) ran += RunFile(file) ? 1 : 0;
        } else if (fs::exists(arg, ec)) {
            if (RunFile(arg)) {
                ++ran;
            } else {
                ok = false;
            }
        } else {
            std::fprintf(stderr, "%s: no such file or folder\n", argv[i]);
            ok = false;
        }
    }
    std::printf("ran %zu inputs\n", ran);
    return ok && ran > 0 ? 0 : 1;
}
