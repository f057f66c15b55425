#pragma once
// The game as `linkfall --headless` runs it (assembled scene, headless runtime, content from
// the repository, an in-memory store), playing a chosen level: the benchmarks of whole frames
// start from it.

#include <filesystem>
#include <memory>
#include <string>

#include "app/game_runtime.h"
#include "app/scene_setup.h"
#include "board/scene/game_play_group.h"
#include "content/content_loader.h"
#include "content/game_config.h"
#include "engine/base/log.h"
#include "engine/render/render_system.h"
#include "engine/sdl/font.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/storage/key_value_store.h"
#include "engine/storage/prefs.h"
#include "frame/event_controller.h"
#include "frame/player_data.h"
#include "frame/pool_data.h"
#include "frame/settings.h"
#include "frame/stored_settings.h"
#include "util/global_random.h"

namespace linkfall::bench {

/// The running game at `level`, past its goal intro.
struct RunningGame {
    std::unique_ptr<GameRuntime> runtime;

    explicit RunningGame(int level, int width = 540, int height = 960) {
        engine::Log::SetStderrEnabled(false);
        PoolData::Clear();
        EventController::s_Instance = nullptr;
        EventController::s_IsCheckInstance = false;
        const std::string content = LINKFALL_SOURCE_DIR "/content";
        std::string error;
        Settings settings = LoadSettings(content, &error).value_or(Settings{});
        // The default flags, as every figure so far was measured: no A/B draw picks the lists.
        settings.abTestForce = "none";
        PoolData::Set<Settings>(std::make_unique<Settings>(settings));
        PoolData::Set<GameConfig>(
            std::make_unique<GameConfig>(LoadGameConfig(content, &error).value()));
        GlobalRandom::Seed(7);
        engine::Prefs::Install(engine::KeyValueStore::CreateInMemory());
        StoredSettings::Reset();
        RuntimeOptions options;
        options.contentDir = content;
        options.width = width;
        options.height = height;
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

/// The game's scene drawn by the software renderer, as a headless screenshot draws it, with
/// the repository's fonts; `render.RunStage()` draws a frame.
struct SoftwareDrawing {
    std::unique_ptr<engine::SdlRenderer> renderer;
    engine::FontSystem fonts;
    engine::RenderSystem render;

    SoftwareDrawing(engine::Scene& scene, int width, int height)
        : renderer(engine::SdlRenderer::CreateOffscreen(width, height)), render(scene) {
        fonts.Load(std::filesystem::path(LINKFALL_SOURCE_DIR) / "content" / "fonts");
        renderer->SetFonts(&fonts);
        render.SetRenderer(renderer.get());
    }
};

/// The main-list level with the most cells (the first of them), as a level number.
inline int LargestLevel() {
    const GameConfig& config = PoolData::Get<GameConfig>();
    int best = 1;
    int cells = 0;
    for (std::size_t i = 0; i < config.listLevel.size(); ++i) {
        const LevelInfo& level = config.listLevel[i];
        if (level.Grid_Width * level.Grid_Height > cells) {
            cells = level.Grid_Width * level.Grid_Height;
            best = static_cast<int>(i) + 1;
        }
    }
    return best;
}

}  // namespace linkfall::bench
