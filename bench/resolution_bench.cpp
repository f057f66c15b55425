// One full link on the largest main-list board, through the real touch path: the frames of
// linking, removal, goal counting, gravity, refill and pinwheel turns until the board takes
// the next link. Reported as the logic time of all those frames together and of the worst
// single frame (wall clock), each as a share of the 16.7 ms frame budget; and, steadier,
// each frame's CPU time on this thread, pinned to one core, as the 99th percentile and the
// maximum over every frame of every link of the run.

#include <benchmark/benchmark.h>
#include <pthread.h>
#include <sched.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "app/autoplay_bot.h"
#include "app/board_script_hooks.h"
#include "app/script_command.h"
#include "app/script_runner.h"
#include "board/bot/link_planner.h"
#include "frame/game_data.h"
#include "running_game.h"
#include "support/allocation_counter.h"

namespace {

using namespace linkfall;

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Keeps this thread on the core it runs on for the scope, so no frame pays for a move to a
// cold cache; the old mask comes back at the end.
class PinnedToThisCore {
public:
    PinnedToThisCore() {
        if (pthread_getaffinity_np(pthread_self(), sizeof(m_Old), &m_Old) != 0) return;
        m_Cpu = sched_getcpu();
        if (m_Cpu < 0) return;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(m_Cpu, &one);
        m_Pinned = pthread_setaffinity_np(pthread_self(), sizeof(one), &one) == 0;
    }
    ~PinnedToThisCore() {
        if (m_Pinned) pthread_setaffinity_np(pthread_self(), sizeof(m_Old), &m_Old);
    }
    PinnedToThisCore(const PinnedToThisCore&) = delete;
    PinnedToThisCore& operator=(const PinnedToThisCore&) = delete;
    /// The core, or -1 when the thread could not be pinned.
    int Cpu() const { return m_Pinned ? m_Cpu : -1; }

private:
    cpu_set_t m_Old{};
    int m_Cpu = -1;
    bool m_Pinned = false;
};

void BM_OneLinkResolvedOnTheLargestBoard(benchmark::State& state) {
    const PinnedToThisCore pinned;
    bench::RunningGame game(1);
    std::ostringstream sink;
    ScriptRunner runner(*game.runtime, sink);
    ConnectBoardHooks(runner.Board());
    GamePlayGroup& board = PoolData::Get<GamePlayGroup>();
    const int level = bench::LargestLevel();

    double worst = 0.0;
    long frames = 0;
    long allocations = 0;
    // CPU time of each frame of the links, drag frames included. A frame's share runs from the
    // end of the one before, so the few lines of script between frames count too.
    std::vector<double> cpuFrames;
    bool measuring = false;
    double frameStart = 0.0;
    game.runtime->SetFrameObserver([&] {
        if (!measuring) return;
        const double now = ThreadCpuSeconds();
        cpuFrames.push_back(now - frameStart);
        frameStart = now;
    });
    auto timedFrame = [&] {
        const auto start = std::chrono::steady_clock::now();
        game.runtime->RunFrame();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        worst = std::max(worst, seconds);
        ++frames;
        return seconds;
    };
    for (auto _ : state) {
        // A fresh board each time, so every link is a long one on a full grid.
        PoolData::Get<PlayerData>().level = level;
        PoolData::Get<PlayerData>().isFree3Move = false;
        board.InitLevel();
        for (int i = 0; i < 600 && !BoardTakesLink(&board); ++i) game.runtime->RunFrame();
        // The link the bot would play.
        std::optional<std::vector<rules::Cell>> link =
            bot::LinkPlanner::ChooseLink(BoardSnapshotOf(board));
        if (!link) {
            state.SkipWithError("no link on the board");
            return;
        }
        ScriptCommand drag;
        drag.op = ScriptOp::Drag;
        for (const rules::Cell& cell : *link) drag.cells.push_back({cell.row, cell.column});

        // Room for the longest link up front, so the record itself allocates nothing counted.
        const std::size_t room = 1200 + 4 * drag.cells.size() + 16;
        if (cpuFrames.capacity() - cpuFrames.size() < room)
            cpuFrames.reserve(2 * cpuFrames.capacity() + room);

        if (testing::AllocationCounter::Available()) testing::AllocationCounter::Start();
        measuring = true;
        frameStart = ThreadCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        runner.Run(drag);
        double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        for (int i = 0; i < 1200 && !BoardTakesLink(&board) &&
                        PoolData::Get<GameData>().gameState == GameState::Playing;
             ++i) {
            seconds += timedFrame();
        }
        measuring = false;
        state.SetIterationTime(seconds);
        if (testing::AllocationCounter::Available())
            allocations += testing::AllocationCounter::Stop();
    }
    game.runtime->SetFrameObserver(nullptr);
    if (!cpuFrames.empty()) {
        std::sort(cpuFrames.begin(), cpuFrames.end());
        const std::size_t p99 =
            static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(cpuFrames.size()))) - 1;
        state.counters["p99_frame_cpu_budget"] = cpuFrames[p99] / (1.0 / 60.0);
        state.counters["max_frame_cpu_budget"] = cpuFrames.back() / (1.0 / 60.0);
    }
    state.SetLabel(pinned.Cpu() >= 0 ? "pinned to cpu " + std::to_string(pinned.Cpu())
                                     : "not pinned");
    if (testing::AllocationCounter::Available()) {
        state.counters["allocations_per_link"] =
            static_cast<double>(allocations) / static_cast<double>(state.iterations());
    }
    state.counters["worst_frame_budget"] = worst / (1.0 / 60.0);
    state.counters["frames_per_link"] =
        static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["frame_budget"] = benchmark::Counter(
        1.0 / 60.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_OneLinkResolvedOnTheLargestBoard)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
