#pragma once

#include <functional>

#include "platform/engine/Behaviour.h"

namespace lexiloop {

class RectTransform;

// A progress bar between a minimum and a maximum: the fill rectangle's right anchor follows the
// value. Display only (the game never drags one).
class Slider : public Behaviour {
public:
    float minValue = 0;
    float maxValue = 1;
    RectTransform* fillRect = nullptr;  // a child stretched over the bar; not owned
    std::function<void(float)> onValueChanged;

    float value() const { return value_; }
    float normalizedValue() const;
    void SetValue(float value);

private:
    void Awake() override { SetValue(value_); }
    float value_ = 0;
};

}  // namespace lexiloop
