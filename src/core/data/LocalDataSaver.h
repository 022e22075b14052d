#pragma once

#include "core/data/IDataSaver.h"
#include "platform/storage/IPreferences.h"

namespace lexiloop {

// Stores the whole document under the preferences key "UserData".
class LocalDataSaver : public IDataSaver {
public:
    explicit LocalDataSaver(IPreferences& preferences) : preferences_(preferences) {}
    bool Save(const DataModel& dataModel) override;

private:
    IPreferences& preferences_;
};

}  // namespace lexiloop
