#pragma once

#include "platform/engine/Behaviour.h"

namespace lexiloop {

// Groups a UI subtree: its alpha multiplies everything below it, `interactable` off makes every
// widget below it ignore input, and `blocksRaycasts` off lets pointers pass through the subtree.
class CanvasGroup : public Behaviour {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    // Whether every group from `node` up to its canvas lets widgets take input.
    static bool AllowsInteraction(const Node& node);
    static bool BlocksRaycasts(const Node& node);
    static float EffectiveAlpha(const Node& node);
};

}  // namespace lexiloop
