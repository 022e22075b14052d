#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "core/data/InventoryCommit.h"
#include "platform/render/Color.h"

namespace lexiloop {

// Reads optional members of one catalogue object: a missing member leaves the target as it
// is (its new-record value); the first member of the wrong type stops reading with a reason.
class CatalogueJson {
public:
    CatalogueJson(const nlohmann::ordered_json& object, std::string& error) : object_(object), error_(error) {}

    void Int(const char* name, int& out);
    void String(const char* name, std::string& out);
    void Bool(const char* name, bool& out);
    void Colour(const char* name, Color& out);
    void Inventory(const char* name, InventoryDataList& out);

    static nlohmann::ordered_json ColourToJson(const Color& colour);
    static nlohmann::ordered_json InventoryToJson(const InventoryDataList& list);

    bool ok = true;

private:
    const nlohmann::ordered_json* Find(const char* name);
    void Fail(const char* name, const char* expected);

    const nlohmann::ordered_json& object_;
    std::string& error_;
};

}  // namespace lexiloop
