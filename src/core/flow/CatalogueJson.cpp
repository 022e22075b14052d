/*
 * Reads colours and reward lists into a scratch value and copies it to the target only when every
 * part was valid, so a refused member never leaves a half-filled record. Problems are reported
 * through the borrowed reader, and the two writers use the same field names as the two readers.
 */
#include "core/flow/CatalogueJson.h"

namespace lexiloop {

void CatalogueJson::Colour(const char* name, Color& out) {
    const auto* value = reader_.Object(name);
    if (value == nullptr) return;
    JsonReader channels = reader_.Nested(*value, reader_.PathOf(name));
    // Starting from the current colour lets a missing channel keep its value.
    Color colour = out;
    // Every channel is read, so each bad one is reported, not only the first.
    bool ok = channels.Float("r", colour.r, 0.0f, 1.0f);
    // The read stands left of && so it runs even when ok is already false; swapped, a bad r would
    // hide a bad g.
    ok = channels.Float("g", colour.g, 0.0f, 1.0f) && ok;
    ok = channels.Float("b", colour.b, 0.0f, 1.0f) && ok;
    ok = channels.Float("a", colour.a, 0.0f, 1.0f) && ok;
    if (ok) out = colour;
}

void CatalogueJson::Inventory(const char* name, InventoryDataList& out) {
    const auto* value = reader_.Array(name);
    if (value == nullptr) return;
    const std::string path = reader_.PathOf(name);
    InventoryDataList list;
    bool ok = true;
    for (std::size_t i = 0; i < value->size(); ++i) {
        const std::string itemPath = JsonReader::PathOf(path, i);
        const auto& item = (*value)[i];
        if (!item.is_object()) {
            reader_.Report(itemPath, "must be an object");
            ok = false;
            continue;
        }
        JsonReader fields = reader_.Nested(item, itemPath);
        int type = 0;
        int amount = 0;
        // Both fields are required, and || stops at the first failure, so an amount is not checked
        // once the type was bad.
        if (!fields.Int("type", type, JsonReader::Need::Required) ||
            !fields.Int("amount", amount, JsonReader::Need::Required, 0)) {
            ok = false;
            continue;
        }
        if (!IsKnownInventoryType(type)) {
            reader_.Report(fields.PathOf("type"), std::to_string(type) + " is no inventory kind");
            ok = false;
            continue;
        }
        list.emplace_back(static_cast<InventoryType>(type), amount);
    }
    // One bad item refuses the whole list; the loop goes on only to report the others. An empty
    // array is valid and empties the target.
    if (ok) out = std::move(list);
}

nlohmann::ordered_json CatalogueJson::ColourToJson(const Color& colour) {
    return nlohmann::ordered_json{{"r", colour.r}, {"g", colour.g}, {"b", colour.b}, {"a", colour.a}};
}

nlohmann::ordered_json CatalogueJson::InventoryToJson(const InventoryDataList& list) {
    nlohmann::ordered_json json = nlohmann::ordered_json::array();
    for (const auto& item : list) {
        json.push_back(nlohmann::ordered_json{{"type", static_cast<int>(item.type)}, {"amount", item.amount}});
    }
    return json;
}

}  // namespace lexiloop
