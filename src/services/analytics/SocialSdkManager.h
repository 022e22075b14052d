#pragma once

#include <functional>

#include "platform/analytics/ISocialEvents.h"

namespace lexiloop {

// The social SDK as the game sees it: initialised at start-up, told the app was activated, and
// the one event logged directly rather than through LogManager (a completed progress level).
// The local SDK initialises at once and never covers the game. Borrows the sink.
class SocialSdkManager {
public:
    static SocialSdkManager* Instance;

    // Called when initialisation ends; the SDK may still report itself not initialised.
    using InitCallback = std::function<void()>;
    // Called with whether the game is shown when the SDK covers or uncovers it.
    using HideCallback = std::function<void(bool isGameShown)>;

    explicit SocialSdkManager(ISocialEvents& social) : social_(social) {}

    bool isReady = false;

    void Init(InitCallback onInitComplete = {}, HideCallback onHideUnity = {});
    bool IsReady() const { return isReady; }
    bool IsInitialized() const { return isReady; }
    // The standard app-activation event.
    void ActivateApp();
    // The SDK covering (false) or uncovering (true) the game.
    void ReportGameShown(bool isGameShown) {
        if (onHideUnity_) onHideUnity_(isGameShown);
    }
    // The standard level-achieved event: value 1, the level parameter set to the level number.
    void LogLevelAchieved(int levelNo);

private:
    ISocialEvents& social_;
    HideCallback onHideUnity_;
};

}  // namespace lexiloop
