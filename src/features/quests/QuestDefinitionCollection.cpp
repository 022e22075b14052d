#include "features/quests/QuestDefinitionCollection.h"

#include <set>

namespace lexiloop {

namespace {

bool ReadDefinition(const nlohmann::ordered_json& item, QuestDefinition& out, std::string& error) {
    if (!item.is_object()) {
        error = "a definition is not an object";
        return false;
    }
    try {
        out.id = item.at("id").get<int>();
        const int type = item.at("type").get<int>();
        if (type < static_cast<int>(QuestType::WatchXAds) || type > static_cast<int>(QuestType::CompleteXQuests)) {
            error = "quest " + std::to_string(out.id) + " has the unknown type " + std::to_string(type);
            return false;
        }
        out.type = static_cast<QuestType>(type);
        out.goal = item.at("goal").get<int>();
        if (item.contains("dependencies") && !item.at("dependencies").is_null())
            out.dependencies = item.at("dependencies").get<std::vector<int>>();
        out.coinReward = item.value("coinReward", 0);
        out.title = item.value("title", std::string());
        out.description = item.value("description", std::string());
    } catch (const nlohmann::json::exception& e) {
        error = std::string("a definition is malformed: ") + e.what();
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
    for (const auto& item : json.at("definitions")) {
        QuestDefinition definition;
        if (!ReadDefinition(item, definition, error)) return std::nullopt;
        if (!ids.insert(definition.id).second) {
            error = "the quest id " + std::to_string(definition.id) + " is used twice";
            return std::nullopt;
        }
        collection.definitions.push_back(std::move(definition));
    }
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
