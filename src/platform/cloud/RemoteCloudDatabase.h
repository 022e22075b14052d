#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/cloud/CloudConnection.h"
#include "platform/cloud/ICloudDatabase.h"
#include "platform/cloud/LocalCloudDatabase.h"
#include "platform/storage/Database.h"

namespace lexiloop {

// The player's node on a lexiloop-cloud server, with the profile's local nodes as its offline
// copy. A write is committed locally at once, with an outbox entry, and pushed in order when
// the server takes it, each push conditional on the node's version this device saw last; when
// another computer wrote meanwhile, the server's copy is read, merged with this one by
// `mergeConflict`, and the merge pushed instead. A read asks the server when nothing is waiting
// to be pushed and falls back to the local copy when the server cannot answer. Other paths, and
// other users' nodes, stay local. Main thread only; the requests run on the connection's worker.
class RemoteCloudDatabase : public ICloudDatabase {
public:
    static constexpr double RETRY_SECONDS = 5.0;

    RemoteCloudDatabase(CloudConnection& connection, LocalCloudDatabase& cache, Database& database,
                        MainThreadQueue& mainThread);
    ~RemoteCloudDatabase() override;

    void SetPersistenceEnabled(bool enabled) override { cache_.SetPersistenceEnabled(enabled); }
    void GetValueAsync(const std::string& path, std::function<void(const ReadResult&)> onComplete) override;
    void SetRawJsonValueAsync(const std::string& path, const std::string& json,
                              std::function<void(CloudTaskStatus, const std::string&)> onComplete = {}) override;
    // Stored locally in one transaction; only the server's nodes among them are pushed.
    void UpdateChildrenAsync(const NodeValues& values,
                             std::function<void(CloudTaskStatus, const std::string&)> onComplete = {}) override;
    void KeepSynced(const std::string& path, bool keepSynced) override { cache_.KeepSynced(path, keepSynced); }
    bool IsKeptSynced(const std::string& path) const override { return cache_.IsKeptSynced(path); }

    // Sends what waits in the outbox (at start-up, and again while the server is away).
    void Flush();
    int PendingPushes();

    // (this device's document, the server's) -> the document to push in their place. Without
    // one, this device's is pushed over the server's.
    std::function<std::string(const std::string& mine, const std::string& server)> mergeConflict;

private:
    static bool IsServerNode(const std::string& path);
    // A server node of the signed-in user (the server refuses every other user's).
    bool IsOwnServerNode(const std::string& path) const;
    bool HasPending(const std::string& path);
    // `etag`: the server's version of the value(s) (pushes are then conditional on it); nullopt
    // keeps the version stored.
    void StoreLocally(const std::string& path, const std::string& json, bool push,
                      const std::optional<std::string>& etag = std::nullopt);
    // Each value with whether it goes to the server; one transaction.
    void StoreLocally(const NodeValues& values, bool push, const std::optional<std::string>& etag = std::nullopt);
    void Merge(const std::string& path, const std::string& server, const std::string& etag);
    void ScheduleRetry();

    CloudConnection& connection_;
    LocalCloudDatabase& cache_;
    Database& db_;
    MainThreadQueue& mainThread_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool flushing_ = false;
    bool flushAgain_ = false;
    bool retryScheduled_ = false;
};

}  // namespace lexiloop
