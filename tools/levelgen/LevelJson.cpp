/*
 * Turns a finished level into JSON, using the ordered type so that keys are written in the order
 * they are assigned.
 */
#include "LevelJson.h"

namespace lexiloop {

nlohmann::ordered_json LevelJson::ToJson(const GeneratedLevel& level) {
  // Starting from array() makes an empty word list come out as [] instead of null.
  nlohmann::ordered_json words = nlohmann::ordered_json::array();
  for (const auto& w : level.words) {
    nlohmann::ordered_json word;
    word["word"] = w.word;
    word["startPosition"] = {{"x", w.x}, {"y", w.y}};
    word["direction"] = w.direction;
    words.push_back(std::move(word));
  }
  nlohmann::ordered_json out;
  out["levelId"] = level.levelId;
  out["levelNo"] = level.levelNo;
  out["words"] = std::move(words);
  out["otherWords"] = level.otherWords;
  return out;
}

}  // namespace lexiloop
