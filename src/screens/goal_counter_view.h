#pragma once
// One goal counter on screen: the goal's icon, the count still needed and a tick that
// replaces the count once the goal is met. The board's ColorTarget drives it.

#include <string>

#include "board/scene/color_target.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "frame/game_types.h"

namespace engine {
class Image;
class Label;
class Node;
class Scene;
struct Color;
}  // namespace engine

namespace linkfall {

/// The widget of one goal counter (on the counter's node).
class GoalCounterView : public engine::Component, public IColorTargetView {
public:
    engine::Image* icon = nullptr;      ///< the goal's ball (or box) picture
    engine::Label* number = nullptr;    ///< count still needed
    engine::Node* tick = nullptr;       ///< shown once the goal is met
    engine::Image* fxTarget = nullptr;  ///< light flashed when a ball icon lands

    /// Counter rect size: the icon on top, the count (or the tick) under it.
    static constexpr float kWidth = 120.0f;
    static constexpr float kHeight = 170.0f;

    /// Builds a counter node under `parent`, its count drawn in `numberColor`.
    static GoalCounterView& Create(engine::Scene& scene, engine::Node& parent, std::string name,
                                   const engine::Color& numberColor);

    void SetNumber(int value) override;
    void SetNumberShown(bool shown) override;
    void SetTickShown(bool shown) override;
    bool IsCounterActive() const override;
    void PunchTick() override;
    void SetSkin(PlayerType kind) override;
    void PlayFxTarget() override;

    /// The count the label shows now (-1 before the first SetNumber).
    int ShownNumber() const { return m_Number; }
    /// The kind whose picture the icon shows.
    PlayerType Kind() const { return m_Kind; }

private:
    int m_Number = -1;
    PlayerType m_Kind = PlayerType::Unknown;
    engine::TweenHandle m_TickPunch;
    engine::TweenHandle m_IconPunch;
    engine::TweenHandle m_Flash;
};

}  // namespace linkfall
