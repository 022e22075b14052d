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
};

enum class PushOutcome { Taken, Refused, Later };

}  // namespace

RemoteCloudDatabase::RemoteCloudDatabase(CloudConnection& connection, LocalCloudDatabase& cache, Database& database,
                                         MainThreadQueue& mainThread)
    : connection_(connection), cache_(cache), db_(database), mainThread_(mainThread) {}

RemoteCloudDatabase::~RemoteCloudDatabase() { *alive_ = false; }

bool RemoteCloudDatabase::IsServerNode(const std::string& path) {
    // The saved game and, beside it, the word collection.
    for (const std::string_view prefix : {std::string_view("userlist/"), std::string_view("wordlist/")}) {
        if (path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0 &&
            path.find('/', prefix.size()) == std::string::npos && LocalCloudDatabase::IsValidPath(path))
            return true;
    }
    return false;
}

bool RemoteCloudDatabase::HasPending(const std::string& path) {
    Statement st = db_.Query("SELECT 1 FROM cloud_outbox WHERE path = ?", path);
    return st.Step();
}

int RemoteCloudDatabase::PendingPushes() {
    Statement st = db_.Query("SELECT COUNT(*) FROM cloud_outbox");
    return st.Step() ? st.GetInt(0) : 0;
}

void RemoteCloudDatabase::StoreLocally(const std::string& path, const std::string& json, bool push) {
    StoreLocally(NodeValues{{path, json}}, push);
}

void RemoteCloudDatabase::StoreLocally(const NodeValues& values, bool push) {
    // The nodes and their outbox entries commit together: a write is never stored but forgotten.
    Database::Transaction tx(db_);
    bool ok = tx.IsActive();
    std::string failed = values.empty() ? std::string() : values.front().first;
    for (const auto& [path, json] : values) {
        if (!ok) break;
        failed = path;
        ok = db_.Run("INSERT INTO cloud_nodes (path, value) VALUES (?, ?) "
                     "ON CONFLICT (path) DO UPDATE SET value = excluded.value",
                     path, json) &&
             (!push || !IsServerNode(path) ||
              db_.Run("INSERT INTO cloud_outbox (path, seq, value) VALUES "
                      "(?, (SELECT COALESCE(MAX(seq), 0) + 1 FROM cloud_outbox), ?) "
                      "ON CONFLICT (path) DO UPDATE SET seq = excluded.seq, value = excluded.value",
                      path, json));
    }
    if (!ok || !tx.Commit()) throw CloudError("Could not write \"" + failed + "\": " + db_.LastError());
}

void RemoteCloudDatabase::SetRawJsonValueAsync(const std::string& path, const std::string& json,
                                               std::function<void(CloudTaskStatus, const std::string&)> onComplete) {
    if (!IsServerNode(path)) return cache_.SetRawJsonValueAsync(path, json, std::move(onComplete));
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
    if (!IsServerNode(path) || HasPending(path) || !connection_.session()) {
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
                    StoreLocally(path, reply.body, false);
                } catch (const CloudError& e) {
                    Log::Warning(std::string("[RemoteCloudDatabase] ") + e.what());
                }
                if (onComplete) onComplete(ReadResult{CloudTaskStatus::Completed, {}, true, reply.body});
                return;
            }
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

void RemoteCloudDatabase::Flush() {
    if (flushing_) {
        flushAgain_ = true;
        return;
    }
    std::vector<Push> pushes;
    Statement st = db_.Query("SELECT path, seq, value FROM cloud_outbox ORDER BY seq");
    while (st.Step()) pushes.push_back(Push{st.GetText(0), st.GetInt64(1), st.GetText(2)});
    st = Statement();
    if (pushes.empty() || !connection_.session()) return;
    flushing_ = true;
    flushAgain_ = false;
    std::weak_ptr<bool> alive = alive_;
    connection_.Run([this, alive, pushes = std::move(pushes)](CloudConnection& c) {
        std::vector<std::pair<Push, PushOutcome>> done;
        for (const Push& p : pushes) {
            HttpReply reply = c.Send("PUT", "/v1/nodes/" + p.path, p.value, true);
            if (reply.status == 200) {
                done.emplace_back(p, PushOutcome::Taken);
            } else if (reply.status == 400 || reply.status == 403 || reply.status == 404 || reply.status == 413) {
                // The server will never take this one (not the signed-in user's, too large, a
                // node an older server has no route for, such as the word collection).
                Log::Error("[RemoteCloudDatabase] The server refused " + p.path + ": " + CloudConnection::Reason(reply));
                done.emplace_back(p, PushOutcome::Refused);
            } else {
                done.emplace_back(p, PushOutcome::Later);
                break;  // later writes wait behind this one
            }
        }
        c.mainThread().Post([this, alive, done = std::move(done)] {
            if (alive.expired()) return;
            bool later = false;
            for (const auto& [p, outcome] : done) {
                if (outcome == PushOutcome::Later) {
                    later = true;
                    continue;
                }
                // Only the entry that was sent: a newer write to the path stays queued.
                db_.Run("DELETE FROM cloud_outbox WHERE path = ? AND seq = ?", p.path, p.seq);
            }
            flushing_ = false;
            if (later) {
                ScheduleRetry();
            } else if (flushAgain_) {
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
        retryScheduled_ = false;
        Flush();
    });
}

}  // namespace lexiloop
