/*
 * Appends events to a database table and reads them back in id order. The constructor prunes once,
 * then Append counts successful inserts and prunes again at every thousandth, so between prunes
 * the table can exceed maxRows by up to a thousand.
 */
#include "platform/analytics/EventLog.h"

#include "platform/Log.h"

namespace lexiloop {

namespace {
constexpr int PRUNE_EVERY = 1000;
}  // namespace

EventLog::EventLog(Database& database, const IClock& clock, int maxRows)
    : db_(database), clock_(clock), maxRows_(maxRows) {
    Prune();
}

// With a highest id of 50120 and maxRows 50000, rows up to id 120 go and 121 to 50120 stay; on an
// empty table MAX is null and nothing matches.
void EventLog::Prune() {
    appendsSincePrune_ = 0;
    // Ids only grow, so the newest rows are the highest ids; the primary key makes this cheap.
    if (!db_.Run("DELETE FROM analytics_events WHERE id <= (SELECT MAX(id) FROM analytics_events) - ?", maxRows_))
        Log::Warning("[EventLog] Could not prune old events: " + db_.LastError());
}

bool EventLog::Append(const std::string& sink, const std::string& userId, const std::string& name,
                      const std::string& parameters) {
    // The guard lives until return, so it also covers a prune started below.
    Database::RelaxedSync relaxed(db_);
    const bool ok = db_.Run(
        "INSERT INTO analytics_events (time_utc, sink, user_id, name, parameters) VALUES (?, ?, ?, ?, ?)",
        clock_.UtcNow().ToIsoString(), sink, userId, name, parameters);
    if (!ok) Log::Error("[EventLog] Could not record the event \"" + name + "\": " + db_.LastError());
    if (ok && ++appendsSincePrune_ >= PRUNE_EVERY) Prune();
    return ok;
}

std::vector<EventLog::Entry> EventLog::Entries(const std::string& sink) const {
    std::vector<Entry> entries;
    Statement st = sink.empty()
                       ? db_.Query("SELECT time_utc, sink, user_id, name, parameters FROM analytics_events ORDER BY id")
                       : db_.Query("SELECT time_utc, sink, user_id, name, parameters FROM analytics_events "
                                   "WHERE sink = ? ORDER BY id",
                                   sink);
    while (st.Step()) entries.push_back({st.GetText(0), st.GetText(1), st.GetText(2), st.GetText(3), st.GetText(4)});
    return entries;
}

}  // namespace lexiloop
