/*
 * Sets up the cloud database for the player known to the auth manager.
 */
#include "services/cloud/FirebaseDatabaseManager.h"

#include <exception>

#include "platform/Log.h"
#include "services/cloud/FirebaseAuthManager.h"

namespace lexiloop {

FirebaseDatabaseManager* FirebaseDatabaseManager::Instance = nullptr;

void FirebaseDatabaseManager::Init() {
    (void)auth_.GetUserId();
    // Firebase accepts the persistence setting only before the database is otherwise used, so this
    // precedes SetSync.
    database_.SetPersistenceEnabled(true);
    SetSync();
    isReady = true;
}

// The path holds the current user id, so a change of user needs another call. An exception is
// logged and Init still finishes.
void FirebaseDatabaseManager::SetSync() {
    try {
        database_.KeepSynced("userlist/" + auth_.GetUserId(), auth_.IsGooglePlayGamesAuthenticated());
    } catch (const std::exception& e) {
        Log::Error(std::string("[FirebaseDatabaseManager] Could not set keep-synced: ") + e.what());
    }
}

}  // namespace lexiloop
