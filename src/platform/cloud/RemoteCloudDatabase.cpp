#include "platform/cloud/RemoteCloudDatabase.h"

#include <vector>

#include "platform/Log.h"
#include "platform/cloud/CloudError.h"

namespace lexiloop {

namespace {

struct Push {
    std::string path;
    std::int64_t seq;
    std::string value;
    std::string etag;  // the server's version this value was based on; empty: none seen
    bool merged;       // a merge pushed over the server's version, not the game's own base
};

enum class PushOutcome { Taken, Refused, Conflict, Later };

struct PushResult {
    Push push;
    PushOutcome outcome;
    std::string etag;    // Taken: the new version; Conflict: the server copy's (empty: it has none)
    std::string server;  // Conflict: the server's copy
};

}  // namespace

RemoteCloudDatabase::RemoteCloudDatabase(CloudConnection& connection, LocalCloudDatabase& cache, Database& database,
                                         MainThreadQueue& mainThread)
    : connection_(connection), cache_(cache), db_(database), mainThread_(mainThread) {}

RemoteCloudDatabase::~RemoteCloudDatabase() { *alive_ = false; }

// Accepts exactly one segment after the 9-character prefix: "userlist/ab" is a server node, while
// "userlist/" and "userlist/ab/c" are not. An invalid path gives false too and so reaches the
// local database, which throws for it.
bool RemoteCloudDatabase::IsServerNode(const std::string& path) {
    static constexpr std::string_view kPrefix = "userlist/";
    return path.size() > kPrefix.size() && path.compare(0, kPrefix.size(), kPrefix) == 0 &&
           path.find('/', kPrefix.size()) == std::string::npos && LocalCloudDatabase::IsValidPath(path);
}

bool RemoteCloudDatabase::IsOwnServerNode(const std::string& path) const {
    auto s = connection_.session();
    return s && IsServerNode(path) && path == "userlist/" + s->user.userId;
}

bool RemoteCloudDatabase::HasPending(const std::string& path) {
    Statement st = db_.Query("SELECT 1 FROM cloud_outbox WHERE path = ?", path);
    return st.Step();
}

int RemoteCloudDatabase::PendingPushes() {
    Statement st = db_.Query("SELECT COUNT(*) FROM cloud_outbox");
    return st.Step() ? st.GetInt(0) : 0;
}

void RemoteCloudDatabase::StoreLocally(const std::string& path, const std::string& json, bool push,
                                       const std::optional<std::string>& etag) {
    StoreLocally(NodeValues{{path, json}}, push, etag);
}

void RemoteCloudDatabase::StoreLocally(const NodeValues& values, bool push, const std::optional<std::string>& etag) {
    // The nodes, their outbox entries and the version they are based on commit together: a write
    // is never stored but forgotten, nor pushed over a version it was not merged with.
    Database::Transaction tx(db_);
    bool ok = tx.IsActive();
    std::string failed = values.empty() ? std::string() : values.front().first;
    for (const auto& [path, json] : values) {
        if (!ok) break;
        failed = path;
        const bool server = IsServerNode(path);
        ok = db_.Run("INSERT INTO cloud_nodes (path, value) VALUES (?, ?) "
                     "ON CONFLICT (path) DO UPDATE SET value = excluded.value",
                     path, json) &&
             (!push || !server ||
              db_.Run("INSERT INTO cloud_outbox (path, seq, value) VALUES "
                      "(?, (SELECT COALESCE(MAX(seq), 0) + 1 FROM cloud_outbox), ?) "
                      "ON CONFLICT (path) DO UPDATE SET seq = excluded.seq, value = excluded.value, "
                      "merged_over = NULL",
                      path, json)) &&
             (!etag || !server ||
              (etag->empty() ? db_.Run("DELETE FROM cloud_versions WHERE path = ?", path)
                             : db_.Run("INSERT INTO cloud_versions (path, etag) VALUES (?, ?) "
                                       "ON CONFLICT (path) DO UPDATE SET etag = excluded.etag",
                                       path, *etag)));
    }
    if (!ok || !tx.Commit()) throw CloudError("Could not write \"" + failed + "\": " + db_.LastError());
}

void RemoteCloudDatabase::SetRawJsonValueAsync(const std::string& path, const std::string& json,
                                               std::function<void(CloudTaskStatus, const std::string&)> onComplete) {
    if (!IsServerNode(path)) return cache_.SetRawJsonValueAsync(path, json, std::move(onComplete));
    // Throws when the write fails, so neither the callback nor the push follows. Completed means
    // stored on this device, not received by the server.
    StoreLocally(path, json, true);
    if (onComplete) {
        mainThread_.Post([onComplete = std::move(onComplete)] { onComplete(CloudTaskStatus::Completed, {}); });
    }
    Flush();
}

void RemoteCloudDatabase::UpdateChildrenAsync(const NodeValues& values,
                                              std::function<void(CloudTaskStatus, const std::string&)> onComplete) {
    bool toServer = false;
    for (const auto& [path, json] : values) {
        if (!LocalCloudDatabase::IsValidPath(path)) throw CloudError("Invalid database path \"" + path + "\"");
        toServer = toServer || IsServerNode(path);
    }
    if (!toServer) return cache_.UpdateChildrenAsync(values, std::move(onComplete));
    StoreLocally(values, true);
    if (onComplete) {
        mainThread_.Post([onComplete = std::move(onComplete)] { onComplete(CloudTaskStatus::Completed, {}); });
    }
    Flush();
}

void RemoteCloudDatabase::GetValueAsync(const std::string& path, std::function<void(const ReadResult&)> onComplete) {
    if (!IsOwnServerNode(path) || HasPending(path)) {
        // What waits to be pushed is newer than anything the server holds.
        return cache_.GetValueAsync(path, std::move(onComplete));
    }
    std::weak_ptr<bool> alive = alive_;
    connection_.Run([this, alive, path, onComplete](CloudConnection& c) {
        HttpReply reply = c.Send("GET", "/v1/nodes/" + path, {}, true);
        c.mainThread().Post([this, alive, path, onComplete, reply] {
            if (alive.expired()) return;
            if (reply.status == 200 && !HasPending(path)) {
                try {
                    StoreLocally(path, reply.body, false, reply.etag);
                } catch (const CloudError& e) {
                    Log::Warning(std::string("[RemoteCloudDatabase] ") + e.what());
                }
                if (onComplete) onComplete(ReadResult{CloudTaskStatus::Completed, {}, true, reply.body});
                return;
            }
            if (reply.status == 404) db_.Run("DELETE FROM cloud_versions WHERE path = ?", path);
            if (reply.status != 404)
                Log::Warning("[RemoteCloudDatabase] Reading " + path + " from the local copy: " +
                             CloudConnection::Reason(reply));
            cache_.GetValueAsync(path, [this, alive, path, onComplete, lost = reply.status == 404](const ReadResult& r) {
                // The server has lost a node this device holds: give it back.
                if (lost && r.exists && !alive.expired()) SetRawJsonValueAsync(path, r.rawJson);
                if (onComplete) onComplete(r);
            });
        });
    });
}

void RemoteCloudDatabase::Merge(const std::string& path, const std::string& server, const std::string& etag) {
    // The newest write to the path, which may have come after the one that met the conflict.
    Statement st = db_.Query("SELECT value FROM cloud_outbox WHERE path = ?", path);
    if (!st.Step()) return;
    const std::string mine = st.GetText(0);
    st = Statement();
    const std::string merged = !server.empty() && mergeConflict ? mergeConflict(mine, server) : mine;
    Database::Transaction tx(db_);
    bool ok = tx.IsActive();
    if (merged == mine) {
        // This device's game holds all the server's: it goes out as it is, over that version.
        Log::Info("[RemoteCloudDatabase] " + path + " was changed elsewhere; this copy is further along");
        ok = ok && (etag.empty() ? db_.Run("DELETE FROM cloud_versions WHERE path = ?", path)
                                 : db_.Run("INSERT INTO cloud_versions (path, etag) VALUES (?, ?) "
                                           "ON CONFLICT (path) DO UPDATE SET etag = excluded.etag",
                                           path, etag));
    } else if (merged == server) {
        // Nothing of this device's game is missing there: keep the server's copy, push nothing.
        Log::Info("[RemoteCloudDatabase] " + path + " was changed elsewhere; keeping the server's copy");
        ok = ok && db_.Run("UPDATE cloud_nodes SET value = ? WHERE path = ?", merged, path) &&
             db_.Run("DELETE FROM cloud_outbox WHERE path = ?", path);
    } else {
        // The merge goes out over the server's version; the game in play is not based on it, so
        // its next save is merged again.
        Log::Info("[RemoteCloudDatabase] " + path + " was changed elsewhere; pushing the two copies merged");
        ok = ok && db_.Run("UPDATE cloud_nodes SET value = ? WHERE path = ?", merged, path) &&
             db_.Run("UPDATE cloud_outbox SET value = ?, merged_over = ? WHERE path = ?", merged, etag, path);
    }
    if (!ok || !tx.Commit()) Log::Error("[RemoteCloudDatabase] Could not keep the merge of " + path + ": " + db_.LastError());
}

void RemoteCloudDatabase::Flush() {
    if (flushing_) {
        flushAgain_ = true;
        return;
    }
    std::vector<Push> pushes;
    Statement st = db_.Query(
        "SELECT o.path, o.seq, o.value, COALESCE(o.merged_over, v.etag, ''), o.merged_over IS NOT NULL "
        "FROM cloud_outbox o LEFT JOIN cloud_versions v ON v.path = o.path ORDER BY o.seq");
    while (st.Step())
        pushes.push_back(Push{st.GetText(0), st.GetInt64(1), st.GetText(2), st.GetText(3), st.GetInt(4) != 0});
    st = Statement();
    if (pushes.empty() || !connection_.session()) return;
    // The game of a user this device no longer signs in as (a start's own id before the first
    // sign-in, a session the server ended) went along to the new user: the server would refuse
    // these anyway.
    std::erase_if(pushes, [this](const Push& p) {
        if (IsOwnServerNode(p.path)) return false;
        Log::Info("[RemoteCloudDatabase] " + p.path + " stays on this device: it is not the signed-in user's");
        db_.Run("DELETE FROM cloud_outbox WHERE path = ? AND seq = ?", p.path, p.seq);
        return true;
    });
    if (pushes.empty()) return;
    flushing_ = true;
    flushAgain_ = false;
    std::weak_ptr<bool> alive = alive_;
    connection_.Run([this, alive, pushes = std::move(pushes)](CloudConnection& c) {
        std::vector<PushResult> done;
        for (const Push& p : pushes) {
            // Only over the version this value was based on; a node never seen must not exist yet.
            std::map<std::string, std::string> condition;
            if (p.etag.empty()) {
                condition["If-None-Match"] = "*";
            } else {
                condition["If-Match"] = p.etag;
            }
            HttpReply reply = c.Send("PUT", "/v1/nodes/" + p.path, p.value, true, condition);
            if (reply.status == 200) {
                done.push_back(PushResult{p, PushOutcome::Taken, reply.etag, {}});
            } else if (reply.status == 412) {
                // Another computer wrote since: merge with its copy before anything else goes.
                HttpReply current = c.Send("GET", "/v1/nodes/" + p.path, {}, true);
                if (current.status == 200) {
                    done.push_back(PushResult{p, PushOutcome::Conflict, current.etag, current.body});
                } else if (current.status == 404) {
                    done.push_back(PushResult{p, PushOutcome::Conflict, {}, {}});
                } else {
                    done.push_back(PushResult{p, PushOutcome::Later, {}, {}});
                }
                break;
            } else if (reply.status == 400 || reply.status == 403 || reply.status == 413) {
                // The server will never take this one (not the signed-in user's, too large).
                Log::Error("[RemoteCloudDatabase] The server refused " + p.path + ": " + CloudConnection::Reason(reply));
                done.push_back(PushResult{p, PushOutcome::Refused, {}, {}});
            } else {
                done.push_back(PushResult{p, PushOutcome::Later, {}, {}});
                break;  // later writes wait behind this one
            }
        }
        c.mainThread().Post([this, alive, done = std::move(done)] {
            if (alive.expired()) return;
            bool later = false;
            bool merged = false;
            for (const PushResult& r : done) {
                const Push& p = r.push;
                switch (r.outcome) {
                case PushOutcome::Later: later = true; break;
                case PushOutcome::Conflict:
                    Merge(p.path, r.server, r.etag);
                    merged = true;
                    break;
                case PushOutcome::Taken:
                    // Only the entry that was sent: a newer write to the path stays queued, and
                    // is based on the version this push made.
                    db_.Run("DELETE FROM cloud_outbox WHERE path = ? AND seq = ?", p.path, p.seq);
                    if (!r.etag.empty() && !p.merged)
                        db_.Run("INSERT INTO cloud_versions (path, etag) VALUES (?, ?) "
                                "ON CONFLICT (path) DO UPDATE SET etag = excluded.etag",
                                p.path, r.etag);
                    break;
                case PushOutcome::Refused:
                    db_.Run("DELETE FROM cloud_outbox WHERE path = ? AND seq = ?", p.path, p.seq);
                    break;
                }
            }
            flushing_ = false;
            if (later) {
                ScheduleRetry();
            } else if (flushAgain_ || merged) {
                Flush();
            }
        });
    });
}

void RemoteCloudDatabase::ScheduleRetry() {
    if (retryScheduled_) return;
    retryScheduled_ = true;
    std::weak_ptr<bool> alive = alive_;
    mainThread_.PostDelayed(RETRY_SECONDS, [this, alive] {
        if (alive.expired()) return;
        // Cleared before Flush so that another failure can schedule the next try.
        retryScheduled_ = false;
        Flush();
    });
}

}  // namespace lexiloop
