#include "shell/background/BackgroundController.h"

namespace lexiloop {

BackgroundController* BackgroundController::Instance = nullptr;

void BackgroundController::SetMainBackgroundImmediate() {
    isMainBackground_ = true;
}

void BackgroundController::SetMainBackground(std::function<void()> onComplete) {
    isMainBackground_ = true;
    if (onComplete) onComplete();
}

void BackgroundController::SetLevelBackground(GameMode gameMode, int levelNo, std::function<void()> onComplete) {
    isMainBackground_ = false;
    levelGameMode_ = gameMode;
    levelNo_ = levelNo;
    if (onComplete) onComplete();
}

}  // namespace lexiloop
