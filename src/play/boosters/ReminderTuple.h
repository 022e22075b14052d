#pragma once

#include "core/data/InventoryType.h"

namespace lexiloop {

// A booster the idle reminder may point at, with its rank (higher wins).
struct ReminderTuple {
    InventoryType type = InventoryType::Hint;
    int score = 0;
};

}  // namespace lexiloop
