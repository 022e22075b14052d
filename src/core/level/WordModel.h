#pragma once

#include <string>

#include "core/level/GridPosition.h"
#include "core/level/LetterModel.h"
#include "core/level/WordDirection.h"

namespace lexiloop {

// A board word at run time: its cells (shared with crossing words) and whether it was found.
// Owned by the level model; `letters` is rebuilt from the asset, never saved.
class WordModel {
public:
    WordModel() = default;
    WordModel(std::string word, GridPosition startPosition, WordDirection direction)
        : word(std::move(word)), startPosition(startPosition), direction(direction) {}

    // New hidden cells along the word, one per UTF-16 unit; `letters` is left alone.
    LetterModelList CreateLetterModels() const;
    // Share of the word's cells that are no longer hidden; 0 for a word without cells.
    float GetFoundRatio() const;

    std::string word;
    GridPosition startPosition;
    WordDirection direction = WordDirection::Horizontal;
    LetterModelList letters;
    bool found = false;
};

}  // namespace lexiloop
