#pragma once
// A value between a minimum and a maximum, shown by a fill rect (and an optional handle)
// and set by pressing or dragging a finger along the slider.

#include "engine/input/pointer_events.h"
#include "engine/scene/ui_component_ref.h"
#include "engine/ui/ui_event.h"
#include "engine/ui/ui_rect_transform.h"
#include "engine/ui/ui_selectable.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IDragHandler {
public:
    /// Its anchors are set to cover the filled share of its parent.
    ComponentRef<RectTransform> fillRect;
    /// Its anchors are set to the value's place along its parent.
    ComponentRef<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    /// Values snap to whole numbers.
    bool wholeNumbers = false;
    /// Called with the new value whenever it changes.
    UIEvent<float> onValueChanged;

    float MinValue() const { return m_Min; }
    float MaxValue() const { return m_Max; }
    float Value() const { return m_Value; }
    /// 0 at the minimum, 1 at the maximum (0 when they are equal).
    float NormalizedValue() const;

    /// Bounds may come in either order; the value is kept inside them.
    void SetMinValue(float value);
    void SetMaxValue(float value);
    /// Clamps (and snaps) the value, updates the visuals and tells the listeners if it moved.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    void SetNormalizedValue(float normalized);

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;
    bool UseDragThreshold() const override { return false; }
    void Awake() override;
    /// Shows the value again, for fill or handle rects assigned after the slider was created.
    void Start() override;

private:
    float Clamped(float value) const;
    void Set(float value, bool notify);
    void UpdateVisuals();
    void FollowFinger(Vector2 screen);

    float m_Min = 0.0f;
    float m_Max = 1.0f;
    float m_Value = 0.0f;
};

}  // namespace engine
