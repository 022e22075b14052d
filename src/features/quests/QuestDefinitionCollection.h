#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "features/quests/QuestDefinition.h"

namespace lexiloop {

// The quest definitions asset. Its order is the order in which quests are created and
// activated, so reading keeps it.
struct QuestDefinitionCollection {
    std::vector<QuestDefinition> definitions;

    // Nothing (with the reason in `error`) for a document that is not a list of well-formed
    // definitions with unique ids, so a broken asset never half-loads.
    static std::optional<QuestDefinitionCollection> FromJson(const nlohmann::ordered_json& json,
                                                             std::string& error);
};

}  // namespace lexiloop
