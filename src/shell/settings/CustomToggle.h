#pragma once

#include <functional>
#include <map>
#include <utility>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Vector2.h"

namespace lexiloop {

class Button;
class Node;

// A two-button switch: `OnButton` shows while on (a press switches off), `OffButton` while off.
// Its buttons are children of its node; handlers are bound only while it is shown.
class CustomToggle : public Behaviour {
public:
    // Callbacks are told apart by who registered them and for what, so registering the same
    // one twice keeps one.
    using CallbackKey = std::pair<const void*, int>;

    // A switch of 200 x 100 canvas units at `position` under `parent`.
    static CustomToggle* Create(Node& parent, const char* name, Vector2 position);

    // Both call every callback, even when the value does not change.
    void SetOn();
    void SetOff();
    bool IsOn() const { return isOn; }
    void RegisterChange(CallbackKey key, std::function<void()> callback);
    void UnregisterChange(CallbackKey key);

    Button* OnButton = nullptr;
    Button* OffButton = nullptr;
    bool isOn = false;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void CallListeners();
    std::map<CallbackKey, std::function<void()>> onValueChangeListeners;
};

}  // namespace lexiloop
