/*
 * Clamps a value, sizes the fill by its anchors and reports changes.
 */
#include "platform/ui/Slider.h"

#include <algorithm>

#include "platform/engine/Dispatch.h"
#include "platform/ui/RectTransform.h"

namespace lexiloop {

float Slider::normalizedValue() const {
    return maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0.0f;
}

void Slider::SetValue(float value) {
    // Ordering the bounds keeps std::clamp valid if minValue exceeds maxValue.
    float clamped = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
    bool changed = clamped != value_;
    value_ = clamped;
    // Refreshed even for an unchanged value, so Awake sets the first fill.
    if (fillRect) {
        fillRect->anchorMin.x = 0;
        fillRect->anchorMax.x = normalizedValue();
    }
    if (changed && onValueChanged) SafeCall("Slider.onValueChanged", [&] { onValueChanged(value_); });
}

}  // namespace lexiloop
