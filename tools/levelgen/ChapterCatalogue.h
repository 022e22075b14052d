#pragma once
// Authors the chapter collection: chapter and level-set names, sizes, looks and rewards, with
// the stored level ranges numbered 1, 2, 3, ... across all sets.
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

namespace lexiloop {

class ChapterCatalogue {
 public:
  // The collection covering progress levels 1 to levelCount (sizes are fixed; levelCount is
  // checked against them). Empty when they disagree.
  static nlohmann::ordered_json Build(int levelCount);
  // Background ids of the level sets' pictures, in first-use order.
  static std::vector<int> BackgroundIds();
  // The first and last level of every level set, in order.
  static std::vector<std::pair<int, int>> LevelSetRanges();
};

}  // namespace lexiloop
