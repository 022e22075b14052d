#pragma once
// The stored form of a level: levelId, levelNo, words (word, startPosition {x, y}, direction)
// and otherWords, in that order, written compactly.
#include <nlohmann/json.hpp>

#include "LevelGenerator.h"

namespace lexiloop {

class LevelJson {
 public:
  static nlohmann::ordered_json ToJson(const GeneratedLevel& level);
};

}  // namespace lexiloop
