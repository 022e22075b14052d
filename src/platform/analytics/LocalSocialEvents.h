#pragma once

#include "platform/analytics/EventLog.h"
#include "platform/analytics/ISocialEvents.h"

namespace lexiloop {

// Social app events written to the event log; the value to sum is kept as "_valueToSum".
class LocalSocialEvents : public ISocialEvents {
public:
    explicit LocalSocialEvents(EventLog& log) : log_(log) {}
    void LogAppEvent(const std::string& name, double valueToSum, const std::vector<SocialParameter>& parameters) override;

private:
    EventLog& log_;
};

}  // namespace lexiloop
