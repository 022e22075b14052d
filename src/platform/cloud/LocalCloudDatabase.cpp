#include "platform/cloud/LocalCloudDatabase.h"

#include "platform/Log.h"
#include "platform/cloud/CloudError.h"

namespace lexiloop {

namespace {
constexpr std::size_t kMaxPathLength = 768;
}

LocalCloudDatabase::LocalCloudDatabase(Database& database, MainThreadQueue& mainThread)
    : db_(database), mainThread_(mainThread) {}

// segmentEmpty is true until the current segment gets a character, so a slash met while it is true
// means a leading or doubled slash, and a true value at the end means a trailing one.
// "userlist/ab" passes; "/ab", "a//b" and "a/" do not.
bool LocalCloudDatabase::IsValidPath(const std::string& path) {
    if (path.empty() || path.size() > kMaxPathLength) return false;
    bool segmentEmpty = true;
    for (char c : path) {
        // Unsigned, so that UTF-8 bytes from 0x80 up do not compare as negative and fail the
        // control-character test.
        const auto u = static_cast<unsigned char>(c);
        if (c == '/') {
            if (segmentEmpty) return false;
            segmentEmpty = true;
            continue;
        }
        if (u < 0x20 || u == 0x7F || c == '.' || c == '#' || c == '$' || c == '[' || c == ']') return false;
        segmentEmpty = false;
    }
    return !segmentEmpty;
}

void LocalCloudDatabase::CheckPath(const std::string& path) {
    if (!IsValidPath(path)) throw CloudError("Invalid database path \"" + path + "\"");
}

void LocalCloudDatabase::SetPersistenceEnabled(bool enabled) {
    if (used_) {
        Log::Error("[LocalCloudDatabase] Persistence must be set before the database is used");
        return;
    }
    persistenceEnabled_ = enabled;
}

// Replaces the remaining count instead of adding to it.
void LocalCloudDatabase::FailNextReads(int count, std::string error) {
    failReads_ = count;
    readError_ = std::move(error);
}

void LocalCloudDatabase::FailNextWrites(int count, std::string error) {
    failWrites_ = count;
    writeError_ = std::move(error);
}

void LocalCloudDatabase::GetValueAsync(const std::string& path, std::function<void(const ReadResult&)> onComplete) {
    CheckPath(path);
    used_ = true;
    ReadResult result;
    if (failReads_ > 0) {
        --failReads_;
        result = ReadResult{CloudTaskStatus::Faulted, readError_, false, {}};
    } else {
        // The value is read now, so a write made before the callback runs does not show in its
        // result.
        Statement st = db_.Query("SELECT value FROM cloud_nodes WHERE path = ?", path);
        // Step is false for an error and for no row alike; Failed tells them apart, and a missing
        // node is a completed read with exists false.
        if (st.Step()) {
            result = ReadResult{CloudTaskStatus::Completed, {}, true, st.GetText(0)};
        } else if (st.Failed()) {
            result = ReadResult{CloudTaskStatus::Faulted, db_.LastError(), false, {}};
        } else {
            result = ReadResult{CloudTaskStatus::Completed, {}, false, {}};
        }
    }
    mainThread_.Post([result = std::move(result), onComplete = std::move(onComplete)] {
        if (onComplete) onComplete(result);
    });
}

void LocalCloudDatabase::SetRawJsonValueAsync(const std::string& path, const std::string& json,
                                              std::function<void(CloudTaskStatus, const std::string&)> onComplete) {
    UpdateChildrenAsync({{path, json}}, std::move(onComplete));
}

void LocalCloudDatabase::UpdateChildrenAsync(const NodeValues& values,
                                             std::function<void(CloudTaskStatus, const std::string&)> onComplete) {
    for (const auto& [path, json] : values) CheckPath(path);
    used_ = true;
    if (failWrites_ > 0) {
        --failWrites_;
        throw CloudError(writeError_);
    }
    Database::Transaction tx(db_);
    bool ok = tx.IsActive();
    std::string failed = values.empty() ? std::string() : values.front().first;
    for (const auto& [path, json] : values) {
        if (!ok) break;
        failed = path;
        ok = db_.Run("INSERT INTO cloud_nodes (path, value) VALUES (?, ?) "
                     "ON CONFLICT (path) DO UPDATE SET value = excluded.value",
                     path, json);
    }
    if (!ok || !tx.Commit()) throw CloudError("Could not write \"" + failed + "\": " + db_.LastError());
    if (onComplete) {
        mainThread_.Post([onComplete = std::move(onComplete)] { onComplete(CloudTaskStatus::Completed, {}); });
    }
}

void LocalCloudDatabase::KeepSynced(const std::string& path, bool keepSynced) {
    CheckPath(path);
    used_ = true;
    const bool ok = keepSynced ? db_.Run("INSERT OR IGNORE INTO cloud_synced (path) VALUES (?)", path)
                               : db_.Run("DELETE FROM cloud_synced WHERE path = ?", path);
    // A failure here is only logged, unlike a failed node write, which throws.
    if (!ok) Log::Error("[LocalCloudDatabase] Could not store keep-synced for \"" + path + "\": " + db_.LastError());
}

bool LocalCloudDatabase::IsKeptSynced(const std::string& path) const {
    Statement st = db_.Query("SELECT 1 FROM cloud_synced WHERE path = ?", path);
    return st.Step();
}

}  // namespace lexiloop
