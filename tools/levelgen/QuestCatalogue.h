#pragma once
// Authors the quest definitions: a chain of rising goals per quest type, each step unlocked by
// claiming the one before, with a few links between chains.
#include <nlohmann/json.hpp>

namespace lexiloop {

class QuestCatalogue {
 public:
  static nlohmann::ordered_json Build();
};

}  // namespace lexiloop
