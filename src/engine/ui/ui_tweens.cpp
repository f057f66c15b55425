/*
 * Wraps one widget property at a time in a getter and a setter lambda and hands them to
 * TweenManager. The lambdas hold a bare pointer, which does not keep the widget alive, so the
 * SetTarget call at the end of each chain must stay: it ties the tween to the widget's lifetime.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_canvas_group.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect_transform.h"
#include "engine/ui/ui_slider.h"

namespace engine {

TweenHandle TweenFade(Graphic& graphic, float to, float duration) {
    Graphic* g = &graphic;
    return TweenManager::ToAlpha([g] { return g->GetColor(); },
                                 [g](Color value) { g->SetColor(value); }, to, duration)
        .SetTarget(graphic);
}

TweenHandle TweenFade(CanvasGroup& group, float to, float duration) {
    CanvasGroup* g = &group;
    return TweenManager::To([g] { return g->GetAlpha(); }, [g](float value) { g->SetAlpha(value); },
                            to, duration)
        .SetTarget(group);
}

// Writes all four channels at every step, so a TweenFade running on the same graphic would have
// its alpha overwritten.
TweenHandle TweenColor(Graphic& graphic, Color to, float duration) {
    Graphic* g = &graphic;
    return TweenManager::To([g] { return g->GetColor(); }, [g](Color value) { g->SetColor(value); },
                            to, duration)
        .SetTarget(graphic);
}

TweenHandle TweenFillAmount(Image& image, float to, float duration) {
    Image* i = &image;
    return TweenManager::To([i] { return i->GetFillAmount(); },
                            [i](float value) { i->SetFillAmount(value); }, to, duration)
        .SetTarget(image);
}

// Goes through SetValue rather than storing the number, which is what brings in the clamping and
// the listeners.
TweenHandle TweenSliderValue(Slider& slider, float to, float duration) {
    Slider* s = &slider;
    return TweenManager::To([s] { return s->Value(); }, [s](float value) { s->SetValue(value); },
                            to, duration)
        .SetTarget(slider);
}

// Writes both coordinates, so it conflicts with an X or Y tween on the same rect.
TweenHandle TweenAnchorPos(RectTransform& rect, Vector2 to, float duration) {
    RectTransform* r = &rect;
    return TweenManager::To([r] { return r->anchoredPosition; },
                            [r](Vector2 value) { r->anchoredPosition = value; }, to, duration)
        .SetTarget(rect);
}

// Reads and writes x alone, so it can run beside TweenAnchorPosY for separate timing on each axis.
TweenHandle TweenAnchorPosX(RectTransform& rect, float to, float duration) {
    RectTransform* r = &rect;
    return TweenManager::To([r] { return r->anchoredPosition.x; },
                            [r](float value) { r->anchoredPosition.x = value; }, to, duration)
        .SetTarget(rect);
}

TweenHandle TweenAnchorPosY(RectTransform& rect, float to, float duration) {
    RectTransform* r = &rect;
    return TweenManager::To([r] { return r->anchoredPosition.y; },
                            [r](float value) { r->anchoredPosition.y = value; }, to, duration)
        .SetTarget(rect);
}

TweenHandle TweenWorldMove(RectTransform& rect, Vector3 to, float duration) {
    RectTransform* r = &rect;
    return TweenManager::To([r] { return r->GetWorldPosition(); },
                            [r](Vector3 value) { r->SetWorldPosition(value); }, to, duration)
        .SetTarget(rect);
}

// Punch works on a Vector3, so the anchored position goes in with z at 0 and z is dropped on the
// way back.
TweenHandle TweenPunchAnchorPos(RectTransform& rect, Vector2 punch, float duration, int vibrato,
                                float elasticity) {
    RectTransform* r = &rect;
    return TweenManager::Punch(
               [r] {
                   return Vector3{r->anchoredPosition.x, r->anchoredPosition.y, 0.0f};
               },
               [r](Vector3 value) {
                   r->anchoredPosition = {value.x, value.y};
               },
               {punch.x, punch.y, 0.0f}, duration, vibrato, elasticity)
        .SetTarget(rect);
}

}  // namespace engine
