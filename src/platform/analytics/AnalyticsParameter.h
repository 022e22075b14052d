#pragma once

#include <string>

namespace lexiloop {

// One named value of an analytics event: a string or a floating-point number.
struct AnalyticsParameter {
    std::string name;
    bool isString = false;
    std::string stringValue;
    double doubleValue = 0.0;
};

}  // namespace lexiloop
