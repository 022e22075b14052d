#pragma once

#include <string>

#include "core/data/DataModel.h"

namespace lexiloop {

// Where the saved game goes. True when the document was stored; false when the write failed.
class IDataSaver {
public:
    virtual ~IDataSaver() = default;
    virtual bool Save(const DataModel& dataModel) = 0;
    // Why the last failed save failed, in words a player can be shown; empty when unknown.
    virtual std::string LastError() const { return {}; }
    // While held, saves leave the record of the level reached as it is (the stored game is behind
    // it and the player has not chosen yet).
    virtual void HoldProgressRecord(bool hold) { (void)hold; }
};

}  // namespace lexiloop
