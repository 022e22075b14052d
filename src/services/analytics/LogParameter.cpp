/*
 * Holds an event parameter as either text or a number and converts it to the form each sink takes.
 * The flag set by the constructor decides which of the two value fields counts. FormatNumber turns
 * a number into text without using the locale.
 */
#include "services/analytics/LogParameter.h"

#include <charconv>
#include <cmath>
#include <algorithm>
#include <cstdlib>

namespace lexiloop {

LogParameter::LogParameter(std::string name, std::string value)
    : parameterName(std::move(name)), stringParameter(std::move(value)), isStringParameter(true) {}

LogParameter::LogParameter(std::string name, double value)
    : parameterName(std::move(name)), doubleParameter(value), isStringParameter(false) {}

std::string LogParameter::GetParameterValue() const {
    return isStringParameter ? stringParameter : FormatNumber(doubleParameter);
}

// Both value fields are passed along with the flag that tells which one is meant; the other keeps
// its default.
AnalyticsParameter LogParameter::ToAnalyticsParameter() const {
    return AnalyticsParameter{parameterName, isStringParameter, stringParameter, doubleParameter};
}

SocialParameter LogParameter::ToSocialParameter() const {
    if (isStringParameter) return SocialParameter{parameterName, stringParameter};
    return SocialParameter{parameterName, doubleParameter};
}

std::string LogParameter::FormatNumber(double value) {
    // These go first because their text has no exponent part for the parsing below to find.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Shortest round-trip digits, then laid out like the invariant culture: plain notation for
    // decimal exponents from -4 to 14, otherwise "d.dddE+XX".
    char buffer[64];
    // The longest output, such as -1.7976931348623157e+308, has 24 characters, so the buffer
    // cannot run out.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string text(buffer, end);
    std::string sign;
    if (!text.empty() && text[0] == '-') {
        sign = "-";
        // With the sign set aside, positions in the digits count from the first digit.
        text.erase(0, 1);
    }
    const auto e = text.find('e');
    std::string digits = text.substr(0, e);
    const int exponent = std::atoi(text.c_str() + e + 1);
    // 12.5 arrives as 1.25e+01 and becomes digits "125" with exponent 1.
    digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
    if (exponent >= 15 || exponent < -4) {
        std::string out = sign + digits.substr(0, 1);
        if (digits.size() > 1) out += "." + digits.substr(1);
        const int magnitude = std::abs(exponent);
        out += exponent < 0 ? "E-" : "E+";
        // The exponent gets at least two digits: 0.00001 gives "1E-05".
        if (magnitude < 10) out += "0";
        return out + std::to_string(magnitude);
    }
    std::string out;
    if (exponent < 0) {
        // 0.00025 has digits "25" and exponent -4, so three zeros follow the point.
        out = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else if (static_cast<std::size_t>(exponent) + 1 >= digits.size()) {
        // 1500 has digits "15" and exponent 3, so two zeros are added. Zero itself gives "0".
        out = digits + std::string(static_cast<std::size_t>(exponent) + 1 - digits.size(), '0');
    } else {
        // Digits "125" with exponent 1 split after the second digit into "12.5".
        out = digits.substr(0, static_cast<std::size_t>(exponent) + 1) + "." +
              digits.substr(static_cast<std::size_t>(exponent) + 1);
    }
    return sign + out;
}

}  // namespace lexiloop
