/*
 * Counts and numbers the levels of one chapter and converts it to and from JSON. The range fields
 * are read as stored, so after a change to the level sets they stay stale until ComputeCache runs,
 * which in turn relies on a correct startLevelNo.
 */
#include "core/flow/ChapterData.h"

#include "core/flow/CatalogueJson.h"

namespace lexiloop {

int ChapterData::GetTotalLevelCount() const {
    int total = 0;
    for (const auto& set : levelSets) total += set.levelCount;
    return total;
}

void ChapterData::ComputeCache() {
    int next = startLevelNo;
    for (auto& set : levelSets) {
        set.startLevelNo = next;
        next += set.levelCount;
        // With a start of 11 and sets of 3 and 2 levels, the ranges become 11 to 13 and 14 to 15.
        // An empty set ends one below its start and so matches no level.
        set.endLevelNo = next - 1;
    }
}

std::optional<ChapterData> ChapterData::FromJson(const nlohmann::ordered_json& json, std::string& error) {
    if (!json.is_object()) {
        error = "must be an object";
        return std::nullopt;
    }
    ChapterData chapter;
    JsonReader reader(json);
    reader.Int("chapterId", chapter.chapterId);
    reader.String("chapterName", chapter.chapterName);
    reader.Int("startLevelNo", chapter.startLevelNo);
    reader.Int("endLevelNo", chapter.endLevelNo);
    const auto* sets = reader.Array("levelSets");
    // Checked once after all the reads, before any level set is parsed.
    if (!reader.Ok()) {
        error = reader.FirstProblem();
        return std::nullopt;
    }
    // Null without a reported problem leaves the chapter with no level sets.
    if (sets) {
        for (std::size_t i = 0; i < sets->size(); ++i) {
            auto set = LevelSetData::FromJson((*sets)[i], error);
            if (!set) {
                // Same joining rule as for chapters: a dot before an inner path, a colon before a
                // bare message.
                error = "levelSets[" + std::to_string(i) + "]" + (error.find(':') == std::string::npos ? ": " : ".") + error;
                return std::nullopt;
            }
            chapter.levelSets.push_back(std::move(*set));
        }
    }
    return chapter;
}

nlohmann::ordered_json ChapterData::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["chapterId"] = chapterId;
    json["chapterName"] = chapterName;
    json["levelSets"] = nlohmann::ordered_json::array();
    for (const auto& set : levelSets) json["levelSets"].push_back(set.ToJson());
    json["startLevelNo"] = startLevelNo;
    json["endLevelNo"] = endLevelNo;
    return json;
}

}  // namespace lexiloop
