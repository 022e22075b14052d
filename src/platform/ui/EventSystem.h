#pragma once

#include "platform/engine/IDragHandler.h"
#include "platform/engine/IPointerHandler.h"
#include "platform/engine/Node.h"
#include "platform/engine/Vector2.h"

namespace lexiloop {

class Engine;
class Input;

// Routes the frame's raw input to the scene: what is drawn on top under the pointer gets it. A
// canvas covers scene objects of a lower or equal drawing order (so UI comes first by default);
// a scene object lifted above a canvas's order is reached before it. A press goes to the nearest IPointerHandler at or above
// the hit node; while held, sliding onto or off objects sends Enter/Exit; release sends Up to the
// pressed object and Click when released over it. A held pointer that moves past
// `dragThreshold` pixels over a drag handler (a scroll view) becomes a drag and cancels the click.
class EventSystem {
public:
    explicit EventSystem(Engine& engine) : engine_(engine) {}

    float dragThreshold = 12;  // screen pixels

    void Process(Input& input);
    // The node hit at a screen point (UI graphic or scene collider); null when nothing.
    Node* Raycast(Vector2 screen) const;
    Node* RaycastUi(Vector2 screen, int* order = nullptr) const;
    Node* RaycastWorld(Vector2 screen, int* order = nullptr) const;
    Node* pressedObject() const { return pressed_.Get(); }

private:
    PointerEvent MakeEvent(Vector2 screen) const;
    void Down(Vector2 p);
    void Move(Vector2 p, Vector2 delta);
    void Up(Vector2 p);

    Engine& engine_;
    Weak<Node> pressed_;
    Weak<Node> hovered_;
    Weak<Node> drag_;
    bool dragging_ = false;
    bool clickable_ = false;
    Vector2 pressPosition_{};
};

}  // namespace lexiloop
