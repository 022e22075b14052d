#pragma once

#include "core/data/InventoryType.h"

namespace lexiloop {

// Told about every change of a displayed inventory amount (counters, booster buttons, wisdom view).
class IInventoryListener {
public:
    virtual ~IInventoryListener() = default;
    virtual void InventoryChanged(InventoryType type, int oldValue, int newValue) = 0;
};

}  // namespace lexiloop
