#pragma once

#include "core/level/LetterModel.h"
#include "core/level/OtherWordModel.h"

namespace lexiloop {

// Saved in-progress state of one level in one game mode. The cell and extra-word objects are
// shared with the level model being played, so the next save writes the board as it is then.
struct PlayData {
    int levelId = -1;
    int levelNo = -1;
    int version = 0;
    OtherWordModelList otherWords;
    LetterModelList letters;
    int wisdom = 0;
};

}  // namespace lexiloop
