/*
 * Packs a social event and its value to sum into one JSON object for the log.
 */
#include "platform/analytics/LocalSocialEvents.h"

#include <nlohmann/json.hpp>

namespace lexiloop {

void LocalSocialEvents::LogAppEvent(const std::string& name, double valueToSum,
                                    const std::vector<SocialParameter>& parameters) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    // Written first, so it leads the object; a parameter of the same name would overwrite it.
    object["_valueToSum"] = valueToSum;
    for (const SocialParameter& p : parameters) {
        std::visit([&](const auto& value) { object[p.name] = value; }, p.value);
    }
    log_.Append(EventLog::SOCIAL_SINK, {}, name,
                object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

}  // namespace lexiloop
