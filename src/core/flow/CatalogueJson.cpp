#include "core/flow/CatalogueJson.h"

#include <cstdint>
#include <limits>

namespace lexiloop {

namespace {

bool FitsInt(const nlohmann::ordered_json& value) {
    if (!value.is_number_integer()) return false;
    if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max();
    const auto v = value.get<std::int64_t>();
    return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
}

}  // namespace

const nlohmann::ordered_json* CatalogueJson::Find(const char* name) {
    if (!ok) return nullptr;
    const auto it = object_.find(name);
    return it == object_.end() ? nullptr : &*it;
}

void CatalogueJson::Fail(const char* name, const char* expected) {
    ok = false;
    error_ = std::string("'") + name + "' is not " + expected;
}

void CatalogueJson::Int(const char* name, int& out) {
    if (const auto* value = Find(name)) {
        if (!FitsInt(*value)) return Fail(name, "a 32-bit integer");
        out = value->get<int>();
    }
}

void CatalogueJson::String(const char* name, std::string& out) {
    if (const auto* value = Find(name)) {
        if (!value->is_string()) return Fail(name, "a string");
        out = value->get<std::string>();
    }
}

void CatalogueJson::Bool(const char* name, bool& out) {
    if (const auto* value = Find(name)) {
        if (!value->is_boolean()) return Fail(name, "a boolean");
        out = value->get<bool>();
    }
}

void CatalogueJson::Colour(const char* name, Color& out) {
    const auto* value = Find(name);
    if (value == nullptr) return;
    if (!value->is_object()) return Fail(name, "a colour object");
    Color colour = out;
    float* channels[] = {&colour.r, &colour.g, &colour.b, &colour.a};
    const char* names[] = {"r", "g", "b", "a"};
    for (int i = 0; i < 4; ++i) {
        const auto it = value->find(names[i]);
        if (it == value->end()) continue;
        if (!it->is_number()) return Fail(name, "a colour with numeric channels");
        *channels[i] = it->get<float>();
    }
    out = colour;
}

void CatalogueJson::Inventory(const char* name, InventoryDataList& out) {
    const auto* value = Find(name);
    if (value == nullptr) return;
    if (!value->is_array()) return Fail(name, "an array");
    InventoryDataList list;
    for (const auto& item : *value) {
        if (!item.is_object() || !item.contains("type") || !item.contains("amount") || !FitsInt(item["type"]) ||
            !FitsInt(item["amount"])) {
            return Fail(name, "a list of {type, amount} integers");
        }
        list.emplace_back(static_cast<InventoryType>(item["type"].get<int>()), item["amount"].get<std::int32_t>());
    }
    out = std::move(list);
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
