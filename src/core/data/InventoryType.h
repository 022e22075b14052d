#pragma once

#include <cstdint>
#include <string>

namespace lexiloop {

// Kinds of things the player owns; the values are stored in the saved game and never change.
enum class InventoryType : std::int32_t {
    Level = 1,
    Coin = 2,
    Wisdom = 3,
    Hint = 4,
    MultipleHint = 5,
    Dart = 6,
    Candy = 101,
    Flower = 102,
    Gem = 103,
};

// Enumerator name ("Coin"); a value outside the enumeration gives its decimal number.
std::string ToString(InventoryType type);

// True for the values above; stored numbers outside them name nothing the game knows.
bool IsKnownInventoryType(std::int64_t value);

}  // namespace lexiloop
