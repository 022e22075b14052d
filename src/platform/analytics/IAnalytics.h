#pragma once

#include <string>
#include <vector>

#include "platform/analytics/AnalyticsParameter.h"

namespace lexiloop {

// The analytics service: named events with ordered parameters, tagged with a user id.
class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
};

}  // namespace lexiloop
