#pragma once

#include <functional>

#include "core/flow/GameMode.h"

namespace lexiloop {

// The picture behind every screen: the home picture on the intro, the level set's picture in a
// level. This part records which background is up; the pictures and the change animations come
// with the play screen's look, and until then each change completes at once.
class BackgroundController {
public:
    static BackgroundController* Instance;

    void SetMainBackgroundImmediate();
    void SetMainBackground(std::function<void()> onComplete);
    void SetLevelBackground(GameMode gameMode, int levelNo, std::function<void()> onComplete);

    bool IsMainBackground() const { return isMainBackground_; }
    GameMode GetLevelGameMode() const { return levelGameMode_; }
    int GetLevelNo() const { return levelNo_; }

private:
    bool isMainBackground_ = false;
    GameMode levelGameMode_ = GameMode::Progress;
    int levelNo_ = 0;
};

}  // namespace lexiloop
