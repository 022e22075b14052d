#pragma once

#include <string>

#include "core/level/LevelData.h"

namespace lexiloop {

// The rules a read level must meet before it is built, so that a level the game starts is one a
// player can finish: every word can be swiped on the wheel and found, the board shows each cell
// with one letter, and nothing grows past what the wheel and the board can show.
class LevelValidation {
public:
    // The wheel submits a word only from three letters on.
    static constexpr int MIN_WORD_LETTERS = 3;
    // The wheel holds the longest word's letters; up to ten they stay apart and readable on the
    // circle, and a board word cannot be longer than the board is wide.
    static constexpr int MAX_WORD_LETTERS = 10;
    // Cells lie in 0..9 on both axes: the board view lays out from (0, 0), and the level
    // generator caps its crosswords at 10 x 10.
    static constexpr int MAX_BOARD_SIDE = 10;

    // Empty when the level is playable; otherwise why it is not, naming the word at fault.
    // Linear in the size of the level, whatever the words hold.
    static std::string Problem(const LevelData& level);
};

}  // namespace lexiloop
