// The cost of painting the game's art: the panels at the sizes the screens show them, the
// screens' icons, the board's balls and pieces, the theme backgrounds, the effects' and the
// consent screen's pictures. A popup is painted when it is first shown, so its panel must
// fit in a frame with room to spare.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "board/effects/effect_art.h"
#include "board/scene/background_art.h"
#include "board/scene/ball_art.h"
#include "engine/base/log.h"
#include "engine/render/texture.h"
#include "frame_budget.h"
#include "screens/icon_art.h"
#include "screens/screen_art.h"
#include "screens/screen_consent_art.h"

namespace {

using linkfall::PanelStyle;

struct PanelSize {
    PanelStyle style;
    int width;
    int height;
};

// The panels of the in-game screen, its popups, the end screens, settings and the shop.
const std::vector<PanelSize>& Panels() {
    static const std::vector<PanelSize> kPanels = {
        {PanelStyle::TopBar, 1080, 528},    {PanelStyle::Card, 1000, 274},
        {PanelStyle::MovesBlock, 226, 228}, {PanelStyle::Tab, 210, 76},
        {PanelStyle::Tab, 300, 88},         {PanelStyle::Tab, 460, 92},
        {PanelStyle::PillDark, 220, 96},    {PanelStyle::PillDark, 900, 270},
        {PanelStyle::PillDark, 320, 76},    {PanelStyle::PillGreen, 132, 56},
        {PanelStyle::PillGreen, 560, 130},  {PanelStyle::PillOrange, 210, 76},
        {PanelStyle::PillOrange, 600, 150}, {PanelStyle::PillOrange, 640, 140},
        {PanelStyle::PillPurple, 660, 136}, {PanelStyle::PillPurple, 310, 110},
        {PanelStyle::CircleBlue, 120, 120}, {PanelStyle::CircleRed, 112, 112},
        {PanelStyle::Tile, 200, 210},       {PanelStyle::TileLocked, 200, 210},
        {PanelStyle::Badge, 76, 76},        {PanelStyle::Track, 520, 36},
        {PanelStyle::BarFill, 520, 36},     {PanelStyle::Popup, 920, 1120},
        {PanelStyle::Popup, 960, 1240},     {PanelStyle::Speech, 920, 210},
        {PanelStyle::Card, 840, 236},       {PanelStyle::Card, 780, 230},
        {PanelStyle::SwitchOn, 150, 80},    {PanelStyle::SwitchOff, 150, 80},
    };
    return kPanels;
}

// Reads the pixels of a sprite's texture, which paints them if that waits for a first read.
void Touch(const engine::Sprite& sprite) {
    benchmark::DoNotOptimize(engine::TextureRegistry::Get(sprite.texture));
}

// Every iteration starts from no textures, so each paints everything afresh.
template <class Paint>
void Run(benchmark::State& state, const Paint& paint) {
    engine::Log::SetStderrEnabled(false);
    for (auto _ : state) {
        state.PauseTiming();
        engine::TextureRegistry::Clear();
        state.ResumeTiming();
        paint();
    }
    engine::TextureRegistry::Clear();
    ReportFrameBudget(state);
}

void BM_PaintEveryPanel(benchmark::State& state) {
    Run(state, [] {
        for (const PanelSize& p : Panels()) {
            Touch(linkfall::ScreenArt::Panel(p.style, p.width, p.height));
        }
    });
}
BENCHMARK(BM_PaintEveryPanel)->Unit(benchmark::kMillisecond);

// The largest panel, the settings screen's popup, alone: what its first show adds to a frame.
void BM_PaintSettingsPopupPanel(benchmark::State& state) {
    Run(state, [] { Touch(linkfall::ScreenArt::Panel(PanelStyle::Popup, 960, 1240)); });
}
BENCHMARK(BM_PaintSettingsPopupPanel)->Unit(benchmark::kMillisecond);

void BM_PaintEveryIcon(benchmark::State& state) {
    const std::vector<std::string_view> names = {
        linkfall::ScreenArt::kCoin,      linkfall::ScreenArt::kStar,
        linkfall::ScreenArt::kGear,      linkfall::ScreenArt::kRestart,
        linkfall::ScreenArt::kShop,      linkfall::ScreenArt::kGift,
        linkfall::ScreenArt::kBomb,      linkfall::ScreenArt::kRocket,
        linkfall::ScreenArt::kRefresh,   linkfall::ScreenArt::kVideo,
        linkfall::ScreenArt::kLock,      linkfall::ScreenArt::kTick,
        linkfall::ScreenArt::kClose,     linkfall::ScreenArt::kPlus,
        linkfall::ScreenArt::kAnyBall,   linkfall::ScreenArt::kGlow,
        linkfall::ScreenArt::kSkip,      linkfall::ScreenArt::kSound,
        linkfall::ScreenArt::kVibration, linkfall::ScreenArt::kKnob,
        linkfall::ScreenArt::kMotion,    linkfall::ScreenArt::kHand,
    };
    Run(state, [&] {
        for (std::string_view name : names) {
            engine::Bitmap bitmap;
            linkfall::IconArt::Paint(name, bitmap);
            benchmark::DoNotOptimize(bitmap.pixels.data());
        }
    });
}
BENCHMARK(BM_PaintEveryIcon)->Unit(benchmark::kMillisecond);

// Every ball of every colour and skin, and the other board pieces.
void BM_PaintBoardPieces(benchmark::State& state) {
    std::vector<std::string> names = {
        std::string(linkfall::BallArt::kPinwheel),   std::string(linkfall::BallArt::kShadow),
        std::string(linkfall::BallArt::kHighlight),  std::string(linkfall::BallArt::kBody),
        std::string(linkfall::BallArt::kRocketIcon), std::string(linkfall::BallArt::kBackdrop),
    };
    for (linkfall::PlayerType colour :
         {linkfall::PlayerType::PlayerBlue, linkfall::PlayerType::PlayerGreen,
          linkfall::PlayerType::PlayerPurple, linkfall::PlayerType::PlayerRed,
          linkfall::PlayerType::PlayerYellow}) {
        for (int skin : {0, 1, 2, 3, 4, 5, 20}) {
            names.push_back(linkfall::BallArt::BallSpriteName(colour, skin));
        }
    }
    for (int hits = 0; hits <= 4; ++hits) names.push_back(linkfall::BallArt::BoxSpriteName(hits));
    Run(state, [&] {
        for (const std::string& name : names) Touch(linkfall::BallArt::GetSprite(name));
    });
}
BENCHMARK(BM_PaintBoardPieces)->Unit(benchmark::kMillisecond);

void BM_PaintThemeBackgrounds(benchmark::State& state) {
    Run(state, [] {
        for (int id : {41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 60, 51}) {
            engine::Bitmap bitmap = linkfall::PaintThemeBackground(id);
            benchmark::DoNotOptimize(bitmap.pixels.data());
        }
    });
}
BENCHMARK(BM_PaintThemeBackgrounds)->Unit(benchmark::kMillisecond);

void BM_PaintEffectsAndConsentArt(benchmark::State& state) {
    Run(state, [] {
        for (std::string_view name :
             {linkfall::EffectArt::kDebrisRound, linkfall::EffectArt::kDebrisChip,
              linkfall::EffectArt::kStar, linkfall::EffectArt::kGlow, linkfall::EffectArt::kBomb,
              linkfall::EffectArt::kRocket}) {
            Touch(linkfall::EffectArt::GetSprite(name));
        }
        Touch(linkfall::ConsentArt::Shield());
        Touch(linkfall::ConsentArt::LoadingRing());
        Touch(linkfall::ConsentArt::Glow());
    });
}
BENCHMARK(BM_PaintEffectsAndConsentArt)->Unit(benchmark::kMillisecond);

}  // namespace
