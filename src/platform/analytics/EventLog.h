#pragma once

#include <string>
#include <vector>

#include "platform/storage/Database.h"
#include "platform/time/IClock.h"

namespace lexiloop {

// The log of analytics and social events in the profile database: the desktop stand-in for both
// services, readable by tests and the scenario driver. It keeps the newest `maxRows` events: the
// oldest are pruned when it opens and then every thousand events past the cap, so years of play
// neither slow the game nor fill the disk. Borrows the database and the clock.
class EventLog {
public:
    struct Entry {
        std::string timeUtc;     // "yyyy-MM-ddTHH:mm:ss[.fffffff]"
        std::string sink;        // "analytics" or "social"
        std::string userId;      // the analytics user id when logged; empty for the social sink
        std::string name;
        std::string parameters;  // compact JSON object, members in the order logged
    };

    static constexpr const char* ANALYTICS_SINK = "analytics";
    static constexpr const char* SOCIAL_SINK = "social";

    static constexpr int MAX_ROWS = 50000;

    EventLog(Database& database, const IClock& clock, int maxRows = MAX_ROWS);

    // False (and logged) when the row could not be written; the game carries on.
    bool Append(const std::string& sink, const std::string& userId, const std::string& name, const std::string& parameters);
    // Entries in the order they were appended; `sink` empty for all.
    std::vector<Entry> Entries(const std::string& sink = {}) const;

private:
    void Prune();

    Database& db_;
    const IClock& clock_;
    int maxRows_;
    int appendsSincePrune_ = 0;
};

}  // namespace lexiloop
