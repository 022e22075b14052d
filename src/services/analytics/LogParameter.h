#pragma once

#include <string>

#include "platform/analytics/AnalyticsParameter.h"
#include "platform/analytics/SocialParameter.h"

namespace lexiloop {

// One parameter of an analytics event: a name with a string or a number (integers pass as numbers).
class LogParameter {
public:
    LogParameter(std::string name, std::string value);
    LogParameter(std::string name, const char* value) : LogParameter(std::move(name), std::string(value)) {}
    LogParameter(std::string name, double value);
    LogParameter(std::string name, int value) : LogParameter(std::move(name), static_cast<double>(value)) {}

    std::string parameterName;
    std::string stringParameter;
    double doubleParameter = 0.0;
    bool isStringParameter = false;

    // The string, or the number in the invariant culture's shortest round-trip form ("12", "0.5", "1E+20").
    std::string GetParameterValue() const;
    AnalyticsParameter ToAnalyticsParameter() const;
    SocialParameter ToSocialParameter() const;

    static std::string FormatNumber(double value);
};

}  // namespace lexiloop
