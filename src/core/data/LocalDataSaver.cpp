/*
 * Serialises the model and stores it under the key that LocalDataLoader reads, so both must keep
 * sharing KEY. A refused write and an exception both end in a logged error and false.
 */
#include "core/data/LocalDataSaver.h"

#include <exception>

#include "core/data/DataModelDocument.h"
#include "core/data/LocalDataLoader.h"
#include "platform/Log.h"

namespace lexiloop {

bool LocalDataSaver::Save(const DataModel& dataModel) {
    try {
        const std::string document = DataModelDocument::Write(dataModel);
        Log::Info(document);
        if (!preferences_.SetString(LocalDataLoader::KEY, document)) {
            Log::Error("[LocalDataSaver] The saved game could not be stored");
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        Log::Error(std::string("[LocalDataSaver] The saved game could not be written: ") + e.what());
        return false;
    }
}

}  // namespace lexiloop
