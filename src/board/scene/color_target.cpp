/*
 * Holds a goal's count and mirrors it to a view, which is fetched again in each method because it
 * may vanish between calls.
 */
#include "board/scene/color_target.h"

#include <algorithm>

namespace linkfall {

ColorTarget& ColorTarget::Init() {
    numberColor = 0;
    isShowAnimTick = false;
    // Label and tick are not refreshed here.
    SetSkin();
    return *this;
}

void ColorTarget::AddNumberColor(int _numberColor, bool isUpdateNumber) {
    // A count of 2 with a delta of -3 gives max(0, -1) = 0, so overshoot still meets the goal.
    numberColor = std::max(0, numberColor + _numberColor);
    IColorTargetView* widget = view.Get();
    if (widget != nullptr) {
        widget->SetTickShown(numberColor <= 0);
        widget->SetNumberShown(numberColor > 0);
    }
    // The punch marks the moment a goal is met; a counter that is hidden then never gets it.
    if (numberColor <= 0 && !isShowAnimTick && widget != nullptr && widget->IsCounterActive()) {
        // Stops later calls at 0 from punching again until Init clears it.
        isShowAnimTick = true;
        widget->PunchTick();
    }
    if (isUpdateNumber) UpdateNumberColor();
}

void ColorTarget::UpdateNumberColor() {
    if (IColorTargetView* widget = view.Get()) widget->SetNumber(numberColor);
}

void ColorTarget::SetSkin() {
    if (IColorTargetView* widget = view.Get()) widget->SetSkin(colorType);
}

void ColorTarget::PlayFxTarget() {
    if (IColorTargetView* widget = view.Get()) widget->PlayFxTarget();
}

}  // namespace linkfall
