/*
 * Both queries walk from a node up to the root, pass over nodes whose group is absent or disabled,
 * and stop after an enabled group that ignores its parents.
 */
#include "engine/ui/ui_canvas_group.h"

#include "engine/scene/node.h"

namespace engine {

bool CanvasGroup::AllowsInteraction(const Node& node) {
    for (const Node* up = &node; up != nullptr; up = up->Parent()) {
        const CanvasGroup* group = up->GetComponent<CanvasGroup>();
        if (group == nullptr || !group->Enabled()) continue;
        if (!group->interactable) return false;
        // Tested after this group's own flag, so a group that ignores its parents still counts
        // itself.
        if (group->ignoreParentGroups) break;
    }
    return true;
}

float CanvasGroup::EffectiveAlpha(const Node& node) {
    float alpha = 1.0f;
    for (const Node* up = &node; up != nullptr; up = up->Parent()) {
        const CanvasGroup* group = up->GetComponent<CanvasGroup>();
        if (group == nullptr || !group->Enabled()) continue;
        alpha *= group->alpha;
        if (group->ignoreParentGroups) break;
    }
    return alpha;
}

}  // namespace engine
