/*
 * Draws one piece of the swipe line as two strokes that move, widen and sort together, the lower
 * one acting as a shadow. Template() builds the node, Awake() finds the strokes on it, and Init()
 * then gives them their starting order and colour. The setters use both stroke pointers unchecked,
 * so they need a node with both children.
 */
#include "play/wheel/SwipeLineController.h"

#include "platform/engine/LineRenderer.h"
#include "platform/engine/Node.h"
#include "play/wheel/LetterSwipeController.h"

namespace lexiloop {

const NodeTemplate& SwipeLineController::Template() {
    // The child names must match those Awake() looks up. The controller is added last, after both
    // strokes exist.
    static const NodeTemplate tmpl{"SwipeLine", [](Node& node) {
                                       auto* bottom = node.CreateChild("Bottom")->AddComponent<LineRenderer>();
                                       bottom->width = TEMPLATE_WIDTH;
                                       bottom->color = Color{0.0f, 0.0f, 0.0f, 0.22f};
                                       auto* top = node.CreateChild("Top")->AddComponent<LineRenderer>();
                                       top->width = TEMPLATE_WIDTH;
                                       node.AddComponent<SwipeLineController>();
                                   }};
    return tmpl;
}

void SwipeLineController::Awake() {
    if (Node* n = node().Find("Top")) top_ = n->GetComponent<LineRenderer>();
    if (Node* n = node().Find("Bottom")) bottom_ = n->GetComponent<LineRenderer>();
}

void SwipeLineController::Init() {
    SetSorting(DEFAULT_SORTING);
    SetColor();
}

void SwipeLineController::SetSorting(int order) {
    top_->sortingOrder = order;
    // With the default 450 the shadow sorts at 350.
    bottom_->sortingOrder = order - SHADOW_OFFSET;
}

// Raises both strokes by the same amount, which keeps their gap of 100.
void SwipeLineController::IncreaseSorting(int amount) {
    top_->sortingOrder += amount;
    bottom_->sortingOrder += amount;
}

void SwipeLineController::SetWidth(float width) {
    top_->width = width;
    bottom_->width = width;
}

void SwipeLineController::SetColor() {
    // The shadow keeps its own dark tint; the material only colours the top stroke's gradient.
    top_->material = LetterSwipeController::GetLevelSetMaterial();
    bottom_->material = top_->material;
}

void SwipeLineController::SetPositions(const std::array<Vector3, 2>& points) {
    top_->SetPositions(points[0], points[1]);
    // A point at y 1.0 puts its shadow at y 0.95; x and z stay the same.
    const Vector3 drop{0.0f, SHADOW_DROP, 0.0f};
    bottom_->SetPositions(points[0] - drop, points[1] - drop);
}

}  // namespace lexiloop
