// The cost of drawing a frame: gathering and sorting a draw list of 200 sprites and 50 texts,
// and the same frame drawn by the offscreen software renderer at the game's 1080x1920.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/base/log.h"
#include "engine/render/null_renderer.h"
#include "engine/render/procedural_art.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/camera.h"
#include "engine/scene/scene.h"
#include "engine/sdl/font.h"
#include "engine/sdl/sdl_renderer.h"
#include "frame_budget.h"

namespace {

using namespace engine;

// A label of the kind the screens show: a short line of text.
class Label : public Component, public IDrawable {
public:
    Label(Vector2 position, std::string text) : m_Position(position), m_Text(std::move(text)) {}
    void Draw(DrawList& list, const RenderContext&) override {
        list.AddText(SortingLayer::UI, 0, m_Position, m_Text, TextStyle{40.0f}, Color::White());
    }

private:
    Vector2 m_Position;
    std::string m_Text;
};

// The scene is declared before the render system because the system is built from it; members are
// built in this order and destroyed in reverse.
struct BoardScene {
    Scene scene;
    RenderSystem system{scene};

    BoardScene() {
        Screen::SetSize(1080, 1920);
        // A radius of 60 around the centre (64, 64) leaves 4 blank pixels on each side of the
        // 128-pixel bitmap.
        Bitmap ball = ProceduralArt::Blank(128, 128);
        ProceduralArt(ball).RadialGradientDisc({64, 64}, 60, Color::FromRgb(0xFF8080),
                                               Color::FromRgb(0x901010), {-0.35f, -0.35f});
        TextureId texture = TextureRegistry::Register("bench.ball", std::move(ball));

        scene.CreateNode("Camera").AddComponent<Camera>();
        for (int i = 0; i < 200; ++i) {
            Node& node = scene.CreateNode("ball");
            // Integer division gives the row and the remainder the column, so 200 balls fill 10
            // columns by 20 rows: ball 0 sits at (-2.25, -4.3) and ball 199, column 9 of row 19,
            // at (2.25, 4.25).
            node.localPosition = {float(i % 10) * 0.5f - 2.25f, float(i / 10) * 0.45f - 4.3f, 0.0f};
            node.localScale = {0.4f, 0.4f, 1.0f};
            auto& sprite = node.AddComponent<SpriteRenderer>();
            sprite.sprite = {texture, 0, 0, 128, 128};
            sprite.sortingLayer = SortingLayer::Board;
            // Orders run 0, 1, 2, 0 and so on in creation order, so the sprites are not created
            // already sorted by this key.
            sprite.sortingOrder = i % 3;
        }
        for (int i = 0; i < 50; ++i) {
            // Five columns by ten rows: label 49 lands at (840, 1710), inside the 1080 by 1920 set
            // above.
            scene.CreateNode("label").AddComponent<Label>(
                Vector2{float(i % 5) * 210.0f, float(i / 5) * 190.0f},
                "Level " + std::to_string(i));
        }
    }
};

void BM_GatherAndSortDrawList(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    BoardScene board;
    NullRenderer renderer;
    board.system.SetRenderer(&renderer);
    for (auto _ : state) board.system.RunStage();
    benchmark::DoNotOptimize(renderer.LastFrame().commands);
    ReportFrameBudget(state);
}
BENCHMARK(BM_GatherAndSortDrawList);

void BM_OffscreenSoftwareFrame1080x1920(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    BoardScene board;
    // Same size as the screen set in BoardScene. The renderer and fonts are made before the loop,
    // so their setup is not timed.
    auto renderer = SdlRenderer::CreateOffscreen(1080, 1920);
    FontSystem fonts;
    // Going up twice from this source file gives the folder that holds both bench and content. A
    // relative __FILE__ would make this depend on the working directory.
    fonts.Load(std::filesystem::path(__FILE__).parent_path().parent_path() / "content" / "fonts");
    renderer->SetFonts(&fonts);
    board.system.SetRenderer(renderer.get());
    for (auto _ : state) board.system.RunStage();
    ReportFrameBudget(state);
}
BENCHMARK(BM_OffscreenSoftwareFrame1080x1920)->Unit(benchmark::kMillisecond);

}  // namespace
