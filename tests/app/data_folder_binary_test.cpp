// One game per data folder, and a game that ends cleanly however it is asked to: the real
// binary on a temporary data folder, driven over its standard input where it must be waiting.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "support/interactive_binary.h"
#include "support/json_lines.h"
#include "support/run_binary.h"

namespace linkfall {
namespace {

namespace fs = std::filesystem;
using engine::json::Json;
using testing::InteractiveBinary;
using testing::ReadFileText;
using testing::RunBinary;
using testing::RunResult;
using testing::TempDir;

constexpr int kExitInUse = 4;
// Generous for the sanitizer build; a run that hangs is what these tests catch.
constexpr double kPromptly = 30.0;

class DataFolderBinaryTest : public ::testing::Test {
protected:
    fs::path Data() const { return dir.path() / "data"; }
    std::vector<std::string> ScriptArgs(const std::string& script) const {
        return {"--headless", "--seed", "5", "--data-dir", Data().string(), "--script", script};
    }
    fs::path Script(const std::string& text) {
        fs::path file = dir.path() / ("script" + std::to_string(scripts++) + ".txt");
        std::ofstream(file) << text;
        return file;
    }
    // Every file of the data folder with its bytes.
    std::map<std::string, std::string> Snapshot() const {
        std::map<std::string, std::string> files;
        for (const fs::directory_entry& entry : fs::directory_iterator(Data())) {
            files[entry.path().filename().string()] = ReadFileText(entry.path());
        }
        return files;
    }
    // Starts a game on standard input, sets the gold and waits until it has said so: from
    // then on it holds the folder and waits for its next line.
    void StartWaitingGame(InteractiveBinary& game, int gold) {
        ASSERT_TRUE(game.Started());
        game.Send("frames 2");
        game.Send("set player.gold " + std::to_string(gold));
        game.Send("dump");
        Json dump = Json::parse(game.ReadLine(), nullptr, false);
        ASSERT_TRUE(dump.is_object()) << "no dump from the waiting game";
        ASSERT_EQ(dump["gold"], gold);
    }
    int StoredGold() {
        RunResult result = RunBinary(LINKFALL_BINARY, ScriptArgs(Script("dump\n").string()));
        EXPECT_EQ(result.exitCode, 0) << result.err;
        return testing::LastJsonObjectLine(result.out).value("gold", -1);
    }

    TempDir dir;
    int scripts = 0;
};

TEST_F(DataFolderBinaryTest, ASecondGameOnTheSameFolderIsRefusedAndChangesNothing) {
    ASSERT_EQ(
        RunBinary(LINKFALL_BINARY, ScriptArgs(Script("set player.gold 10\n").string())).exitCode,
        0);
    InteractiveBinary first(LINKFALL_BINARY, ScriptArgs("-"));
    StartWaitingGame(first, 20);
    const std::map<std::string, std::string> before = Snapshot();

    const fs::path botScript = Script("set player.gold 999\n");
    const std::vector<std::vector<std::string>> seconds = {
        {"--headless", "--seed", "5", "--data-dir", Data().string(), "--autoplay", "10"},
        ScriptArgs(botScript.string()),
        {"--headless", "--frames", "1", "--data-dir", Data().string()},
    };
    for (const std::vector<std::string>& args : seconds) {
        RunResult second = RunBinary(LINKFALL_BINARY, args);
        EXPECT_EQ(second.exitCode, kExitInUse) << args.back() << ": " << second.err;
        EXPECT_NE(second.err.find("is in use by another linkfall process"), std::string::npos)
            << second.err;
        EXPECT_NE(second.err.find(Data().string()), std::string::npos) << second.err;
        EXPECT_EQ(second.out.find("\"summary\""), std::string::npos) << "the bot never played";
        EXPECT_EQ(Snapshot(), before) << "the refused game touched the folder";
    }

    // The kernel drops the lock of a killed game: the next one opens the folder and finds
    // the last save of the first (its 20 was never saved, the 10 was).
    kill(first.Pid(), SIGKILL);
    EXPECT_EQ(first.WaitExit(kPromptly), -1);
    EXPECT_EQ(StoredGold(), 10);
}

TEST_F(DataFolderBinaryTest, StopSignalsEndAGameWaitingForScriptInputAndItSaves) {
    const int signals[] = {SIGTERM, SIGINT, SIGHUP};
    int gold = 100;
    for (const int signal : signals) {
        ++gold;
        InteractiveBinary game(LINKFALL_BINARY, ScriptArgs("-"));
        StartWaitingGame(game, gold);
        kill(game.Pid(), signal);
        // Its standard input stays open: only the signal can end the wait.
        EXPECT_EQ(game.WaitExit(kPromptly), 0) << "signal " << signal;
        game.Finish();
        EXPECT_EQ(StoredGold(), gold) << "signal " << signal << ": the quit save";
    }
}

TEST_F(DataFolderBinaryTest, AStoreThatIsNotARegularFileIsRefusedWithoutWaiting) {
    fs::create_directories(Data());
    const fs::path store = Data() / "prefs.sqlite";
    ASSERT_EQ(mkfifo(store.c_str(), 0600), 0);
    testing::Child child = testing::SpawnBinary(
        LINKFALL_BINARY, {"--headless", "--frames", "1", "--data-dir", Data().string()},
        dir.path());
    bool timedOut = false;
    const int code = testing::WaitChildFor(child, kPromptly, &timedOut);
    ASSERT_FALSE(timedOut) << "start-up waited on the FIFO";
    EXPECT_EQ(code, 1) << "nothing could be saved";
    const std::string err = ReadFileText(child.errFile);
    EXPECT_NE(err.find(store.string()), std::string::npos) << err;
    EXPECT_NE(err.find("not a regular file"), std::string::npos) << err;
    EXPECT_TRUE(fs::is_fifo(store)) << "left as it was";
}

}  // namespace
}  // namespace linkfall
