#pragma once

#include <string>

#include "core/level/GridPosition.h"
#include "core/level/WordDirection.h"

namespace lexiloop {

// One authored board word of a level asset: its text, first cell and direction.
struct WordData {
    std::string word;
    GridPosition startPosition;
    WordDirection direction = WordDirection::Horizontal;
};

}  // namespace lexiloop
