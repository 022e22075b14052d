#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/flow/LevelSetData.h"

namespace lexiloop {

// A chapter of the catalogue: its level sets in play order and the level range they cover.
struct ChapterData {
    int chapterId = 0;
    std::string chapterName;
    std::vector<LevelSetData> levelSets;
    int startLevelNo = 0;
    int endLevelNo = 0;

    int GetTotalLevelCount() const;
    // Numbers the level sets consecutively from `startLevelNo`.
    void ComputeCache();

    static std::optional<ChapterData> FromJson(const nlohmann::ordered_json& json, std::string& error);
    nlohmann::ordered_json ToJson() const;
};

}  // namespace lexiloop
