/*
 * Turns queued input into calls on scene nodes. Process drains the queue in order, updates the
 * pointer and key state in Input, and passes presses, moves and releases to Down, Move and Up.
 * Those find the node under the point, climb to the nearest one with a suitable handler and send
 * the call there. Gesture state links them: Down records the pressed, hovered and draggable nodes,
 * Move may turn the press into a drag, and Up finishes the gesture and clears those nodes.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Collider.h"
#include "platform/engine/Dispatch.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"

namespace lexiloop {

namespace {

// Climbs from the hit node to the first one with an active handler of type I, so a press on a
// label inside a button reaches the button. A null hit gives null.
template <class I>
Node* FindHandler(Node* hit) {
    for (Node* n = hit; n; n = n->parent())
        for (auto& b : n->behaviours())
            if (dynamic_cast<I*>(b.get()) && b->isActiveAndEnabled()) return n;
    return nullptr;
}

template <class I, class F>
void Send(Node* target, F&& call) {
    if (!target || target->isDestroyed() || !target->activeInHierarchy()) return;
    std::vector<Weak<Behaviour>> receivers;
    for (auto& b : target->behaviours())
        if (dynamic_cast<I*>(b.get()) && b->isActiveAndEnabled()) receivers.emplace_back(b.get());
    for (auto& ref : receivers)
        if (Behaviour* b = ref.Get(); b && b->isActiveAndEnabled())
            SafeCall("pointer handler", [&] { call(*dynamic_cast<I*>(b)); });
}

// Walks one canvas subtree in draw order; the last graphic containing the point is the topmost.
void HitUi(Node& node, Vector2 world, Node*& hit) {
    // An inactive node hides its whole subtree from the pointer.
    if (!node.activeSelf() || node.isDestroyed()) return;
    for (auto& b : node.behaviours())
        if (auto* g = dynamic_cast<Graphic*>(b.get()); g && g->isActiveAndEnabled() && g->raycastTarget &&
                                                        g->rect().ContainsWorldPoint(world) &&
                                                        CanvasGroup::BlocksRaycasts(node))
            hit = &node;
    // Comes after the node's own graphics, so outside the mask only the children are cut off.
    if (auto* mask = node.GetComponent<RectMask>(); mask && mask->isActiveAndEnabled() && node.rectTransform() &&
                                                    !node.rectTransform()->ContainsWorldPoint(world))
        return;
    // Children are visited after their parent and in order, so a later hit overwrites an earlier
    // one.
    for (size_t i = 0; i < node.childCount(); ++i) HitUi(*node.child(i), world, hit);
}

}  // namespace

PointerEvent EventSystem::MakeEvent(Vector2 screen) const {
    PointerEvent e;
    e.screen = screen;
    e.world = engine_.mainCamera().ScreenToWorldPoint(screen);
    return e;
}

// Returns the topmost graphic's node from the first canvas, front to back, that has a hit. The
// order is written only on a hit.
Node* EventSystem::RaycastUi(Vector2 screen, int* order) const {
    const auto found = engine_.scene().PartsOfKind(kKindCanvas, false);
    std::vector<Canvas*> canvases;
    canvases.reserve(found->size());
    for (Behaviour* b : *found) canvases.push_back(static_cast<Canvas*>(b));
    // Highest drawing order first; on ties the later canvas draws on top.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    // The sort is ascending and stable, so reading it backwards gives the highest order first and,
    // among equals, the later canvas first.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas* canvas = *it;
        if (!canvas->isActiveAndEnabled()) continue;
        // Each canvas may have its own camera, so the point is converted anew for each.
        Vector2 world = canvas->viewCamera().ScreenToWorldPoint(screen).xy();
        Node* hit = nullptr;
        HitUi(canvas->node(), world, hit);
        if (hit) {
            if (order) *order = canvas->sortingOrder;
            return hit;
        }
    }
    return nullptr;
}

Node* EventSystem::RaycastWorld(Vector2 screen, int* order) const {
    const auto colliders = engine_.scene().PartsOfKind(kKindCollider, false);
    Vector2 world = engine_.mainCamera().ScreenToWorldPoint(screen).xy();
    Node* best = nullptr;
    int bestKey = 0;
    for (Behaviour* b : *colliders) {
        auto* c = static_cast<Collider*>(b);
        if (!c->isActiveAndEnabled() || c->node().isDestroyed() || !c->ContainsWorldPoint(world)) continue;
        // Colliders under a canvas are left out of the scene test.
        if (c->node().GetComponentInParent<Canvas>()) continue;
        int key = c->SortKey();
        // On equal keys the later collider wins, which matches the tie rule for canvases.
        if (!best || key >= bestKey) {
            best = &c->node();
            bestKey = key;
        }
    }
    if (best && order) *order = bestKey;
    return best;
}

Node* EventSystem::Raycast(Vector2 screen) const {
    int uiOrder = 0, worldOrder = 0;
    Node* ui = RaycastUi(screen, &uiOrder);
    Node* world = RaycastWorld(screen, &worldOrder);
    // The UI wins ties: order 0 against key 0 picks the UI, while a collider with key 1 would be
    // picked over it.
    if (ui && (!world || uiOrder >= worldOrder)) return ui;
    return world;
}

void EventSystem::Process(Input& input) {
    for (auto& e : input.TakeQueue()) {
        switch (e.type) {
            case Input::Event::Type::PointerDown:
                input.pointer_ = e.position;
                input.held_ = true;
                Down(e.position);
                break;
            case Input::Event::Type::PointerMove: {
                Vector2 delta = e.position - input.pointer_;
                input.pointer_ = e.position;
                // Moves without a press update the stored position but send no hover or drag
                // calls.
                if (input.held_) Move(e.position, delta);
                break;
            }
            case Input::Event::Type::PointerUp:
                input.pointer_ = e.position;
                // A release without a matching press is ignored.
                if (input.held_) {
                    input.held_ = false;
                    Up(e.position);
                }
                break;
            case Input::Event::Type::Wheel: {
                // Wheel events use the last stored pointer position and need no press.
                PointerEvent pe = MakeEvent(input.pointer_);
                pe.wheel = e.wheel;
                Send<IDragHandler>(FindHandler<IDragHandler>(Raycast(input.pointer_)),
                                   [&](IDragHandler& h) { h.OnScroll(pe); });
                break;
            }
            case Input::Event::Type::KeyDown:
                input.downs_.push_back(e.key);
                // Every key-down event is logged in downs_, but a key already held is not added to
                // pressed_ again.
                if (!input.GetKey(e.key)) input.pressed_.push_back(e.key);
                break;
            case Input::Event::Type::KeyUp:
                std::erase(input.pressed_, e.key);
                break;
            case Input::Event::Type::Text:
                input.typed_.push_back(e.text);
                if (input.onText) SafeCall("text input", [&] { input.onText(e.text); });
                break;
        }
    }
}

// Starts a gesture. The pointer target and the drag target are looked up separately from the same
// hit, so a button inside a scrolling area can be pressed while the area stands ready to take
// over.
void EventSystem::Down(Vector2 p) {
    Node* hit = Raycast(p);
    Node* target = FindHandler<IPointerHandler>(hit);
    PointerEvent e = MakeEvent(p);
    pressed_ = target;
    hovered_ = target;
    drag_ = FindHandler<IDragHandler>(hit);
    dragging_ = false;
    clickable_ = true;
    pressPosition_ = p;
    Send<IPointerHandler>(target, [&](IPointerHandler& h) { h.OnPointerEnter(e); });
    // Read back through the weak reference, since the enter handler may have destroyed the target.
    Send<IPointerHandler>(pressed_.Get(), [&](IPointerHandler& h) { h.OnPointerDown(e); });
}

void EventSystem::Move(Vector2 p, Vector2 delta) {
    PointerEvent e = MakeEvent(p);
    e.delta = delta;
    // Measured in a straight line from the press, so small jitter does not add up to a drag. With
    // a threshold of 10, an offset of (6, 8) is just enough.
    if (!dragging_ && drag_ && (p - pressPosition_).Length() >= dragThreshold) {
        dragging_ = true;
        clickable_ = false;
        // The press became a scroll: the pressed widget lets go without a click.
        Send<IPointerHandler>(pressed_.Get(), [&](IPointerHandler& h) { h.OnPointerUp(e); });
        // With the press cleared, Up sends this widget neither a second release nor a click.
        pressed_ = nullptr;
        Send<IDragHandler>(drag_.Get(), [&](IDragHandler& h) { h.OnBeginDrag(e); });
    }
    // The move that starts the drag also delivers its first OnDrag, whose delta covers this move
    // only, not the distance since the press.
    if (dragging_) Send<IDragHandler>(drag_.Get(), [&](IDragHandler& h) { h.OnDrag(e); });
    // Looked up after the drag calls, so hover follows whatever they have just moved.
    Node* now = FindHandler<IPointerHandler>(Raycast(p));
    Node* before = hovered_.Get();
    if (now == before) return;
    hovered_ = now;
    Send<IPointerHandler>(before, [&](IPointerHandler& h) { h.OnPointerExit(e); });
    Send<IPointerHandler>(now, [&](IPointerHandler& h) { h.OnPointerEnter(e); });
}

// Ends the gesture in a fixed order: release, click, end of drag, exit. The node under the pointer
// is found before any handler runs, so what the release handler changes cannot alter whether this
// counts as a click.
void EventSystem::Up(Vector2 p) {
    PointerEvent e = MakeEvent(p);
    Node* pressed = pressed_.Get();
    Node* over = FindHandler<IPointerHandler>(Raycast(p));
    Send<IPointerHandler>(pressed, [&](IPointerHandler& h) { h.OnPointerUp(e); });
    // A click needs the release over the same handler node as the press, and no drag in between.
    if (clickable_ && pressed && over == pressed)
        Send<IPointerHandler>(pressed, [&](IPointerHandler& h) { h.OnPointerClick(e); });
    if (dragging_) Send<IDragHandler>(drag_.Get(), [&](IDragHandler& h) { h.OnEndDrag(e); });
    // Hover lasts only as long as the press, so the hovered node gets its exit here.
    Send<IPointerHandler>(hovered_.Get(), [&](IPointerHandler& h) { h.OnPointerExit(e); });
    pressed_ = nullptr;
    hovered_ = nullptr;
    drag_ = nullptr;
    dragging_ = false;
}

}  // namespace lexiloop
