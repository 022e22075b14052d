#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "core/data/InventoryCommit.h"
#include "platform/json/JsonReader.h"
#include "platform/render/Color.h"

namespace lexiloop {

// The catalogue's composite members (colours, reward lists) on top of the common field reader:
// a missing member leaves the target as it is (its new-record value); a member that breaks the
// reader's rules is reported by its path and the caller refuses the record.
class CatalogueJson {
public:
    explicit CatalogueJson(JsonReader& reader) : reader_(reader) {}

    // Channels are fractions 0 to 1; a missing channel keeps its value.
    void Colour(const char* name, Color& out);
    // {type, amount} items; the type must be a known inventory kind and the amount not negative.
    void Inventory(const char* name, InventoryDataList& out);

    static nlohmann::ordered_json ColourToJson(const Color& colour);
    static nlohmann::ordered_json InventoryToJson(const InventoryDataList& list);

private:
    JsonReader& reader_;
};

}  // namespace lexiloop
