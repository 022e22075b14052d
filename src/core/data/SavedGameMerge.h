#pragma once

#include <memory>
#include <string>

#include "core/data/DataModel.h"

namespace lexiloop {

// Two copies of one player's saved game (this computer's and another's, or the device's and an
// account's) become one: the copy further along wins, so no computer's level is ever lowered,
// and it is given every paid purchase of the other copy it does not hold.
class SavedGameMerge {
public:
    // `first` wins when both are at the same level.
    static std::shared_ptr<DataModel> Merge(const DataModel& first, const DataModel& second);
    // The same on two saved documents; an unreadable one loses to the other.
    static std::string MergeDocuments(const std::string& first, const std::string& second);
};

}  // namespace lexiloop
