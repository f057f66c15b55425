// Fuzzes the settings reader. The input up to the first NUL byte is content/settings.json
// (an empty one stands for no file at all); after it, lines "NAME=value" are the environment
// the overrides are read from. Settings that load must hold usable values, and be written
// and read back unchanged.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/base/json_record.h"
#include "frame/settings.h"
#include "fuzz_support.h"

namespace {

namespace fs = std::filesystem;
using linkfall::Settings;
using linkfall::fuzz::Check;

void WriteFile(const fs::path& path, std::string_view text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    Check(static_cast<bool>(out), "cannot write a scratch file");
}

std::map<std::string, std::string> ReadEnvironment(std::string_view text) {
    std::map<std::string, std::string> env;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        // getenv never hands out a value holding a NUL.
        std::string value(line.substr(equals + 1));
        value = value.substr(0, value.find('\0'));
        env[std::string(line.substr(0, equals))] = value;
    }
    return env;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    linkfall::fuzz::QuietLog();
    const std::string_view input = linkfall::fuzz::AsText(data, size);
    const std::size_t split = input.find('\0');
    const std::string_view file = input.substr(0, split);
    const std::map<std::string, std::string> env = ReadEnvironment(
        split == std::string_view::npos ? std::string_view() : input.substr(split + 1));
    const linkfall::EnvLookup lookup = [&env](const char* name) -> const char* {
        const auto it = env.find(name);
        return it == env.end() ? nullptr : it->second.c_str();
    };

    const fs::path folder = linkfall::fuzz::ScratchFolder() / "settings";
    fs::create_directories(folder);
    std::error_code ec;
    if (file.empty()) {
        fs::remove(folder / "settings.json", ec);
    } else {
        WriteFile(folder / "settings.json", file);
    }

    std::string error;
    const std::optional<Settings> settings = linkfall::LoadSettings(folder, &error, lookup);
    if (!settings) {
        Check(!error.empty(), "settings that fail to load say why");
        return 0;
    }
    Check(settings->SecureSaltBytes().size() == 8, "the secure salt is eight bytes");
    Check(settings->CheatPasswordSaltBytes().size() * 2 == settings->cheatPasswordSalt.size(),
          "the password salt is whole bytes");

    // Written as a settings file and read without the environment, they are the same.
    const fs::path copy = linkfall::fuzz::ScratchFolder() / "settings-copy";
    fs::create_directories(copy);
    WriteFile(copy / "settings.json", engine::json::DumpPretty(engine::json::ToJson(*settings)));
    const std::optional<Settings> again =
        linkfall::LoadSettings(copy, &error, [](const char*) -> const char* { return nullptr; });
    Check(again.has_value(), "loaded settings load again from their own file");
    Check(*again == *settings, "loaded settings read back unchanged");
    return 0;
}
