#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/level/WordData.h"

namespace lexiloop {

// A level asset as authored: board words in authoring order (which fixes the cell order) and
// extra words. Stored as JSON with the members levelId, levelNo, words, otherWords in that order.
struct LevelData {
    int levelId = 0;
    int levelNo = 0;
    std::vector<WordData> words;
    std::vector<std::string> otherWords;

    // Reads and checks an asset. A malformed document, a word without letters, or a word that
    // cannot be spelled from the letters of the longest word gives nothing, with the reason in
    // `error`, so a broken asset is never played.
    static std::optional<LevelData> FromJson(const nlohmann::ordered_json& json, std::string& error);
    nlohmann::ordered_json ToJson() const;
};

}  // namespace lexiloop
