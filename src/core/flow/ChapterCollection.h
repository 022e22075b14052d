#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/flow/ChapterData.h"

namespace lexiloop {

// The catalogue asset: chapters in play order. The stored asset already carries the level
// numbers; ComputeCache is for the tool that writes it.
struct ChapterCollection {
    std::vector<ChapterData> chapters;

    // Numbers chapters and level sets 1, 2, 3, ... without gaps.
    void ComputeCache();

    static std::optional<ChapterCollection> FromJson(const nlohmann::ordered_json& json, std::string& error);
    nlohmann::ordered_json ToJson() const;
};

}  // namespace lexiloop
