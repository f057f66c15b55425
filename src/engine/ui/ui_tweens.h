#pragma once
// Tweens of widget properties. Each sets the widget as the tween's target, so a tween whose
// widget is destroyed stops quietly. UI nodes are placed by their RectTransform, not by the
// node's position, so moves go through the anchored position (or the world position the
// rect transform converts); scale and rotation tweens of the node (tween_shortcuts.h) work on
// UI nodes as they are.

#include "engine/base/color.h"
#include "engine/base/vector.h"
#include "engine/tween/tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class Slider;

/// Fades a graphic's alpha to `to`; its colour channels stay free for other changes.
TweenHandle TweenFade(Graphic& graphic, float to, float duration);
/// Fades a canvas group (and so its whole subtree).
TweenHandle TweenFade(CanvasGroup& group, float to, float duration);
/// Blends a graphic's colour, alpha included.
TweenHandle TweenColor(Graphic& graphic, Color to, float duration);
/// Runs an image's fill amount to `to` (0 to 1).
TweenHandle TweenFillAmount(Image& image, float to, float duration);
/// Runs a slider's value (clamped to its bounds; listeners hear every step).
TweenHandle TweenSliderValue(Slider& slider, float to, float duration);

/// Moves the anchored position.
TweenHandle TweenAnchorPos(RectTransform& rect, Vector2 to, float duration);
/// Moves the anchored x only.
TweenHandle TweenAnchorPosX(RectTransform& rect, float to, float duration);
/// Moves the anchored y only.
TweenHandle TweenAnchorPosY(RectTransform& rect, float to, float duration);
/// Moves the pivot to a world point (through the main camera, as RectTransform does).
TweenHandle TweenWorldMove(RectTransform& rect, Vector3 to, float duration);
/// Punches the anchored position by `punch` and returns it (see TweenManager::Punch).
TweenHandle TweenPunchAnchorPos(RectTransform& rect, Vector2 punch, float duration,
                                int vibrato = 10, float elasticity = 1.0f);

}  // namespace engine
