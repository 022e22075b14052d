#include "shell/intro/IntroSceneController.h"

namespace lexiloop {

IntroSceneController* IntroSceneController::Instance = nullptr;

}  // namespace lexiloop
