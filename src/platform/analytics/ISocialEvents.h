#pragma once

#include <string>
#include <vector>

#include "platform/analytics/SocialParameter.h"

namespace lexiloop {

// The social SDK's app-event log: a named event with a value to sum and a parameter dictionary.
class ISocialEvents {
public:
    // The SDK's standard level-achieved event and its level parameter.
    static constexpr const char* LEVEL_ACHIEVED_EVENT = "LevelAchieved";
    static constexpr const char* LEVEL_PARAMETER = "level";
    // The SDK's standard app-activation event.
    static constexpr const char* ACTIVATED_APP_EVENT = "ActivatedApp";

    virtual ~ISocialEvents() = default;
    virtual void LogAppEvent(const std::string& name, double valueToSum, const std::vector<SocialParameter>& parameters) = 0;
};

}  // namespace lexiloop
