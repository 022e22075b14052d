/*
 * Converts a level set between its JSON record and the struct. Reading starts from a default set
 * and overwrites the members found in the record; rewards and colours go through a CatalogueJson
 * built on the same reader, whose state is checked once at the end. Writing uses the same member
 * names, so a new member has to be added to both directions.
 */
#include "core/flow/LevelSetData.h"

#include "core/flow/CatalogueJson.h"

namespace lexiloop {

std::optional<LevelSetData> LevelSetData::FromJson(const nlohmann::ordered_json& json, std::string& error) {
    if (!json.is_object()) {
        error = "must be an object";
        return std::nullopt;
    }
    LevelSetData set;
    JsonReader reader(json);
    CatalogueJson catalogue(reader);
    // The last argument is the lowest accepted value, so a count of -1 is a problem while 0 is
    // fine.
    reader.Int("levelCount", set.levelCount, JsonReader::Need::Optional, 0);
    reader.String("name", set.name);
    catalogue.Inventory("rewards", set.rewards);
    reader.Int("backgroundId", set.backgroundId);
    catalogue.Colour("swipeAreaBgColor", set.swipeAreaBgColor);
    catalogue.Colour("tileHiddenBgColor", set.tileHiddenBgColor);
    catalogue.Colour("swipeAreaTextColor", set.swipeAreaTextColor);
    catalogue.Colour("tileRevealedTextColor", set.tileRevealedTextColor);
    catalogue.Colour("tileHintTextColor", set.tileHintTextColor);
    catalogue.Colour("gradientLeftColor", set.gradientLeftColor);
    catalogue.Colour("gradientRightColor", set.gradientRightColor);
    catalogue.Colour("bgTransitionInsideColor", set.bgTransitionInsideColor);
    catalogue.Colour("bgTransitionOutsideColor", set.bgTransitionOutsideColor);
    reader.Bool("isDarkTheme", set.isDarkTheme);
    reader.Int("startLevelNo", set.startLevelNo);
    reader.Int("endLevelNo", set.endLevelNo);
    // Members are read to the end before this check. One problem drops the whole set, including
    // the members that were read well, and only the first problem is passed on.
    if (!reader.Ok()) {
        error = reader.FirstProblem();
        return std::nullopt;
    }
    return set;
}

// An ordered_json keeps insertion order, so the order of these assignments is the order in the
// output. Members that still hold their default are written too.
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
