#pragma once

#include <string>
#include <vector>

#include "platform/analytics/IAnalytics.h"
#include "platform/analytics/ISocialEvents.h"
#include "services/analytics/LogParameter.h"

namespace lexiloop {

// Sends every analytics event to both sinks (analytics service and social app events) with the
// player's standard parameters appended. Borrows the sinks; reads the auth and data managers.
class LogManager {
public:
    static LogManager* Instance;

    LogManager(IAnalytics& analytics, ISocialEvents& social) : analytics_(analytics), social_(social) {}

    bool isReady = false;

    void Init();
    void Log(const std::string& logName);
    void Log(const std::string& logName, const LogParameter& parameter);
    // The standard parameters are appended to the caller's list itself.
    void Log(const std::string& logName, std::vector<LogParameter>& parameters);
    void Log(const std::string& logName, std::vector<LogParameter>&& parameters);
    std::string GetParametersAsString(const std::vector<LogParameter>& parameters) const;

private:
    void AppendStandardParameters(std::vector<LogParameter>& parameters) const;

    IAnalytics& analytics_;
    ISocialEvents& social_;
};

}  // namespace lexiloop
