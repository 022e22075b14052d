/*
 * Completes start-up at once and passes activation and level events straight to the social sink.
 */
#include "services/analytics/SocialSdkManager.h"

#include <utility>

namespace lexiloop {

SocialSdkManager* SocialSdkManager::Instance = nullptr;

void SocialSdkManager::Init(InitCallback onInitComplete, HideCallback onHideUnity) {
    onHideUnity_ = std::move(onHideUnity);
    // Set before the callback runs, so code inside it already sees the manager as ready.
    isReady = true;
    if (onInitComplete) onInitComplete();
}

void SocialSdkManager::ActivateApp() { social_.LogAppEvent(ISocialEvents::ACTIVATED_APP_EVENT, 0.0, {}); }

void SocialSdkManager::LogLevelAchieved(int levelNo) {
    social_.LogAppEvent(ISocialEvents::LEVEL_ACHIEVED_EVENT, 1.0,
                        {SocialParameter{ISocialEvents::LEVEL_PARAMETER, static_cast<double>(levelNo)}});
}

}  // namespace lexiloop
