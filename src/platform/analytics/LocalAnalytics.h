#pragma once

#include "platform/analytics/EventLog.h"
#include "platform/analytics/IAnalytics.h"

namespace lexiloop {

// Analytics events written to the event log, string or number parameters in order.
class LocalAnalytics : public IAnalytics {
public:
    explicit LocalAnalytics(EventLog& log) : log_(log) {}
    void SetUserId(const std::string& userId) override { userId_ = userId; }
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;

private:
    EventLog& log_;
    std::string userId_;
};

}  // namespace lexiloop
