#pragma once

#include <cstdint>

#include "core/data/InventoryType.h"

namespace lexiloop {

// One change of (or one stored amount of) an inventory kind; negative amounts spend.
struct InventoryData {
    InventoryType type = InventoryType::Level;
    std::int32_t amount = 0;

    InventoryData() = default;
    InventoryData(InventoryType type, std::int32_t amount) : type(type), amount(amount) {}
};

}  // namespace lexiloop
