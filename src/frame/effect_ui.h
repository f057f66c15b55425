#pragma once
// Show and hide effects of screens and popups. A node may carry one effect per action; the
// last one for the action wins. Without one, showing and hiding switch the node at once.

#include "engine/scene/component.h"
#include "engine/tween/ease.h"

namespace engine {
class Node;
}

namespace linkfall {

class EffectUI : public engine::Component {
public:
    enum class ActionType { SHOW = 0, HIDE = 1 };
    enum class EffectType { INSTANTLY = 0, GROUP_CANVAS_FADE = 1 };

    ActionType action = ActionType::SHOW;
    EffectType effect = EffectType::INSTANTLY;
    engine::Ease ease = engine::Ease::InQuad;
    float time = 0.3f;

    /// Shows or hides `node` with its matching effect. A fade needs a canvas group on the
    /// node and adds one when there is none.
    static void DoShowHide(engine::Node& node, bool isShow);
};

}  // namespace linkfall
