#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/IPointerHandler.h"
#include "platform/render/Color.h"

namespace lexiloop {

class Graphic;

// A clickable widget: runs its handlers when a press on it is released over it, if it is
// interactable and no canvas group above it forbids interaction. Tints its target graphic
// (the Graphic on its node unless set) darker while pressed and faded while not interactable.
class Button : public Behaviour, public IPointerHandler {
public:
    using Handler = std::function<void()>;
    using HandlerId = uint64_t;

    bool interactable = true;
    Graphic* targetGraphic = nullptr;  // not owned
    Color normalTint = Color::White();
    Color pressedTint{0.78f, 0.78f, 0.78f, 1};
    Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};

    HandlerId AddListener(Handler handler);
    void RemoveListener(HandlerId id);
    void RemoveAllListeners();
    size_t listenerCount() const { return handlers_.size(); }
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }
    // Runs the handlers as a click would (ignored when not interactable).
    void Click();

    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnPointerClick(const PointerEvent&) override { Click(); }
    void OnPointerEnter(const PointerEvent&) override;
    void OnPointerExit(const PointerEvent&) override;

protected:
    void Awake() override;
    void Update(float) override { ApplyTint(); }
    void OnDisable() override { pressed_ = false; held_ = false; }

private:
    void ApplyTint();
    std::vector<std::pair<HandlerId, Handler>> handlers_;
    HandlerId nextId_ = 1;
    bool pressed_ = false;  // held down over the button
    bool held_ = false;     // the press started on this button
};

}  // namespace lexiloop
