#include "app/app_runner.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <thread>
#include <utility>

#include "app/autoplay_bot.h"
#include "app/board_script_hooks.h"
#include "app/content_dir.h"
#include "app/game_runtime.h"
#include "app/platform_setup.h"
#include "app/run_seed.h"
#include "app/scene_setup.h"
#include "app/script_runner.h"
#include "app/session_recorder.h"
#include "app/temporary_data_dir.h"
#include "content/content_loader.h"
#include "engine/base/application.h"
#include "engine/base/data_paths.h"
#include "engine/base/frame_loop.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/storage/data_folder_lock.h"
#include "engine/storage/key_value_store.h"
#include "engine/storage/prefs.h"
#include "frame/player_data.h"
#include "frame/pool_data.h"
#include "frame/settings.h"
#include "frame/stored_settings.h"

#ifndef LINKFALL_SOURCE_CONTENT_DIR
#define LINKFALL_SOURCE_CONTENT_DIR "content"
#endif

namespace linkfall {
namespace {

constexpr const char* kStoreFileName = "prefs.sqlite";

// Written by the stop handler so a wait for script input ends at once.
int s_WakePipe[2] = {-1, -1};

extern "C" void OnStopSignal(int) {
    const int saved = errno;
    engine::Application::Quit();
    if (s_WakePipe[1] >= 0) {
        const char byte = 1;
        (void)!::write(s_WakePipe[1], &byte, 1);
    }
    errno = saved;
}

// Before anything else starts, so a stop during start-up or a wait for input is never lost.
// SDL leaves handlers that are already installed alone; with a window the frame loop sees
// the quit request within one idle wait.
void InstallStopHandlers() {
    if (s_WakePipe[0] < 0 && ::pipe2(s_WakePipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        s_WakePipe[0] = s_WakePipe[1] = -1;
    }
    // A run in the same process after a stopped one starts without its wake-up.
    char drained[64];
    while (s_WakePipe[0] >= 0 && ::read(s_WakePipe[0], drained, sizeof drained) > 0) {
    }
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(signal, &action, nullptr);
}

// The script's file descriptor, or -1 with `error` set; a folder is refused here, since
// reading one fails only later.
int OpenScript(const std::string& path, std::string* error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        *error = std::strerror(errno);
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        *error = S_ISDIR(info.st_mode) ? "it is a folder" : std::strerror(errno);
        ::close(fd);
        return -1;
    }
    return fd;
}

struct FdCloser {
    int fd = -1;
    ~FdCloser() {
        if (fd >= 0) ::close(fd);
    }
};

std::filesystem::path ContentDir(const CommandLine& line) {
    if (line.contentDir) return *line.contentDir;
    return DefaultContentDir(RunningProgram(), LINKFALL_SOURCE_CONTENT_DIR);
}

}  // namespace

int RunApp(const CommandLine& line, std::ostream& out, std::ostream& err) {
    if (line.help) {
        out << UsageText();
        return kExitOk;
    }
    InstallStopHandlers();

    std::string error;
    // A scripted or bot run that names no folder gets a fresh one of its own, removed at the
    // end (after the folder lock below lets go of it): it must not play on the player's save.
    std::optional<TemporaryDataDir> scratchDir;
    std::filesystem::path dataDir;
    if (line.dataDir) {
        dataDir = *line.dataDir;
    } else if (line.script || line.autoplay) {
        std::optional<TemporaryDataDir> made = TemporaryDataDir::Create(&error);
        if (!made) {
            err << "linkfall: " << error << "\n";
            return kExitFailure;
        }
        dataDir = scratchDir.emplace(std::move(*made)).Path();
    } else {
        dataDir = engine::DefaultDataDir();
    }
    if (!engine::EnsureDirectory(dataDir, &error)) {
        err << "linkfall: --data-dir " << dataDir.string() << ": " << error << "\n";
        return line.dataDir ? kExitUsage : kExitFailure;
    }
    // Held until the process ends: a second game on this folder would overwrite the saves.
    engine::DataFolderLock::Outcome lockOutcome{};
    std::unique_ptr<engine::DataFolderLock> folderLock =
        engine::DataFolderLock::Acquire(dataDir, &lockOutcome, &error);
    if (!folderLock) {
        err << "linkfall: " << error << "\n";
        return lockOutcome == engine::DataFolderLock::Outcome::InUse ? kExitInUse : kExitFailure;
    }
    engine::Application::SetPersistentDataPath(dataDir);

    std::optional<Settings> settings = LoadSettings(ContentDir(line), &error);
    if (!settings) {
        err << "linkfall: " << error << "\n";
        return kExitContent;
    }
    PoolData::Set<Settings>(std::make_unique<Settings>(*settings));

    std::optional<GameConfig> config = LoadGameConfig(ContentDir(line), &error);
    if (!config) {
        err << "linkfall: " << error << "\n";
        return kExitContent;
    }
    PoolData::Set<GameConfig>(std::make_unique<GameConfig>(std::move(*config)));

    // Every run is seeded, so a recorded session can name its seed and be replayed.
    std::uint32_t seed = line.seed ? *line.seed : std::random_device{}();
    FdCloser scriptFile;
    std::optional<ScriptLineReader> script;
    std::optional<int> recordedLevel;
    if (line.script && *line.script == "-") {
        script.emplace(STDIN_FILENO, s_WakePipe[0], "--script - (standard input)");
    } else if (line.script) {
        std::string openError;
        scriptFile.fd = OpenScript(*line.script, &openError);
        if (scriptFile.fd < 0) {
            err << "linkfall: --script " << *line.script << ": cannot be read: " << openError
                << "\n";
            return kExitUsage;
        }
        script.emplace(scriptFile.fd, s_WakePipe[0], "--script " + *line.script);
    }
    if (script) {
        // A recording names its seed and where it began on its first line, piped or not.
        std::string first;
        const ScriptLineReader::Status status = script->Next(first);
        if (status == ScriptLineReader::Status::Failed) {
            err << "linkfall: " << script->Error() << "\n";
            return kExitUsage;
        }
        if (status == ScriptLineReader::Status::Line) {
            if (const auto recorded = ReadRecordHeader(first)) {
                if (recorded->format != kRecordFormat) {
                    err << "linkfall: --script " << *line.script << ": a recording of format "
                        << recorded->format << "; this build replays format " << kRecordFormat
                        << " only (its boards would differ): record it again\n";
                    return kExitUsage;
                }
                if (!line.seed) seed = recorded->seed;
                recordedLevel = recorded->level;
            }
            script->Unread(std::move(first));
        }
    }
    SeedRun(seed);

    engine::Prefs::Install(engine::KeyValueStore::Open(dataDir / kStoreFileName));
    StoredSettings::Reset();  // the services work over the store just installed

    long long framesRun = 0;
    bool screenshotOk = true;
    int scriptExit = kExitOk;
    // Outlives the runtime: what the scene holds of the ad network must go before it does.
    std::optional<DesktopPlatform> desktop;
    {
        RuntimeOptions options;
        options.headless = line.headless;
        options.width = line.width;
        options.height = line.height;
        options.contentDir = ContentDir(line);
        GameRuntime runtime(options);
        if (!line.headless && !runtime.IsWindowed()) {
            err << "linkfall: no window (" << runtime.WindowError() << "); running headless\n";
        }
        if (runtime.IsWindowed()) out << "linkfall: window open, pid " << ::getpid() << std::endl;
        // Art is painted when first drawn; this paints it all as it is registered instead,
        // so the two can be compared picture for picture.
        engine::TextureRegistry::SetPaintOnRegister(std::getenv("LINKFALL_PAINT_AT_START") !=
                                                    nullptr);
        PlatformRunFacts facts;
        facts.seed = seed;
        facts.allowLaunch = runtime.IsWindowed() && !line.script && !line.autoplay;
        facts.allowNetwork = facts.allowLaunch;
        // Only a run with a player at it meets the consent screen, unless the environment
        // asks for the consent step (a test of the screen itself).
        PoolData::Get<ConsentRunRule>().askPlayer =
            facts.allowLaunch || std::getenv(SettingsEnvName("consentApplies").c_str()) != nullptr;
        desktop.emplace(*settings, facts);
        desktop->InstallAds(runtime.GetScene(), runtime.Loop());
        AssembleScene(runtime.GetScene());
        // Touches recorded on one board would land on another: a replay plays from the level
        // its recording began on, or not at all.
        const int level = PoolData::Get<PlayerData>().level;
        if (recordedLevel && *recordedLevel != level) {
            err << "linkfall: --script " << *line.script << ": this recording began on level "
                << *recordedLevel << ", but the save in " << dataDir.string() << " is on level "
                << level << ": replay it with --data-dir on a copy of the save it was recorded "
                << "on\n";
            return kExitUsage;
        }

        SessionRecorder recorder;
        if (line.record) {
            std::string recordError;
            if (!recorder.Open(*line.record, seed, line.width, line.height, level, &recordError)) {
                err << "linkfall: --record: " << recordError << "\n";
                return kExitUsage;
            }
            runtime.SetFrameObserver([&recorder] { recorder.ObserveFrame(); });
        }

        if (line.script || line.autoplay) {
            ScriptRunner runner(runtime, out);
            ConnectBoardHooks(runner.Board());
            AutoplayOptions botOptions;
            botOptions.takeContinue = line.autoplayContinue;
            botOptions.useBoosters = line.autoplayBoosters;
            botOptions.skill = line.skill;
            AutoplayBot bot(runtime, runner, out, botOptions);
            runner.SetAutoplay([&bot](int levels) { bot.Play(levels); });
            // The script comes first (it may pick the level and the flags), then the bot.
            if (script) scriptExit = runner.RunAll(*script, err);
            if (line.autoplay && scriptExit == kExitOk && !engine::Application::IsQuitRequested()) {
                bot.Play(*line.autoplay);
            }
        }

        // Headless runs with a frame budget go as fast as they can; open-ended headless
        // runs keep to real time so they do not spin a core. A window paces itself.
        const bool paced = !runtime.IsWindowed() && !line.frames.has_value();
        auto nextFrame = std::chrono::steady_clock::now();
        // A script decides when the run ends; otherwise frames run until asked to stop.
        while (!line.script && !line.autoplay && !engine::Application::IsQuitRequested() &&
               (!line.frames || framesRun < *line.frames)) {
            runtime.RunFrame();
            ++framesRun;
            if (paced) {
                nextFrame += std::chrono::microseconds(
                    1000000 / std::max(1, engine::Time::TargetFrameRate()));
                std::this_thread::sleep_until(nextFrame);
            }
        }
        if (line.screenshot) {
            std::string shotError;
            screenshotOk = runtime.SaveScreenshot(*line.screenshot, &shotError);
            if (!screenshotOk)
                err << "linkfall: --screenshot " << *line.screenshot << ": " << shotError << "\n";
        }
        runtime.NotifyQuit();
        runtime.GetScene().FlushDestroyed();
        runtime.SetFrameObserver(nullptr);
        recorder.Close();
    }
    desktop.reset();

    bool saved = engine::Prefs::Store().Save();
    StoredSettings::Reset();
    engine::Prefs::Install(nullptr);
    out << "linkfall: ran " << engine::Time::FrameCount() << " frames, quit\n";
    if (!saved) {
        err << "linkfall: stored settings could not be written to "
            << (dataDir / kStoreFileName).string() << "\n";
        return kExitFailure;
    }
    if (scriptExit != kExitOk) return scriptExit;
    return screenshotOk ? kExitOk : kExitFailure;
}

}  // namespace linkfall
