#pragma once

#include <deque>
#include <string>

#include "platform/cloud/ICloudDatabase.h"
#include "platform/cloud/MainThreadQueue.h"
#include "platform/storage/Database.h"

namespace lexiloop {

// JSON nodes kept in the profile database; every set is one committed transaction before it
// returns, so a saved game survives the process being killed. Borrows the database and queue.
class LocalCloudDatabase : public ICloudDatabase {
public:
    LocalCloudDatabase(Database& database, MainThreadQueue& mainThread);

    void SetPersistenceEnabled(bool enabled) override;
    void GetValueAsync(const std::string& path, std::function<void(const ReadResult&)> onComplete) override;
    void SetRawJsonValueAsync(const std::string& path, const std::string& json,
                              std::function<void(CloudTaskStatus, const std::string&)> onComplete = {}) override;
    void UpdateChildrenAsync(const NodeValues& values,
                             std::function<void(CloudTaskStatus, const std::string&)> onComplete = {}) override;
    void KeepSynced(const std::string& path, bool keepSynced) override;
    bool IsKeptSynced(const std::string& path) const override;
    bool IsPersistenceEnabled() const { return persistenceEnabled_; }

    // Paths are '/'-separated non-empty segments without . # $ [ ] or control characters.
    static bool IsValidPath(const std::string& path);

    // Test seams: the next `count` reads complete as faulted; the next `count` sets cannot start.
    void FailNextReads(int count, std::string error = "injected read failure");
    void FailNextWrites(int count, std::string error = "injected write failure");

private:
    static void CheckPath(const std::string& path);

    Database& db_;
    MainThreadQueue& mainThread_;
    bool persistenceEnabled_ = false;
    bool used_ = false;
    int failReads_ = 0;
    int failWrites_ = 0;
    std::string readError_;
    std::string writeError_;
};

}  // namespace lexiloop
