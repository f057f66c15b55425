/*
 * Keeps a value between two bounds and mirrors it in the anchors of the fill and handle rects.
 * Every change of value goes through Set, which clamps, stores, redraws and then notifies. Finger
 * input takes the same path: FollowFinger turns a screen point into a share from 0 to 1 and hands
 * it to SetNormalizedValue.
 */
#include "engine/ui/ui_slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.h"

namespace engine {

float Slider::NormalizedValue() const {
    float range = m_Max - m_Min;
    // Also holds for swapped bounds: with minimum 10, maximum 0 and value 4, -6 / -10 gives 0.6.
    return std::fabs(range) > 0.0f ? std::clamp((m_Value - m_Min) / range, 0.0f, 1.0f) : 0.0f;
}

float Slider::Clamped(float value) const {
    // NaN would pass through the clamp, since its comparisons are all false.
    if (!std::isfinite(value)) value = m_Min;
    // std::clamp needs its low bound first, and the two may be stored in either order.
    value = std::clamp(value, std::min(m_Min, m_Max), std::max(m_Min, m_Max));
    return wholeNumbers ? std::round(value) : value;
}

void Slider::SetMinValue(float value) {
    m_Min = value;
    Set(m_Value, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
    m_Max = value;
    // Applies the new bound to the current value: lowering the maximum from 10 to 5 moves a value
    // of 8 to 5 and tells the listeners.
    Set(m_Value, true);
    UpdateVisuals();
}

void Slider::SetValue(float value) {
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

void Slider::SetNormalizedValue(float normalized) {
    Set(m_Min + (m_Max - m_Min) * std::clamp(normalized, 0.0f, 1.0f), true);
}

void Slider::Set(float value, bool notify) {
    float next = Clamped(value);
    bool changed = next != m_Value;
    m_Value = next;
    UpdateVisuals();
    // Comes last, so a listener that reads the slider sees the new value and anchors.
    if (changed && notify) onValueChanged.Invoke(m_Value);
}

void Slider::Awake() {
    Selectable::Awake();
    UpdateVisuals();
}

void Slider::Start() {
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float n = NormalizedValue();
    const bool horizontal =
        direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    const bool reversed =
        direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    if (RectTransform* fill = fillRect.Get()) {
        // A reversed slider fills from the far end: at n = 0.25 the fill covers 0.75 to 1 and the
        // handle sits at 0.75.
        float from = reversed ? 1.0f - n : 0.0f;
        float to = reversed ? 1.0f : n;
        fill->anchorMin = horizontal ? Vector2{from, 0.0f} : Vector2{0.0f, from};
        fill->anchorMax = horizontal ? Vector2{to, 1.0f} : Vector2{1.0f, to};
    }
    if (RectTransform* handle = handleRect.Get()) {
        float at = reversed ? 1.0f - n : n;
        handle->anchorMin = horizontal ? Vector2{at, 0.0f} : Vector2{0.0f, at};
        handle->anchorMax = horizontal ? Vector2{at, 1.0f} : Vector2{1.0f, at};
    }
}

void Slider::OnPointerDown(const PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (IsInteractable()) FollowFinger(eventData.position);
}

void Slider::OnDrag(const PointerEventData& eventData) {
    if (IsInteractable()) FollowFinger(eventData.position);
}

// The finger's place along the area the fill (or handle) moves in: the fill's parent,
// else the handle's parent, else the slider itself.
void Slider::FollowFinger(Vector2 screen) {
    const RectTransform* area = nullptr;
    for (const RectTransform* part : {fillRect.Get(), handleRect.Get()}) {
        if (area != nullptr || part == nullptr) continue;
        if (const Node* parent = part->GetNode().Parent())
            area = parent->GetComponent<RectTransform>();
    }
    if (area == nullptr) area = GetNode().GetComponent<RectTransform>();
    if (area == nullptr) return;
    UiRect rect = area->GetRect();
    Vector2 local = area->ScreenToLocalPoint(screen);
    const bool horizontal =
        direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    float length = horizontal ? rect.width : rect.height;
    // Written as a negation so that a NaN length is refused along with zero and negative ones.
    if (!(length > 0.0f)) return;
    // Local points are relative to the pivot, so the rect's edge is subtracted first. With a width
    // of 200 and a centred pivot, rect.x is -100 and local.x 50 gives 0.75, or 0.25 once reversed.
    float t = horizontal ? (local.x - rect.x) / length : (local.y - rect.y) / length;
    t = std::clamp(t, 0.0f, 1.0f);
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) {
        t = 1.0f - t;
    }
    SetNormalizedValue(t);
}

}  // namespace engine
