#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/data/InventoryCommit.h"
#include "core/data/InventoryData.h"
#include "platform/render/Color.h"

namespace lexiloop {

// A run of consecutive levels with a shared look and the rewards paid when its last level is
// completed. A new record is the default set that daily puzzles and unknown levels get.
struct LevelSetData {
    int levelCount = 0;
    std::string name;
    InventoryDataList rewards;
    int backgroundId = 1;
    Color swipeAreaBgColor{1.0f, 1.0f, 1.0f, 180.0f / 255.0f};
    Color tileHiddenBgColor{1.0f, 1.0f, 1.0f, 180.0f / 255.0f};
    Color swipeAreaTextColor = Color::Black();
    Color tileRevealedTextColor = Color::White();
    Color tileHintTextColor = Color::Black();
    Color gradientLeftColor{1.0f, 214.0f / 255.0f, 0.0f, 1.0f};
    Color gradientRightColor{1.0f, 40.0f / 255.0f, 0.0f, 1.0f};
    Color bgTransitionInsideColor{1.0f, 214.0f / 255.0f, 0.0f, 1.0f};
    Color bgTransitionOutsideColor{1.0f, 40.0f / 255.0f, 0.0f, 1.0f};
    bool isDarkTheme = false;
    int startLevelNo = 0;
    int endLevelNo = 0;

    // Members missing from the asset keep their new-record values; a member of the wrong type
    // makes the record unreadable, with the reason in `error`. Colours are {r, g, b, a} in 0..1.
    static std::optional<LevelSetData> FromJson(const nlohmann::ordered_json& json, std::string& error);
    nlohmann::ordered_json ToJson() const;
};

}  // namespace lexiloop
