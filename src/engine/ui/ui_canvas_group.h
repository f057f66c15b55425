#pragma once
// Settings shared by a UI subtree: its alpha multiplies into every graphic below, and it can
// make the subtree ignore touches or stop its widgets from reacting.

#include "engine/scene/component.h"

namespace engine {

class Node;

class CanvasGroup : public Component {
public:
    /// Multiplies into every graphic below (0 to 1).
    float alpha = 1.0f;
    /// Widgets below react to touches.
    bool interactable = true;
    /// Graphics below take pointer hits; off lets touches through to what lies beneath.
    bool blocksRaycasts = true;
    /// Groups above this one have no effect below it.
    bool ignoreParentGroups = false;

    /// Getters and setters for tweens.
    float GetAlpha() const { return alpha; }
    void SetAlpha(float value) { alpha = value; }

    /// Whether every enabled group from the node up (to the first that ignores its parents)
    /// lets widgets react.
    static bool AllowsInteraction(const Node& node);
    /// Product of the alphas of the enabled groups from the node up.
    static float EffectiveAlpha(const Node& node);
};

}  // namespace engine
