// The frame that first shows each screen and popup, painting its pictures included (art is
// painted when first drawn), drawn by the software renderer at the game's 1080x1920. Every
// iteration starts with that screen's own pictures unpainted; the pictures already on screen
// before (the in-game screen's) stay painted, as they are in a real run.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/render_system.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"
#include "engine/sdl/font.h"
#include "engine/sdl/sdl_renderer.h"
#include "frame/base_popup.h"
#include "frame/group_popup.h"
#include "frame/player_data.h"
#include "frame/pool_data.h"
#include "frame/ui_group.h"
#include "frame_budget.h"
#include "running_game.h"
#include "screens/screen_in_game.h"
#include "services/consent/consent_controller.h"

namespace {

using namespace linkfall;
using bench::RunningGame;
using bench::SoftwareDrawing;
using engine::TextureId;
using engine::TextureRegistry;

struct Shown {
    std::function<void()> show;
    std::function<void()> hide;
};

// Back to the in-game screen alone.
void BackToTheBoard(UIGroup& ui) {
    ui.HideAllScreens();
    if (ui.screenInGame != nullptr) ui.screenInGame->SetActive(true);
}

Shown ScreenShown(UIGroup& ui, ScreenUI* screen) {
    return {[&ui, screen] { ui.ShowScreen(*screen); }, [&ui] { BackToTheBoard(ui); }};
}

Shown PopupShown(BasePopup* popup) {
    return {[popup] { popup->Show(); }, [popup] { popup->Hide(); }};
}

Shown NodeShown(engine::Node* node) {
    return {[node] { node->SetActive(true); }, [node] { node->SetActive(false); }};
}

// The target called `name`, or nothing to show when this build has none.
Shown Find(const std::string& name) {
    UIGroup* ui = PoolData::TryGet<UIGroup>();
    if (ui == nullptr) return {};
    if (name == "win") return ScreenShown(*ui, ui->screenLevelWin);
    if (name == "lose") return ScreenShown(*ui, ui->screenLevelLose);
    if (name == "settings") return ScreenShown(*ui, ui->screenSetting);
    if (name == "shop") return ScreenShown(*ui, ui->screenShop);
    if (name == "continue") {
        auto* inGame = dynamic_cast<ScreenInGame*>(ui->screenInGame);
        if (inGame == nullptr) return {};
        // Switched on as it shows, without the lose bookkeeping that goes with it.
        return inGame->popupcontinue != nullptr ? NodeShown(inGame->popupcontinue) : Shown{};
    }
    if (name == "consent") {
        auto* consent = PoolData::TryGet<ConsentController>();
        if (consent == nullptr || consent->canvasConsent == nullptr) return {};
        engine::Node* canvas = consent->canvasConsent;
        engine::Node* panel = consent->panelConsent;
        return {[canvas, panel] {
                    canvas->SetActive(true);
                    if (panel != nullptr) panel->SetActive(true);
                },
                [canvas] { canvas->SetActive(false); }};
    }
    // The gift shows once its bar is full.
    if (name == "PopupRewardGift") PoolData::Get<PlayerData>().expGiftBox = 1000;
    if (linkfall::GroupPopup* group = ui->GroupPopup()) {
        for (BasePopup* popup : group->ListPopup()) {
            if (popup->GetNode().Name() == name) return PopupShown(popup);
        }
    }
    return {};
}

const std::vector<std::string>& Targets() {
    static const std::vector<std::string> targets = {
        "win",     "lose",        "settings",        "shop",         "continue",
        "consent", "PopupRating", "PopupRewardGift", "PopupTryTheme"};
    return targets;
}

std::vector<bool> PaintedNow() {
    std::vector<bool> painted;
    for (TextureId id = 1; TextureRegistry::Contains(id); ++id) {
        painted.push_back(TextureRegistry::IsPainted(id));
    }
    return painted;
}

void BM_FirstShowDrawnBySoftware1080x1920(benchmark::State& state) {
    const std::string& name = Targets()[static_cast<std::size_t>(state.range(0))];
    const bool firstShow = state.range(1) != 0;
    state.SetLabel(name + (firstShow ? " first show" : " shown again"));
    // A fresh process's art: nothing an earlier benchmark drew stays painted.
    TextureRegistry::Clear();
    RunningGame game(2, 1080, 1920);
    SoftwareDrawing drawing(game.runtime->GetScene(), 1080, 1920);
    engine::RenderSystem& render = drawing.render;
    Shown target = Find(name);
    if (!target.show) {
        state.SkipWithError("no such screen in this build");
        return;
    }
    auto settle = [&] {
        for (int i = 0; i < 30; ++i) game.runtime->RunFrame();
        render.RunStage();
    };
    settle();

    // Which pictures are the target's own: those its first frames paint.
    const std::vector<bool> before = PaintedNow();
    target.show();
    for (int i = 0; i < 30; ++i) {
        game.runtime->RunFrame();
        render.RunStage();
    }
    std::vector<TextureId> own;
    const std::vector<bool> after = PaintedNow();
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (after[i] && (i >= before.size() || !before[i])) own.push_back(TextureId(i + 1));
    }
    target.hide();
    settle();

    for (auto _ : state) {
        state.PauseTiming();
        if (firstShow) {
            for (TextureId id : own) TextureRegistry::ForgetPixels(id);
        }
        state.ResumeTiming();
        target.show();
        game.runtime->RunFrame();
        render.RunStage();
        state.PauseTiming();
        target.hide();
        settle();
        state.ResumeTiming();
    }
    state.counters["textures"] = static_cast<double>(own.size());
    ReportFrameBudget(state);
}
// Each screen first shown (its pictures painted in the frame), then shown again (painted
// before), which is what the same frame costs without painting.
BENCHMARK(BM_FirstShowDrawnBySoftware1080x1920)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 8, 1), {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(6);

// What a windowed run paints ahead in each frame that slept with nothing to draw (half a
// million texels a frame), from just after start-up until every picture is painted: the time
// of one slice, the worst slice and how many slices it takes.
void BM_PaintAheadSlice(benchmark::State& state) {
    TextureRegistry::Clear();
    RunningGame game(2, 1080, 1920);
    const std::size_t kTexels = 512 * 1024;
    double worst = 0.0;
    int slices = 0;
    int rounds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bool left = TextureRegistry::PaintAhead(kTexels);
        worst = std::max(worst, std::chrono::duration<double, std::milli>(
                                    std::chrono::steady_clock::now() - start)
                                    .count());
        ++slices;
        if (!left) {
            state.PauseTiming();
            ++rounds;
            for (TextureId id = 1; TextureRegistry::Contains(id); ++id) {
                TextureRegistry::ForgetPixels(id);
            }
            state.ResumeTiming();
        }
    }
    state.counters["worst_slice_ms"] = worst;
    if (rounds > 0) state.counters["slices_to_paint_all"] = double(slices) / rounds;
    ReportFrameBudget(state);
}
BENCHMARK(BM_PaintAheadSlice)->Unit(benchmark::kMillisecond)->Iterations(60);

}  // namespace
