/*
 * Keeps process-wide application state in file-level statics, so callers need no object: the data
 * path is plain unguarded state, while the quit request is an atomic flag that stays set until
 * ResetQuit.
 */
#include "engine/base/application.h"

#include <atomic>

#ifndef LINKFALL_VERSION
#define LINKFALL_VERSION "0.0.0"
#endif

namespace engine {
namespace {

// Built on first use, so a static initialiser elsewhere still finds a constructed path.
std::filesystem::path& DataPath() {
    static std::filesystem::path path;
    return path;
}

// Atomic: the request may come from a signal handler or another thread.
std::atomic<bool> s_QuitRequested{false};

}  // namespace

std::string_view Application::Version() {
    return LINKFALL_VERSION;
}

std::string_view Application::ProductName() {
    return "Linkfall";
}

const std::filesystem::path& Application::PersistentDataPath() {
    return DataPath();
}

void Application::SetPersistentDataPath(std::filesystem::path path) {
    DataPath() = std::move(path);
}

void Application::Quit() {
    s_QuitRequested.store(true);
}

bool Application::IsQuitRequested() {
    return s_QuitRequested.load();
}

void Application::ResetQuit() {
    s_QuitRequested.store(false);
}

}  // namespace engine
