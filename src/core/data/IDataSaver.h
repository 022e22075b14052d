#pragma once

#include "core/data/DataModel.h"

namespace lexiloop {

// Where the saved game goes. True when the document was stored; false when the write failed.
class IDataSaver {
public:
    virtual ~IDataSaver() = default;
    virtual bool Save(const DataModel& dataModel) = 0;
};

}  // namespace lexiloop
