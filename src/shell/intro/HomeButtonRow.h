#pragma once

#include "platform/engine/Behaviour.h"

namespace lexiloop {

// Spreads the shown buttons among its children evenly across the screen, centred, in child
// order: a button shown or hidden (an offer that ends, a quest list that empties) closes or
// opens its gap at the next frame. Lives on the row's node.
class HomeButtonRow : public Behaviour {
public:
    // The widest spacing, so two or three buttons stay a group rather than the screen's corners.
    static constexpr float MAX_SPACING = 250;
    static constexpr float WIDTH = 1040;

    void Layout();

protected:
    void Update(float) override { Layout(); }
};

}  // namespace lexiloop
