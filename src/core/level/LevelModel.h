#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/flow/GameMode.h"
#include "core/level/LetterModel.h"
#include "core/level/OtherWordModel.h"
#include "core/level/WordModel.h"

namespace lexiloop {

// The run-time model of the level being played and the single source of truth for its board.
// It owns its words, extra words and cells; the cell and extra-word objects are shared with the
// saved play data, which copies these lists of shared objects and so sees later changes.
class LevelModel {
public:
    LevelModel() = default;
    LevelModel(const LevelModel&) = delete;
    LevelModel& operator=(const LevelModel&) = delete;
    LevelModel(LevelModel&&) = default;
    LevelModel& operator=(LevelModel&&) = default;

    // Longest board or extra word (board words first, ties to the earliest): the wheel's letters.
    std::string GetLongestWord() const;

    int levelId = 0;
    int levelNo = 0;
    GameMode gameMode = GameMode::Progress;
    int wisdom = 0;
    std::vector<std::shared_ptr<WordModel>> words;
    OtherWordModelList otherWords;
    LetterModelList letters;
};

}  // namespace lexiloop
