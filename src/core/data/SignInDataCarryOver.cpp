/*
 * Carries progress made on this device over a Google Play Games sign-in. ConnectGameServices takes
 * the device copy, logs in, then reloads the data and keeps whichever side has the higher level.
 * The result reaches done as true after the reload, or false when login fails or there is no auth
 * manager.
 */
#include "core/data/SignInDataCarryOver.h"

#include "core/data/DataManager.h"
#include "platform/Log.h"
#include "services/cloud/FirebaseAuthManager.h"
#include "services/cloud/FirebaseDatabaseManager.h"

namespace lexiloop {

SignInDataCarryOver* SignInDataCarryOver::Instance = nullptr;

std::shared_ptr<DataModel> SignInDataCarryOver::TakeDeviceCopy() const {
    FirebaseAuthManager* auth = FirebaseAuthManager::Instance;
    DataManager* data = DataManager::Instance;
    // Null means there is nothing to carry over; ReloadAfterSignIn then keeps the loaded data as
    // it is.
    if (!auth || !data || !data->IsReady()) return nullptr;
    if (!auth->IsOnline() || auth->IsGooglePlayGamesAuthenticated()) return nullptr;
    return data->GetPreSignOutDataModel();
}

void SignInDataCarryOver::ReloadAfterSignIn(std::shared_ptr<DataModel> deviceCopy, std::function<void()> done) {
    if (FirebaseDatabaseManager::Instance) FirebaseDatabaseManager::Instance->SetSync();
    DataManager* data = DataManager::Instance;
    if (!data) {
        if (done) done();
        return;
    }
    data->Load([deviceCopy, done] {
        // The instance is looked up again because the load may finish after the manager seen above
        // is gone.
        DataManager* manager = DataManager::Instance;
        if (manager && deviceCopy) {
            const int loadedLevel = manager->GetInventoryValue(InventoryType::Level);
            const int deviceLevel = deviceCopy->GetInventoryValue(InventoryType::Level);
            // Only a strictly higher device level wins: 15 over a loaded 12 is kept and saved,
            // while 15 against 15 leaves the loaded data.
            if (loadedLevel < deviceLevel) {
                Log::Info("[SignInDataCarryOver] Keeping this device's progress (level " + std::to_string(deviceLevel) +
                          " over " + std::to_string(loadedLevel) + ")");
                manager->SetDataAfterSignOut(deviceCopy);
                manager->Save();
            }
        }
        if (done) done();
    });
}

void SignInDataCarryOver::ConnectGameServices(std::function<void(bool)> done) {
    FirebaseAuthManager* auth = FirebaseAuthManager::Instance;
    if (!auth) {
        if (done) done(false);
        return;
    }
    // Must come before the login, since TakeDeviceCopy returns null once the player is
    // authenticated.
    auto copy = TakeDeviceCopy();
    auth->LoginGooglePlayGames(
        [this, copy, done] {
            ReloadAfterSignIn(copy, [done] {
                if (done) done(true);
            });
        },
        [done] {
            if (done) done(false);
        });
}

}  // namespace lexiloop
