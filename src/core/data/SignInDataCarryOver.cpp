#include "core/data/SignInDataCarryOver.h"

#include <exception>

#include "core/data/DataManager.h"
#include "core/data/DataModelDocument.h"
#include "core/data/SavedGameMerge.h"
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
        if (DataManager::Instance && deviceCopy) MergeIntoLoaded(*deviceCopy);
        if (done) done();
    });
}

void SignInDataCarryOver::MergeIntoLoaded(const DataModel& other) {
    DataManager* data = DataManager::Instance;
    if (!data || !data->dataModel) return;
    const DataModel& loaded = *data->dataModel;
    auto merged = SavedGameMerge::Merge(loaded, other);
    if (DataModelDocument::Write(*merged) == DataModelDocument::Write(loaded)) return;
    Log::Info("[SignInDataCarryOver] Merged the other saved game in: level " +
              std::to_string(merged->GetInventoryValue(InventoryType::Level)) + " over " +
              std::to_string(data->dataModel->GetInventoryValue(InventoryType::Level)));
    data->SetDataAfterSignOut(merged);
    data->Save();
}

void SignInDataCarryOver::CarryOverFrom(const std::string& previousUserId, std::function<void()> done) {
    FirebaseDatabaseManager* database = FirebaseDatabaseManager::Instance;
    if (!database || !DataManager::Instance) {
        if (done) done();
        return;
    }
    auto finish = std::make_shared<std::function<void()>>(std::move(done));
    try {
        database->GetDatabaseInstance().GetValueAsync("userlist/" + previousUserId, [finish](const ReadResult& r) {
            if (r.status == CloudTaskStatus::Completed && r.exists) {
                try {
                    MergeIntoLoaded(*DataModelDocument::Read(r.rawJson));
                } catch (const std::exception& e) {
                    Log::Warning(std::string("[SignInDataCarryOver] The last user's game is unreadable: ") + e.what());
                }
            }
            if (*finish) (*finish)();
        });
    } catch (const std::exception& e) {
        Log::Error(std::string("[SignInDataCarryOver] Cannot read the last user's game: ") + e.what());
        if (*finish) (*finish)();
    }
}

void SignInDataCarryOver::CarryOverToSignedInUser() {
    DataManager* data = DataManager::Instance;
    // Saved under the new user's id with no version of theirs seen: the cloud database merges it
    // with whatever the server holds for them before it lands.
    if (data && data->IsReady()) data->Save();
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
