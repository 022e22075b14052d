#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Vector2.h"

namespace lexiloop {

// Lays the active children of its node out in rows of equal cells, left to right and top to
// bottom, `columns` per row (0: as many as fit the width), each row block centred; sizes every
// child to the cell and optionally fits its own height to the rows.
class GridLayout : public Behaviour {
public:
    Vector2 cellSize{200, 200};
    Vector2 spacing{0, 0};
    int columns = 0;
    float paddingTop = 0;
    float paddingBottom = 0;
    bool fitContent = true;

    void Layout();
    int columnCount() const;
};

}  // namespace lexiloop
