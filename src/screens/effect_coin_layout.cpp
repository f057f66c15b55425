/*
 * Creates the coin images once, all hidden, and hands them with their container to the effect,
 * which shows and moves them for each flight.
 */
#include "screens/effect_coin_layout.h"

#include <string>

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_image.h"
#include "screens/effect_coin_reward.h"
#include "screens/in_game_layout_internal.h"
#include "screens/screen_art.h"
#include "screens/ui_factory.h"

namespace linkfall {
namespace {

// Also the most coins one flight can have, since PlanFlight is given the list's size: a gain of 3
// uses three, a gain of 100 uses eight with a step of 12.
constexpr int kCoinImages = 8;
constexpr float kCoinSide = 96.0f;

}  // namespace

EffectCoinReward& BuildEffectCoinReward(engine::Scene& scene, engine::Node& canvas) {
    engine::Node& root = UiFactory::Stretch(scene, canvas, "EffectCoinReward");
    auto& effect = root.AddComponent<EffectCoinReward>();
    engine::Node& coins = UiFactory::Stretch(scene, root, "EffectCoins");
    effect.EffectCoins = &coins;
    for (int i = 0; i < kCoinImages; ++i) {
        engine::Image& coin = UiFactory::Picture(scene, coins, "coin" + std::to_string(i),
                                                 ScreenArt::Icon(ScreenArt::kCoin),
                                                 InGameLayout::kCentre, {}, {kCoinSide, kCoinSide});
        coin.raycastTarget = false;
        coin.preserveAspect = true;
        // Hidden one by one as well, so showing the container does not reveal coins the flight
        // leaves unused.
        coin.GetNode().SetActive(false);
        effect.effectCoins.push_back(&coin);
    }
    coins.SetActive(false);
    return effect;
}

}  // namespace linkfall
