#include "app/app_runner.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <ostream>
#include <string>
#include <thread>

#include "app/scene_setup.h"
#include "engine/application.h"
#include "engine/data_paths.h"
#include "engine/frame_loop.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "frame/pool_data.h"
#include "frame/settings.h"
#include "util/global_random.h"

#ifndef LINKFALL_SOURCE_CONTENT_DIR
#define LINKFALL_SOURCE_CONTENT_DIR "content"
#endif

namespace linkfall {
namespace {

constexpr const char* kStoreFileName = "prefs.sqlite";

extern "C" void OnStopSignal(int) { engine::Application::Quit(); }

std::filesystem::path ContentDir(const CommandLine& line) {
    if (line.contentDir) return *line.contentDir;
    return LINKFALL_SOURCE_CONTENT_DIR;
}

// Options whose machinery arrives with the window, the script driver and the bot.
const char* UnavailableOption(const CommandLine& line) {
    if (line.script) return "--script";
    if (line.record) return "--record";
    if (line.autoplay) return "--autoplay";
    if (line.screenshot) return "--screenshot";
    return nullptr;
}

}  // namespace

int RunApp(const CommandLine& line, std::ostream& out, std::ostream& err) {
    if (line.help) {
        out << UsageText();
        return kExitOk;
    }
    if (const char* option = UnavailableOption(line)) {
        err << "linkfall: option " << option << " is not available in this build yet\n";
        return kExitUsage;
    }

    std::filesystem::path dataDir = line.dataDir ? std::filesystem::path(*line.dataDir)
                                                 : engine::DefaultDataDir();
    std::string error;
    if (!engine::EnsureDirectory(dataDir, &error)) {
        err << "linkfall: --data-dir " << dataDir.string() << ": " << error << "\n";
        return line.dataDir ? kExitUsage : kExitFailure;
    }
    engine::Application::SetPersistentDataPath(dataDir);

    std::optional<Settings> settings = LoadSettings(ContentDir(line), &error);
    if (!settings) {
        err << "linkfall: " << error << "\n";
        return kExitContent;
    }
    PoolData::Set<Settings>(std::make_unique<Settings>(*settings));

    if (line.seed) GlobalRandom::Seed(*line.seed);

    engine::Prefs::Install(engine::KeyValueStore::Open(dataDir / kStoreFileName));

    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);

    long long framesRun = 0;
    {
        engine::Scene scene;
        engine::FrameLoop loop(scene);
        AssembleScene(scene);
        // Until the window arrives every run is headless: fixed 1/60 s frames. A run with
        // a frame budget goes as fast as it can; an open-ended one keeps to real time so
        // it does not spin a core.
        const bool paced = !line.frames.has_value();
        auto nextFrame = std::chrono::steady_clock::now();
        while (!engine::Application::IsQuitRequested() && (!line.frames || framesRun < *line.frames)) {
            loop.StepHeadless();
            ++framesRun;
            if (paced) {
                nextFrame += std::chrono::microseconds(1000000 / std::max(1, engine::Time::TargetFrameRate()));
                std::this_thread::sleep_until(nextFrame);
            }
        }
        loop.NotifyQuit();
        scene.FlushDestroyed();
    }

    bool saved = engine::Prefs::Store().Save();
    engine::Prefs::Install(nullptr);
    out << "linkfall: ran " << framesRun << " frames headless\n";
    if (!saved) {
        err << "linkfall: stored settings could not be written to " << (dataDir / kStoreFileName).string()
            << "\n";
        return kExitFailure;
    }
    return kExitOk;
}

}  // namespace linkfall
