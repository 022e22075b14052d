/*
 * Answers questions about a node by walking from it to the top of the tree and combining the
 * enabled groups on the way, the node's own included.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/engine/Node.h"

namespace lexiloop {

// One forbidding group is enough; an inner group cannot allow again what an outer one forbids.
bool CanvasGroup::AllowsInteraction(const Node& node) {
    for (const Node* n = &node; n; n = n->parent())
        for (auto& b : n->behaviours())
            if (auto* g = dynamic_cast<const CanvasGroup*>(b.get()); g && g->enabled() && !g->interactable) return false;
    return true;
}

bool CanvasGroup::BlocksRaycasts(const Node& node) {
    for (const Node* n = &node; n; n = n->parent())
        for (auto& b : n->behaviours())
            if (auto* g = dynamic_cast<const CanvasGroup*>(b.get()); g && g->enabled() && !g->blocksRaycasts) return false;
    return true;
}

// Nested groups multiply: 0.5 inside 0.5 gives 0.25, and no group gives 1.
float CanvasGroup::EffectiveAlpha(const Node& node) {
    float a = 1;
    for (const Node* n = &node; n; n = n->parent())
        for (auto& b : n->behaviours())
            if (auto* g = dynamic_cast<const CanvasGroup*>(b.get()); g && g->enabled()) a *= g->alpha;
    return a;
}

}  // namespace lexiloop
