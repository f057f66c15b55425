#pragma once
// Tweens of a node's transform. Each sets the node as the tween's target, so a tween whose
// node is destroyed stops quietly. Rotations are Euler angles in degrees interpolated as plain
// numbers (no wrapping to the short way round): a rotation to (0, 0, -300) turns 300 degrees.
// Widget properties (fill amount, colour, alpha, line width) are tweened with
// TweenManager::To / ToAlpha and SetTarget(widget); see tween_manager.h.

#include "engine/base/vector.h"
#include "engine/tween/tween.h"

namespace engine {

class Node;

/// Moves the node's world position to `to`.
TweenHandle TweenMove(Node& node, Vector3 to, float duration);
/// Moves the world x only (y and z stay as they are each frame).
TweenHandle TweenMoveX(Node& node, float to, float duration);
/// Moves the world y only.
TweenHandle TweenMoveY(Node& node, float to, float duration);
/// Moves the position relative to the parent.
TweenHandle TweenLocalMove(Node& node, Vector3 to, float duration);
/// Moves the local x only.
TweenHandle TweenLocalMoveX(Node& node, float to, float duration);
/// Moves the local y only.
TweenHandle TweenLocalMoveY(Node& node, float to, float duration);

/// Scales the local scale to `to`.
TweenHandle TweenScale(Node& node, Vector3 to, float duration);
/// Scales uniformly to (to, to, to).
TweenHandle TweenScale(Node& node, float to, float duration);
/// Scales the local x only.
TweenHandle TweenScaleX(Node& node, float to, float duration);
/// Scales the local y only.
TweenHandle TweenScaleY(Node& node, float to, float duration);

/// Turns the local Euler rotation (degrees) to `to`.
TweenHandle TweenRotate(Node& node, Vector3 to, float duration);

/// Punches the local position by `punch` and returns it to where it was (see
/// TweenManager::Punch for the shape of the motion).
TweenHandle TweenPunchPosition(Node& node, Vector3 punch, float duration, int vibrato = 10,
                               float elasticity = 1.0f);
/// Punches the local scale by `punch` and returns it.
TweenHandle TweenPunchScale(Node& node, Vector3 punch, float duration, int vibrato = 10,
                            float elasticity = 1.0f);
/// Punches the local Euler rotation (degrees) by `punch` and returns it.
TweenHandle TweenPunchRotation(Node& node, Vector3 punch, float duration, int vibrato = 10,
                               float elasticity = 1.0f);

}  // namespace engine
