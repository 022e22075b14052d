/*
 * Turns an event's parameters into one compact JSON object and appends it to the log.
 */
#include "platform/analytics/LocalAnalytics.h"

#include <nlohmann/json.hpp>

namespace lexiloop {

void LocalAnalytics::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const AnalyticsParameter& p : parameters) {
        if (p.isString) {
            object[p.name] = p.stringValue;
        } else {
            object[p.name] = p.doubleValue;
        }
    }
    // Invalid UTF-8 is replaced, since dump would otherwise throw on it and lose the event.
    log_.Append(EventLog::ANALYTICS_SINK, userId_, name,
                object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

}  // namespace lexiloop
