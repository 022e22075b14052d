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

// Loads the saved game from the cloud node "userlist"/<user id>. A failed read is retried
// three times; a document that cannot be read is kept aside (node and file) before a new
// model is handed over, so nothing is overwritten before the backup exists.
class FirebaseDataLoader : public IDataLoader {
public:
    static constexpr int MAX_RETRIES = 3;
    static constexpr double RETRY_DELAYS[MAX_RETRIES] = {0.5, 1.0, 2.0};

    FirebaseDataLoader(FirebaseAuthManager& auth, FirebaseDatabaseManager& database, MainThreadQueue& mainThread,
                       const IClock& clock, BackupFiles backups);
    ~FirebaseDataLoader() override;

    void Load(LoadComplete onComplete) override;

private:
    void Attempt(int attempt, LoadComplete onComplete);
    void Deliver(const std::string& userId, const std::string& text, const LoadComplete& onComplete);
    // A model for a player without a readable saved game: the level and inventory from the
    // inventory node when it can be read, else a new one.
    void StartAnew(const std::string& userId, bool keptUnreadable, const LoadComplete& onComplete);

    FirebaseAuthManager& auth_;
    FirebaseDatabaseManager& database_;
    MainThreadQueue& mainThread_;
    const IClock& clock_;
    BackupFiles backups_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace lexiloop
