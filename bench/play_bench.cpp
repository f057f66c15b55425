// The whole game's logic in one steady frame of play: the assembled scene on the headless
// runtime (host calls, tweens, board update, the null renderer's gathering), and the heap
// allocations such a frame makes (goal: none).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/game_runtime.h"
#include "app/scene_setup.h"
#include "board/content_loader.h"
#include "board/game_config.h"
#include "board/game_play_group.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "frame/event_controller.h"
#include "frame/pool_data.h"
#include "frame/settings.h"
#include "frame/stored_settings.h"
#include "frame_budget.h"
#include "support/allocation_counter.h"
#include "util/global_random.h"

namespace {

using namespace linkfall;

// The game as `linkfall --headless` runs it, on an in-memory store, playing `level`.
struct RunningGame {
    std::unique_ptr<GameRuntime> runtime;

    explicit RunningGame(int level) {
        engine::Log::SetStderrEnabled(false);
        PoolData::Clear();
        EventController::s_Instance = nullptr;
        EventController::s_IsCheckInstance = false;
        const std::string content = LINKFALL_SOURCE_DIR "/content";
        std::string error;
        PoolData::Set<Settings>(std::make_unique<Settings>(LoadSettings(content, &error).value_or(Settings{})));
        PoolData::Set<GameConfig>(std::make_unique<GameConfig>(LoadGameConfig(content, &error).value()));
        GlobalRandom::Seed(7);
        engine::Prefs::Install(engine::KeyValueStore::CreateInMemory());
        StoredSettings::Reset();
        RuntimeOptions options;
        options.contentDir = content;
        runtime = std::make_unique<GameRuntime>(options);
        AssembleScene(runtime->GetScene());
        PoolData::Get<PlayerData>().level = level;
        if (auto* board = PoolData::TryGet<GamePlayGroup>()) board->InitLevel();
        for (int i = 0; i < 240; ++i) runtime->RunFrame();  // past the goal intro
    }
    ~RunningGame() {
        runtime->NotifyQuit();
        runtime.reset();
        StoredSettings::Reset();
        engine::Prefs::Install(nullptr);
        PoolData::Clear();
    }
};

// Level 2 is a plain main-list board; level 10 a larger, busier one.
void BM_SteadyFrameOfPlay(benchmark::State& state) {
    RunningGame game(static_cast<int>(state.range(0)));
    auto* board = PoolData::TryGet<GamePlayGroup>();
    if (board == nullptr || board->statePlayGame != StatePlayGame::IsPlay) {
        state.SkipWithError("the level did not start");
        return;
    }
    for (auto _ : state) game.runtime->RunFrame();
    ReportFrameBudget(state);
    if (testing::AllocationCounter::Available()) {
        testing::AllocationCounter::Start();
        for (int i = 0; i < 600; ++i) game.runtime->RunFrame();
        state.counters["allocations_per_frame"] = static_cast<double>(testing::AllocationCounter::Stop()) / 600.0;
    }
}
BENCHMARK(BM_SteadyFrameOfPlay)->Arg(2)->Arg(10);

}  // namespace
