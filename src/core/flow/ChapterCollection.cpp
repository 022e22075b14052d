/*
 * Numbers the levels across the whole catalogue and converts it to and from JSON. Reading is all
 * or nothing: the first broken chapter ends it with an error text, and the stored level numbers
 * are taken as they are, not recomputed.
 */
#include "core/flow/ChapterCollection.h"

namespace lexiloop {

void ChapterCollection::ComputeCache() {
    int next = 1;
    for (auto& chapter : chapters) {
        const int total = chapter.GetTotalLevelCount();
        chapter.startLevelNo = next;
        // Ends are inclusive: chapters of 10 and 5 levels get 1 to 10 and 11 to 15.
        chapter.endLevelNo = next + total - 1;
        // Must follow the assignment of startLevelNo, from which the chapter numbers its own sets.
        chapter.ComputeCache();
        next += total;
    }
}

std::optional<ChapterCollection> ChapterCollection::FromJson(const nlohmann::ordered_json& json, std::string& error) {
    if (!json.is_object()) {
        error = "the chapter collection is not an object";
        return std::nullopt;
    }
    const auto chapters = json.find("chapters");
    if (chapters == json.end() || !chapters->is_array()) {
        error = "'chapters' is missing or not an array";
        return std::nullopt;
    }
    ChapterCollection collection;
    for (std::size_t i = 0; i < chapters->size(); ++i) {
        auto chapter = ChapterData::FromJson((*chapters)[i], error);
        if (!chapter) {
            // A colon means the inner text already begins with a path, so the parts join as
            // "chapters[2].levelSets[0]: ..." instead of "chapters[2]: ...".
            error = "chapters[" + std::to_string(i) + "]" + (error.find(':') == std::string::npos ? ": " : ".") + error;
            return std::nullopt;
        }
        collection.chapters.push_back(std::move(*chapter));
    }
    return collection;
}

nlohmann::ordered_json ChapterCollection::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["chapters"] = nlohmann::ordered_json::array();
    for (const auto& chapter : chapters) json["chapters"].push_back(chapter.ToJson());
    return json;
}

}  // namespace lexiloop
