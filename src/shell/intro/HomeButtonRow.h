#pragma once

#include "platform/engine/Behaviour.h"

namespace lexiloop {

// Spreads the shown buttons among its children across the screen, centred, in child order,
// evenly unless a long label needs more room than its share: a button shown or hidden (an offer
// that ends, a quest list that empties) closes or opens its gap at the next frame, and each
// label gets the width its slot leaves it on one line. Lives on the row's node.
class HomeButtonRow : public Behaviour {
public:
    // The widest spacing, so two or three buttons stay a group rather than the screen's corners.
    static constexpr float MAX_SPACING = 250;
    static constexpr float WIDTH = 1040;
    // The least room between two buttons' parts (plates, countdowns, label chips).
    static constexpr float LABEL_GAP = 10;

    void Layout();

protected:
    void Update(float) override { Layout(); }
};

}  // namespace lexiloop
