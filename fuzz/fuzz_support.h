#pragma once
// Helpers shared by the fuzz targets: a check that stops the run with a message (so the
// fuzzer records the input), quiet logging, and a scratch folder of the process's own.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/base/log.h"

namespace linkfall::fuzz {

/// Stops the run when `ok` is false; libFuzzer keeps the input as a crash.
inline void Check(bool ok, std::string_view what) {
    if (ok) return;
    std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

/// The input as text.
inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// Turns the engine log's stderr echo off once; the readers warn on every bad input.
inline void QuietLog() {
    static const bool once = [] {
        engine::Log::SetStderrEnabled(false);
        return true;
    }();
    (void)once;
}

/// A folder of this process under the system's temporary folder, removed at exit.
const std::filesystem::path& ScratchFolder();

}  // namespace linkfall::fuzz
