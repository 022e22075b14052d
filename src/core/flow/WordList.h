#pragma once

#include <vector>

#include "core/flow/WordListItem.h"

namespace lexiloop {

// Authoring aid for level content; kept beside the catalogue types, never loaded by the game.
struct WordList {
    std::vector<WordListItem> items;
};

}  // namespace lexiloop
