// The real windowed game under a virtual X display: it opens its window, draws, and quits
// cleanly when asked to close. SDL turns SIGTERM into the same close request as the
// window's close button.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "support/run_binary.h"

namespace linkfall {
namespace {

using testing::Child;
using testing::ReadFileText;
using testing::SpawnBinary;
using testing::TempDir;
using testing::WaitChild;

// The X and GL client libraries keep a few allocations to the end of the process, which the
// leak checker of sanitizer builds would report; our own code's leaks are checked headless.
const std::vector<std::string> kWindowEnv = {"ASAN_OPTIONS=detect_leaks=0:abort_on_error=1"};

bool HaveXvfb() {
    return std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
}

// The game's own pid, from its "window open, pid N" line (xvfb-run stands between).
int WaitForWindow(const Child& child, std::chrono::seconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        std::string out = ReadFileText(child.outFile);
        std::size_t at = out.find("window open, pid ");
        if (at != std::string::npos && out.find('\n', at) != std::string::npos) {
            return std::atoi(out.c_str() + at + 17);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return -1;
}

TEST(WindowBinaryTest, OpensDrawsAndQuitsCleanlyOnClose) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir capture;
    TempDir data;
    Child child =
        SpawnBinary("xvfb-run", {"-a", LINKFALL_BINARY, "--data-dir", data.path().string()},
                    capture.path(), kWindowEnv);
    ASSERT_GT(child.pid, 0);
    int game = WaitForWindow(child, std::chrono::seconds(60));
    ASSERT_GT(game, 0) << ReadFileText(child.outFile) << ReadFileText(child.errFile);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_EQ(::kill(game, SIGTERM), 0);
    EXPECT_EQ(WaitChild(child), 0) << ReadFileText(child.errFile);
    std::string out = ReadFileText(child.outFile);
    EXPECT_NE(out.find("frames, quit"), std::string::npos) << out;
    EXPECT_TRUE(std::filesystem::exists(data.path() / "prefs.sqlite"));
}

TEST(WindowBinaryTest, ScreenshotOfTheWindowHasTheWindowSize) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir capture;
    TempDir data;
    std::filesystem::path shot = data.path() / "window.png";
    Child child = SpawnBinary("xvfb-run",
                              {"-a", LINKFALL_BINARY, "--data-dir", data.path().string(), "--size",
                               "360x640", "--frames", "3", "--screenshot", shot.string()},
                              capture.path(), kWindowEnv);
    ASSERT_EQ(WaitChild(child), 0) << ReadFileText(child.errFile);
    std::string png = ReadFileText(shot);
    ASSERT_GT(png.size(), 24u);
    auto be32 = [&](std::size_t at) {
        return (static_cast<unsigned char>(png[at]) << 24) |
               (static_cast<unsigned char>(png[at + 1]) << 16) |
               (static_cast<unsigned char>(png[at + 2]) << 8) |
               static_cast<unsigned char>(png[at + 3]);
    };
    EXPECT_EQ(be32(16), 360u);
    EXPECT_EQ(be32(20), 640u);
}

}  // namespace
}  // namespace linkfall
