#include "core/data/LocalDataSaver.h"

#include <exception>
#include <string>

#include "core/data/DataModelDocument.h"
#include "core/data/LocalDataLoader.h"
#include "platform/Log.h"

namespace lexiloop {

bool LocalDataSaver::Save(const DataModel& dataModel) {
    try {
        const std::string document = DataModelDocument::Write(dataModel);
        if (!preferences_.SetString(LocalDataLoader::KEY, document)) {
            Log::Error("[LocalDataSaver] The saved game could not be stored");
            return false;
        }
        // One line a save: the document itself would fill the log within an evening's play.
        Log::Info("[LocalDataSaver] Saved the game (" + std::to_string(document.size()) + " bytes)");
        return true;
    } catch (const std::exception& e) {
        Log::Error(std::string("[LocalDataSaver] The saved game could not be written: ") + e.what());
        return false;
    }
}

}  // namespace lexiloop
