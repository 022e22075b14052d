#include "core/data/FirebaseDataSaver.h"

#include <exception>
#include <string>

#include "core/data/DataModelDocument.h"
#include "platform/storage/ProgressRecord.h"
#include "platform/Log.h"
#include "services/cloud/FirebaseAuthManager.h"
#include "services/cloud/FirebaseDatabaseManager.h"

namespace lexiloop {

bool FirebaseDataSaver::Save(const DataModel& dataModel) {
    try {
        const std::string document = DataModelDocument::Write(dataModel);
        // The inventory also in a small node of its own, written with the document: the level and
        // the inventory then stay readable where a damaged file has lost the document's tail.
        const std::string userId = auth_.GetUserId();
        database_.GetDatabaseInstance().UpdateChildrenAsync(
            {{"userlist/" + userId, document}, {INVENTORY_NODE + userId, DataModelDocument::WriteInventory(dataModel)}});
        if (record_ && !holdRecord_) record_->Write(userId, dataModel.StoredValue(InventoryType::Level));
        // One line a save: the document itself would fill the log within an evening's play.
        Log::Info("[FirebaseDataSaver] Saved the game (" + std::to_string(document.size()) + " bytes)");
        lastError_.clear();
        return true;
    } catch (const std::exception& e) {
        lastError_ = e.what();
        Log::Error(std::string("[FirebaseDataSaver] The saved game could not be written: ") + e.what());
        return false;
    }
}

}  // namespace lexiloop
