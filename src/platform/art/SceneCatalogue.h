#pragma once
// Which painting each background id gets. Known ids have their own hand-tuned scene; any other
// id gets a reseeded variant of one of them, so a new level set never lacks a picture.
#include <string>

#include "platform/art/SceneRecipe.h"

namespace lexiloop::art {

class SceneCatalogue {
public:
  // folder is "Progress" or "Daily".
  static Scene For(const std::string& folder, int id);
  static bool IsHandTuned(const std::string& folder, int id);
};

}  // namespace lexiloop::art
