#pragma once

#include <memory>
#include <vector>

#include "core/level/GridPosition.h"
#include "core/level/LetterState.h"

namespace lexiloop {

class WordModel;

// One board cell. A cell crossed by several words is one object shared by all of them, so a
// reveal through one word shows in the others. The words are held weakly: the level model owns
// them, while saved play data may keep the cells a little longer.
class LetterModel {
public:
    LetterModel(GridPosition position, char16_t letter, LetterState state)
        : position(position), letter(letter), state_(state) {}

    void SetState(LetterState state) { state_ = state; }
    LetterState GetState() const { return state_; }

    // Largest found ratio among the words covering this cell; 0 when none is left.
    float GetMaxFoundRatio() const;

    GridPosition position;
    char16_t letter;
    std::vector<std::weak_ptr<WordModel>> words;

private:
    LetterState state_;
};

using LetterModelList = std::vector<std::shared_ptr<LetterModel>>;

}  // namespace lexiloop
