#pragma once

#include "platform/cloud/ICloudDatabase.h"

namespace lexiloop {

class FirebaseAuthManager;

// Prepares the cloud database (local persistence, keep-synced for the player's node) and
// hands it out. Borrows the database and the auth manager.
class FirebaseDatabaseManager {
public:
    static FirebaseDatabaseManager* Instance;

    FirebaseDatabaseManager(ICloudDatabase& database, FirebaseAuthManager& auth) : database_(database), auth_(auth) {}

    bool isReady = false;

    void Init();
    ICloudDatabase& GetDatabaseInstance() { return database_; }
    void SetSync();

private:
    ICloudDatabase& database_;
    FirebaseAuthManager& auth_;
};

}  // namespace lexiloop
