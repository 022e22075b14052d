#pragma once

#include <memory>
#include <string>

#include "core/level/LevelData.h"
#include "core/level/LevelModel.h"

namespace lexiloop {

struct PlayData;

// Builds level models from assets, merging crossing cells into shared objects and restoring
// saved play data when it belongs to the same level number. Holds no state.
class LevelFactory {
public:
    // `playData` may be null (start fresh).
    std::shared_ptr<LevelModel> Create(const LevelData& levelData, const PlayData* playData) const;
    std::shared_ptr<WordModel> Create(const WordData& wordData) const;
    std::shared_ptr<OtherWordModel> Create(const std::string& word) const;
};

}  // namespace lexiloop
