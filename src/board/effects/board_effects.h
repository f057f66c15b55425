#pragma once
// The board's effects service: it owns the pool of effect instances and their templates
// (a debris burst per ball kind, the star, the flying ball icon, the bomb and the rocket)
// and the link line's look, and starts each effect where the board asks for one. Templates
// are built and painted in code; a ball kind's burst template is made the first time its
// name is met in the skin records, in the ball kind's colour.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/effects/effect_pool.h"
#include "board/ports/board_effects_view.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"

namespace engine {
class Node;
}

namespace linkfall {

class EffectLine;

/// The board's IBoardEffects, built by BuildBoardEffects.
class BoardEffects : public engine::Component, public IBoardEffects {
public:
    static constexpr std::string_view kStarTemplate = "fx_star";           ///< flying star
    static constexpr std::string_view kBallIconTemplate = "fx_ball_icon";  ///< flying ball icon
    static constexpr std::string_view kBoomTemplate = "fx_boom";           ///< the bomb
    static constexpr std::string_view kRocketTemplate = "fx_rocket";       ///< the rocket
    /// Flights end on the top bar, so they are drawn over the screen's canvas.
    static constexpr int kFlightLayer = engine::SortingLayer::UI + 1;

    /// The link line's look (on this node).
    EffectLine* fxLine = nullptr;

    /// Makes the pool under `poolRoot` and adds the fixed templates (BuildBoardEffects).
    void Init(engine::Node& poolRoot);
    /// The instance pool (null before Init).
    EffectPool* Pool() const { return m_Pool.get(); }

    /// Adds a burst template for every skin's break effect and builds a stock of instances
    /// of every template, so the first level's effects need no new nodes.
    void FillPools() override;
    void SetupLine(engine::LineRenderer& line) override;
    void SetLineRunning(bool running) override;
    /// A burst of the template named `ballEffect` at `position`; an unknown name is
    /// reported once and shows nothing.
    void BreakBall(const std::string& ballEffect, engine::Vector3 position) override;
    void FlyStar(engine::Vector3 from, engine::Vector3 to, std::function<void()> done) override;
    void FlyBallIcon(engine::Vector3 from, engine::Vector3 to, engine::Color color,
                     const std::string& sprite, std::function<void()> done) override;
    void StartRocket(engine::Vector3 position, std::function<void()> removal) override;
    /// The bomb flies from `start` to `end` in 0.7 s, then `isRun` runs once.
    void StartBoom(engine::Vector3 start, engine::Vector3 end,
                   std::function<void()> isRun) override;

    /// Adds the burst template `ballEffect` when a skin record names it; whether it exists.
    bool EnsureBreakTemplate(const std::string& ballEffect);

private:
    std::string_view TemplateKey(const std::string& configured, std::string_view fallback) const;
    const engine::Sprite& IconSprite(const std::string& name);

    std::unique_ptr<EffectPool> m_Pool;
    std::vector<std::pair<std::string, engine::Sprite>> m_IconSprites;
};

/// Builds the effects on a new node "boardEffects" under `parent`: the service, the line
/// look with its painted materials, and the pool's node with the templates.
BoardEffects& BuildBoardEffects(engine::Node& parent);

}  // namespace linkfall
