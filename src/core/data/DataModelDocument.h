#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/DataModel.h"

namespace lexiloop {

// The saved game's JSON form: compact, members in field order, enumerations as numbers.
// Reading is forgiving member by member (unknown ignored, missing or mistyped become the
// new-record value, numbers are held to the range the game can use) so a hand-edited or older
// document is never thrown away whole.
class DataModelDocument {
public:
    // Text that is not JSON, or whose top level is not an object.
    class UnreadableError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    static std::string Write(const DataModel& model);
    // The version and the inventory alone, as a document of their own: small enough to stay
    // readable where the whole one is cut off (Read takes it, the rest reading as new).
    static std::string WriteInventory(const DataModel& model);
    // Each member read as missing because of its type is logged as a warning and, when
    // `problems` is given, appended to it by its path ("progressPlayData.letters[3].state").
    // `mistyped` (when given) gets the paths of those whose value was of the wrong kind and so
    // was lost, as against one brought into its range or dropped as meaningless.
    static std::shared_ptr<DataModel> Read(std::string_view text, std::vector<std::string>* problems = nullptr,
                                           std::vector<std::string>* mistyped = nullptr);
};

}  // namespace lexiloop
