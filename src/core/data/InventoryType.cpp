/*
 * Maps inventory kinds to their names and checks whether a stored number is one of them. A new
 * enumerator has to be added to both functions.
 */
#include "core/data/InventoryType.h"

namespace lexiloop {

std::string ToString(InventoryType type) {
    switch (type) {
        case InventoryType::Level: return "Level";
        case InventoryType::Coin: return "Coin";
        case InventoryType::Wisdom: return "Wisdom";
        case InventoryType::Hint: return "Hint";
        case InventoryType::MultipleHint: return "MultipleHint";
        case InventoryType::Dart: return "Dart";
        case InventoryType::Candy: return "Candy";
        case InventoryType::Flower: return "Flower";
        case InventoryType::Gem: return "Gem";
    }
    return std::to_string(static_cast<std::int32_t>(type));
}

// Takes 64 bits so a stored number can be tested before narrowing; 7 to 100 is a gap and gives
// false.
bool IsKnownInventoryType(std::int64_t value) { return (value >= 1 && value <= 6) || (value >= 101 && value <= 103); }

}  // namespace lexiloop
