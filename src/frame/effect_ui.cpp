/*
 * Switches a node on or off, at once or through a canvas-group fade set up by the matching effect
 * component. A fade cancels the node's earlier fades and switches the node on before it starts; a
 * hide switches it off only when the tween completes.
 */
#include "frame/effect_ui.h"

#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_canvas_group.h"
#include "engine/ui/ui_tweens.h"

namespace linkfall {

void EffectUI::DoShowHide(engine::Node& node, bool isShow) {
    const ActionType wanted = isShow ? ActionType::SHOW : ActionType::HIDE;
    std::vector<EffectUI*> effects;
    node.GetComponents(effects);
    EffectUI* chosen = nullptr;
    for (EffectUI* candidate : effects) {
        if (candidate->action == wanted) chosen = candidate;
    }
    if (chosen == nullptr || chosen->effect == EffectType::INSTANTLY) {
        node.SetActive(isShow);
        return;
    }
    // Index and generation together name one node: index 12, generation 3 gives
    // "EffectUI_SHOW12_3", so a fade on another node is left alone.
    const std::string nodeId =
        std::to_string(node.Handle().index) + "_" + std::to_string(node.Handle().generation);
    const std::string id = std::string("EffectUI_") + (isShow ? "SHOW" : "HIDE") + nodeId;
    // A fade either way replaces one still running on this node: a hide left running would
    // switch the node off after a show.
    engine::TweenManager::KillById("EffectUI_SHOW" + nodeId);
    engine::TweenManager::KillById("EffectUI_HIDE" + nodeId);
    auto* group = node.GetComponent<engine::CanvasGroup>();
    if (group == nullptr) group = &node.AddComponent<engine::CanvasGroup>();
    node.SetActive(true);
    // Each fade starts from a fixed alpha, not from where a cancelled one stopped.
    group->alpha = isShow ? 0.0f : 1.0f;
    engine::TweenHandle fade = engine::TweenFade(*group, isShow ? 1.0f : 0.0f, chosen->time)
                                   .SetEase(chosen->ease)
                                   .SetId(id);
    if (!isShow) {
        engine::Node* target = &node;
        fade.OnComplete([target] { target->SetActive(false); });
    }
}

}  // namespace linkfall
