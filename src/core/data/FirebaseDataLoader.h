#pragma once

#include <memory>
#include <string>

#include "core/data/IDataLoader.h"
#include "platform/cloud/BackupFiles.h"
#include "platform/cloud/MainThreadQueue.h"
#include "platform/time/IClock.h"

namespace lexiloop {

class FirebaseAuthManager;
class FirebaseDatabaseManager;
class JournalCopy;
class ProgressRecord;

// Loads the saved game from the cloud node "userlist"/<user id>. A failed read is retried
// three times; a document that cannot be read is kept aside (node and file) before a new
// model is handed over, so nothing is overwritten before the backup exists.
class FirebaseDataLoader : public IDataLoader {
public:
    static constexpr int MAX_RETRIES = 3;
    static constexpr double RETRY_DELAYS[MAX_RETRIES] = {0.5, 1.0, 2.0};

    // `record` and `journalCopy` (either may be null) tell a stored game that is behind.
    FirebaseDataLoader(FirebaseAuthManager& auth, FirebaseDatabaseManager& database, MainThreadQueue& mainThread,
                       const IClock& clock, BackupFiles backups, const ProgressRecord* record = nullptr,
                       JournalCopy* journalCopy = nullptr);
    ~FirebaseDataLoader() override;

    void Load(LoadComplete onComplete) override;
    void ForgetNewerCopy() override;

private:
    void Attempt(int attempt, LoadComplete onComplete);
    void Deliver(const std::string& userId, const std::string& text, const LoadComplete& onComplete);
    // A model for a player without a readable saved game: the level and inventory from the
    // inventory node when it can be read, else a new one.
    void StartAnew(const std::string& userId, bool keptUnreadable, const LoadComplete& onComplete);
    // Compares the model with the record of the last save; sets `behind_`.
    void CheckBehind(const std::string& userId, DataModel& model);

    FirebaseAuthManager& auth_;
    FirebaseDatabaseManager& database_;
    MainThreadQueue& mainThread_;
    const IClock& clock_;
    BackupFiles backups_;
    const ProgressRecord* record_;
    JournalCopy* journalCopy_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace lexiloop
