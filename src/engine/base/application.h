#pragma once
// Facts about the running application and the one request it takes from the game: quit.

#include <filesystem>
#include <string_view>

namespace engine {

class Application {
public:
    /// The version of this build ("0.1.0").
    static std::string_view Version();
    /// The product's name.
    static std::string_view ProductName();

    /// The folder the game keeps its data in (the stored settings, the log file).
    static const std::filesystem::path& PersistentDataPath();
    static void SetPersistentDataPath(std::filesystem::path path);

    /// Asks the main loop to end after the current frame.
    static void Quit();
    static bool IsQuitRequested();
    /// Clears a pending request (a fresh run, for tests).
    static void ResetQuit();
};

}  // namespace engine
