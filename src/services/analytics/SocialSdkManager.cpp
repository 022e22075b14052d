#include "services/analytics/SocialSdkManager.h"

namespace lexiloop {

SocialSdkManager* SocialSdkManager::Instance = nullptr;

void SocialSdkManager::LogLevelAchieved(int levelNo) {
    social_.LogAppEvent(ISocialEvents::LEVEL_ACHIEVED_EVENT, 1.0,
                        {SocialParameter{ISocialEvents::LEVEL_PARAMETER, static_cast<double>(levelNo)}});
}

}  // namespace lexiloop
