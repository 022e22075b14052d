/*
 * Turns the quest asset's JSON into checked definitions, or into one error text. FromJson reads
 * the items in order through ReadDefinition and stops at the first bad item or repeated id; once
 * all ids are known, it checks that each dependency names one of them. Dependency cycles pass
 * these checks and are handled when QuestManager resolves dependencies.
 */
#include "features/quests/QuestDefinitionCollection.h"

#include <set>

#include "platform/json/JsonReader.h"

namespace lexiloop {

namespace {

using Need = JsonReader::Need;

// Reading goes on after a bad field and the reader is asked once at the end, so `error` gets its
// first problem. `out` may be partly filled when this returns false, and FromJson then drops it.
bool ReadDefinition(const nlohmann::ordered_json& item, const std::string& path, QuestDefinition& out,
                    std::string& error) {
    if (!item.is_object()) {
        error = path + ": must be an object";
        return false;
    }
    JsonReader reader(item, path);
    reader.Int("id", out.id, Need::Required);
    int type = 0;
    // The bounds keep the cast within the enum, from WatchXAds to CompleteXQuests; on a failed
    // read the default type stays.
    if (reader.Int("type", type, Need::Required, static_cast<int>(QuestType::WatchXAds),
                   static_cast<int>(QuestType::CompleteXQuests))) {
        out.type = static_cast<QuestType>(type);
    }
    // Progress is clamped to 0 ... goal, so a quest needs a goal of at least 1.
    reader.Int("goal", out.goal, Need::Required, 1);
    // A null list has always meant no dependencies.
    const auto listed = item.find("dependencies");
    const bool none = listed == item.end() || listed->is_null();
    if (const auto* dependencies = none ? nullptr : reader.Array("dependencies")) {
        for (std::size_t i = 0; i < dependencies->size(); ++i) {
            int id = 0;
            if (reader.IntValue((*dependencies)[i], JsonReader::PathOf(reader.PathOf("dependencies"), i), id))
                out.dependencies.push_back(id);
        }
    }
    reader.Int("coinReward", out.coinReward, Need::Optional, 0);
    reader.String("title", out.title);
    reader.String("description", out.description);
    if (!reader.Ok()) {
        error = reader.FirstProblem();
        return false;
    }
    return true;
}

}  // namespace

std::optional<QuestDefinitionCollection> QuestDefinitionCollection::FromJson(const nlohmann::ordered_json& json,
                                                                             std::string& error) {
    if (!json.is_object() || !json.contains("definitions") || !json.at("definitions").is_array()) {
        error = "no list of definitions";
        return std::nullopt;
    }
    QuestDefinitionCollection collection;
    std::set<int> ids;
    const auto& items = json.at("definitions");
    for (std::size_t i = 0; i < items.size(); ++i) {
        QuestDefinition definition;
        if (!ReadDefinition(items[i], JsonReader::PathOf("definitions", i), definition, error)) return std::nullopt;
        if (!ids.insert(definition.id).second) {
            error = "the quest id " + std::to_string(definition.id) + " is used twice";
            return std::nullopt;
        }
        collection.definitions.push_back(std::move(definition));
    }
    // Needs a second pass because a quest may depend on one listed after it: quest 1 depending on
    // quest 2 is accepted in either order.
    for (const auto& definition : collection.definitions) {
        for (int dependency : definition.dependencies) {
            if (!ids.count(dependency)) {
                error = "quest " + std::to_string(definition.id) + " depends on the unknown quest " +
                        std::to_string(dependency);
                return std::nullopt;
            }
        }
    }
    return collection;
}

}  // namespace lexiloop
