/*
 * Turns one logged event into a call to each of two sinks. The short Log overloads wrap their
 * arguments in a list and hand it to the overload taking a list by reference, which adds the
 * standard parameters, converts every entry for both sinks and sends them. Auth and player data
 * are looked up at each call, so events logged before those managers exist still go out, with
 * fewer details.
 */
#include "services/analytics/LogManager.h"

#include "core/data/DataManager.h"
#include "services/cloud/FirebaseAuthManager.h"

namespace lexiloop {

LogManager* LogManager::Instance = nullptr;

// Without an auth manager the analytics user id is set to an empty string.
void LogManager::Init() {
    isReady = true;
    analytics_.SetUserId(FirebaseAuthManager::Instance ? FirebaseAuthManager::Instance->GetUserId() : std::string());
}

void LogManager::Log(const std::string& logName) {
    std::vector<LogParameter> parameters;
    Log(logName, parameters);
}

void LogManager::Log(const std::string& logName, const LogParameter& parameter) {
    std::vector<LogParameter> parameters{parameter};
    Log(logName, parameters);
}

void LogManager::Log(const std::string& logName, std::vector<LogParameter>&& parameters) {
    std::vector<LogParameter> owned = std::move(parameters);
    Log(logName, owned);
}

void LogManager::AppendStandardParameters(std::vector<LogParameter>& parameters) const {
    FirebaseAuthManager* auth = FirebaseAuthManager::Instance;
    parameters.emplace_back("playerId", auth ? auth->GetUserId() : std::string());
    // Sent as words because a bare bool would pick LogParameter's int constructor and arrive as 1
    // or 0.
    parameters.emplace_back("googlePlayAuth", auth && auth->IsGooglePlayGamesAuthenticated() ? "True" : "False");
    DataManager* data = DataManager::Instance;
    // Player values are left out until the data is ready. An event with one parameter of its own
    // goes out with three before that, six after it, and seven during a weekly event.
    if (data && data->IsReady()) {
        parameters.emplace_back("playerLevel", data->GetInventoryValue(InventoryType::Level));
        parameters.emplace_back("playerCoin", data->GetInventoryValue(InventoryType::Coin));
        parameters.emplace_back("totalPayment", data->GetTotalPayment());
        const WeeklyEventType type = data->GetWeeklyEventData()->eventType;
        if (type != WeeklyEventType::None) parameters.emplace_back("weeklyEvent", ToString(type));
    }
}

// The caller's list grows here, so passing the same list for a second event would add the standard
// parameters again.
void LogManager::Log(const std::string& logName, std::vector<LogParameter>& parameters) {
    AppendStandardParameters(parameters);
    std::vector<AnalyticsParameter> analytics;
    std::vector<SocialParameter> social;
    analytics.reserve(parameters.size());
    social.reserve(parameters.size());
    for (const LogParameter& p : parameters) {
        analytics.push_back(p.ToAnalyticsParameter());
        social.push_back(p.ToSocialParameter());
    }
    analytics_.LogEvent(logName, analytics);
    social_.LogAppEvent(logName, 0.0, social);
}

// Writes one "name: value" line per entry, each ending in a newline. An empty list gives an empty
// string.
std::string LogManager::GetParametersAsString(const std::vector<LogParameter>& parameters) const {
    std::string text;
    for (const LogParameter& p : parameters) text += p.parameterName + ": " + p.GetParameterValue() + "\n";
    return text;
}

}  // namespace lexiloop
