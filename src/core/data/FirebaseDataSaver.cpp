/*
 * Serialises the model and hands the text to the database under the current user's node. An
 * exception from any step becomes a false result, with its message held for LastError until a
 * later save succeeds and clears it.
 */
#include "core/data/FirebaseDataSaver.h"

#include <exception>

#include "core/data/DataModelDocument.h"
#include "platform/Log.h"
#include "services/cloud/FirebaseAuthManager.h"
#include "services/cloud/FirebaseDatabaseManager.h"

namespace lexiloop {

bool FirebaseDataSaver::Save(const DataModel& dataModel) {
    try {
        const std::string document = DataModelDocument::Write(dataModel);
        database_.GetDatabaseInstance().SetRawJsonValueAsync("userlist/" + auth_.GetUserId(), document);
        Log::Info(document);
        lastError_.clear();
        return true;
    } catch (const std::exception& e) {
        lastError_ = e.what();
        Log::Error(std::string("[FirebaseDataSaver] The saved game could not be written: ") + e.what());
        return false;
    }
}

}  // namespace lexiloop
