#pragma once

#include "platform/analytics/ISocialEvents.h"

namespace lexiloop {

// The social SDK as the game sees it: initialised at start-up, and the one event logged
// directly rather than through LogManager (a completed progress level). Borrows the sink.
class SocialSdkManager {
public:
    static SocialSdkManager* Instance;

    explicit SocialSdkManager(ISocialEvents& social) : social_(social) {}

    bool isReady = false;

    void Init() { isReady = true; }
    bool IsReady() const { return isReady; }
    // The standard level-achieved event: value 1, the level parameter set to the level number.
    void LogLevelAchieved(int levelNo);

private:
    ISocialEvents& social_;
};

}  // namespace lexiloop
