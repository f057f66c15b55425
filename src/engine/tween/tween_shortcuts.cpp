/*
 * Ready-made tweens for a node's position, scale and rotation. They wrap one node property in a
 * getter and setter, hand these to TweenManager::To or Punch, and bind the result to the node with
 * SetTarget. The start value is read when the tween starts, not when it is made, so changes made
 * to the property during a delay count. The TweenMove group goes through Position and SetPosition;
 * the others read and write the node's local fields directly.
 */
#include "engine/tween/tween_shortcuts.h"

#include "engine/scene/node.h"
#include "engine/tween/tween_manager.h"

namespace engine {

// The setters capture the node by pointer: the target check runs before every call, so the
// pointer is never used once the node is gone.

TweenHandle TweenMove(Node& node, Vector3 to, float duration) {
    // This one pointer is all the lambdas carry, which keeps them within the fixed storage for
    // callables inside the record.
    Node* n = &node;
    return TweenManager::To([n] { return n->Position(); },
                            [n](Vector3 value) { n->SetPosition(value); }, to, duration)
        .SetTarget(node);
}

TweenHandle TweenMoveX(Node& node, float to, float duration) {
    Node* n = &node;
    return TweenManager::To([n] { return n->Position().x; },
                            [n](float value) {
                                // The position is read afresh on each step so that only x changes:
                                // at (1, 2, 3) a value of 5 writes (5, 2, 3), and movement on y or
                                // z made meanwhile is kept.
                                Vector3 position = n->Position();
                                position.x = value;
                                n->SetPosition(position);
                            },
                            to, duration)
        .SetTarget(node);
}

TweenHandle TweenMoveY(Node& node, float to, float duration) {
    Node* n = &node;
    return TweenManager::To([n] { return n->Position().y; },
                            [n](float value) {
                                // Only y is replaced, so this can run beside TweenMoveX on the
                                // same node and the two add up to a diagonal.
                                Vector3 position = n->Position();
                                position.y = value;
                                n->SetPosition(position);
                            },
                            to, duration)
        .SetTarget(node);
}

TweenHandle TweenLocalMove(Node& node, Vector3 to, float duration) {
    // Writes all three axes on each step, so a single-axis tween of the same node competes with it
    // and the later setter in a frame wins.
    Node* n = &node;
    return TweenManager::To([n] { return n->localPosition; },
                            [n](Vector3 value) { n->localPosition = value; }, to, duration)
        .SetTarget(node);
}

TweenHandle TweenLocalMoveX(Node& node, float to, float duration) {
    Node* n = &node;
    return TweenManager::To([n] { return n->localPosition.x; },
                            [n](float value) { n->localPosition.x = value; }, to, duration)
        .SetTarget(node);
}

TweenHandle TweenLocalMoveY(Node& node, float to, float duration) {
    Node* n = &node;
    return TweenManager::To([n] { return n->localPosition.y; },
                            [n](float value) { n->localPosition.y = value; }, to, duration)
        .SetTarget(node);
}

TweenHandle TweenScale(Node& node, Vector3 to, float duration) {
    Node* n = &node;
    return TweenManager::To([n] { return n->localScale; },
                            [n](Vector3 value) { n->localScale = value; }, to, duration)
        .SetTarget(node);
}

TweenHandle TweenScale(Node& node, float to, float duration) {
    // The start stays per axis, so uneven scales converge: from (1, 2, 1) to 2, y holds still
    // while x and z grow, passing 1.5 at half progress.
    return TweenScale(node, Vector3{to, to, to}, duration);
}

TweenHandle TweenScaleX(Node& node, float to, float duration) {
    Node* n = &node;
    return TweenManager::To([n] { return n->localScale.x; },
                            [n](float value) { n->localScale.x = value; }, to, duration)
        .SetTarget(node);
}

TweenHandle TweenScaleY(Node& node, float to, float duration) {
    Node* n = &node;
    return TweenManager::To([n] { return n->localScale.y; },
                            [n](float value) { n->localScale.y = value; }, to, duration)
        .SetTarget(node);
}

TweenHandle TweenRotate(Node& node, Vector3 to, float duration) {
    // Components are interpolated as plain numbers without wrapping: 350 to 10 runs down through
    // 180 rather than up past 360.
    Node* n = &node;
    return TweenManager::To([n] { return n->localRotation; },
                            [n](Vector3 value) { n->localRotation = value; }, to, duration)
        .SetTarget(node);
}

TweenHandle TweenPunchPosition(Node& node, Vector3 punch, float duration, int vibrato,
                               float elasticity) {
    // `punch` is an offset from the start, not a destination. With punch y = 10, vibrato 1 and
    // elasticity 0.5, y is 7.5 above the start at a quarter of the duration, 1.25 below it at
    // three quarters, and back on it at the end.
    Node* n = &node;
    return TweenManager::Punch([n] { return n->localPosition; },
                               [n](Vector3 value) { n->localPosition = value; }, punch, duration,
                               vibrato, elasticity)
        .SetTarget(node);
}

TweenHandle TweenPunchScale(Node& node, Vector3 punch, float duration, int vibrato,
                            float elasticity) {
    // The punch is added to the scale, not multiplied. A second punch started mid-swing takes the
    // displaced scale as its start and returns there, so let one finish, or complete it, before
    // starting the next.
    Node* n = &node;
    return TweenManager::Punch([n] { return n->localScale; },
                               [n](Vector3 value) { n->localScale = value; }, punch, duration,
                               vibrato, elasticity)
        .SetTarget(node);
}

TweenHandle TweenPunchRotation(Node& node, Vector3 punch, float duration, int vibrato,
                               float elasticity) {
    // Components with a zero punch are still written on each step and held at their start value,
    // so other changes to localRotation are overwritten while this runs.
    Node* n = &node;
    return TweenManager::Punch([n] { return n->localRotation; },
                               [n](Vector3 value) { n->localRotation = value; }, punch, duration,
                               vibrato, elasticity)
        .SetTarget(node);
}

}  // namespace engine
