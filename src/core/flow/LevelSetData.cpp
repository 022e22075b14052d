#include "core/flow/LevelSetData.h"

#include "core/flow/CatalogueJson.h"

namespace lexiloop {

std::optional<LevelSetData> LevelSetData::FromJson(const nlohmann::ordered_json& json, std::string& error) {
    if (!json.is_object()) {
        error = "a level set is not an object";
        return std::nullopt;
    }
    LevelSetData set;
    CatalogueJson reader(json, error);
    reader.Int("levelCount", set.levelCount);
    reader.String("name", set.name);
    reader.Inventory("rewards", set.rewards);
    reader.Int("backgroundId", set.backgroundId);
    reader.Colour("swipeAreaBgColor", set.swipeAreaBgColor);
    reader.Colour("tileHiddenBgColor", set.tileHiddenBgColor);
    reader.Colour("swipeAreaTextColor", set.swipeAreaTextColor);
    reader.Colour("tileRevealedTextColor", set.tileRevealedTextColor);
    reader.Colour("tileHintTextColor", set.tileHintTextColor);
    reader.Colour("gradientLeftColor", set.gradientLeftColor);
    reader.Colour("gradientRightColor", set.gradientRightColor);
    reader.Colour("bgTransitionInsideColor", set.bgTransitionInsideColor);
    reader.Colour("bgTransitionOutsideColor", set.bgTransitionOutsideColor);
    reader.Bool("isDarkTheme", set.isDarkTheme);
    reader.Int("startLevelNo", set.startLevelNo);
    reader.Int("endLevelNo", set.endLevelNo);
    if (!reader.ok) return std::nullopt;
    return set;
}

nlohmann::ordered_json LevelSetData::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["levelCount"] = levelCount;
    json["name"] = name;
    json["rewards"] = CatalogueJson::InventoryToJson(rewards);
    json["backgroundId"] = backgroundId;
    json["swipeAreaBgColor"] = CatalogueJson::ColourToJson(swipeAreaBgColor);
    json["tileHiddenBgColor"] = CatalogueJson::ColourToJson(tileHiddenBgColor);
    json["swipeAreaTextColor"] = CatalogueJson::ColourToJson(swipeAreaTextColor);
    json["tileRevealedTextColor"] = CatalogueJson::ColourToJson(tileRevealedTextColor);
    json["tileHintTextColor"] = CatalogueJson::ColourToJson(tileHintTextColor);
    json["gradientLeftColor"] = CatalogueJson::ColourToJson(gradientLeftColor);
    json["gradientRightColor"] = CatalogueJson::ColourToJson(gradientRightColor);
    json["bgTransitionInsideColor"] = CatalogueJson::ColourToJson(bgTransitionInsideColor);
    json["bgTransitionOutsideColor"] = CatalogueJson::ColourToJson(bgTransitionOutsideColor);
    json["isDarkTheme"] = isDarkTheme;
    json["startLevelNo"] = startLevelNo;
    json["endLevelNo"] = endLevelNo;
    return json;
}

}  // namespace lexiloop
