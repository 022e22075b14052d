/*
 * Reads a level asset into checked data and writes it back. Reading goes in two stages: the first
 * takes the members from the JSON and reports problems while it goes on, the second checks that
 * the words have letters and fit the wheel, and returns at the first failure. The second stage
 * runs only when the first found no problem, so it can rely on complete words.
 */
#include "core/level/LevelData.h"

#include <algorithm>
#include <cstdint>
#include <map>

#include "core/level/WordText.h"
#include "platform/json/JsonReader.h"

namespace lexiloop {

namespace {

using Json = nlohmann::ordered_json;

using Need = JsonReader::Need;

// The last cell of a word must still have a grid position an int can hold.
bool CellsFitGrid(const WordData& word) {
    // Horizontal words grow towards larger x and vertical ones towards smaller y. A five-letter
    // word has last = 4, so its x may be at most INT_HIGH - 4. Moving the limit instead of the
    // start position avoids an overflow.
    const auto last = static_cast<std::int64_t>(WordText::Length(word.word)) - 1;
    // An empty word has no last cell and passes here; FromJson rejects it later with its own
    // message.
    if (last < 0) return true;
    return word.direction == WordDirection::Horizontal ? word.startPosition.x <= JsonReader::INT_HIGH - last
                                                       : word.startPosition.y >= JsonReader::INT_LOW + last;
}

std::map<char16_t, int> LetterCounts(const std::string& word) {
    std::map<char16_t, int> counts;
    // Case is folded first, so "Anna" counts as two letters with two uses each.
    for (const char16_t unit : WordText::FoldCase(WordText::ToUtf16(word))) ++counts[unit];
    return counts;
}

// Counts matter, not just presence: a wheel from "later" can spell "tear", but not "tall", which
// needs two l's where the wheel has one.
bool SpellableFrom(const std::map<char16_t, int>& wheel, const std::string& word) {
    for (const auto& [unit, count] : LetterCounts(word)) {
        const auto it = wheel.find(unit);
        if (it == wheel.end() || it->second < count) return false;
    }
    return true;
}

}  // namespace

std::optional<LevelData> LevelData::FromJson(const Json& json, std::string& error) {
    if (!json.is_object()) {
        error = "the level is not a JSON object";
        return std::nullopt;
    }
    LevelData data;
    JsonReader reader(json);
    reader.Int("levelId", data.levelId, Need::Required);
    reader.Int("levelNo", data.levelNo, Need::Required);
    const Json* words = reader.Array("words", Need::Required);
    const Json* others = reader.Array("otherWords", Need::Required);
    for (std::size_t i = 0; words && i < words->size(); ++i) {
        const Json& item = (*words)[i];
        const std::string path = JsonReader::PathOf("words", i);
        if (!item.is_object()) {
            reader.Report(path, "must be an object");
            continue;
        }
        JsonReader fields = reader.Nested(item, path);
        WordData word;
        fields.String("word", word.word, Need::Required);
        if (const Json* start = fields.Object("startPosition", Need::Required)) {
            JsonReader position = fields.Nested(*start, fields.PathOf("startPosition"));
            position.Int("x", word.startPosition.x, Need::Required);
            position.Int("y", word.startPosition.y, Need::Required);
        }
        int direction = 0;
        // The cast happens only for a number within the two enum values, so `direction` never
        // holds anything else.
        if (fields.Int("direction", direction, Need::Required, static_cast<int>(WordDirection::Horizontal),
                       static_cast<int>(WordDirection::Vertical))) {
            word.direction = static_cast<WordDirection>(direction);
        }
        if (!CellsFitGrid(word)) fields.Report(fields.PathOf("startPosition"), "the word runs off the grid");
        // A word with bad fields is added all the same; the check of the reader after both loops
        // discards the whole level.
        data.words.push_back(std::move(word));
    }
    for (std::size_t i = 0; others && i < others->size(); ++i) {
        std::string word;
        reader.StringValue((*others)[i], JsonReader::PathOf("otherWords", i), word);
        data.otherWords.push_back(std::move(word));
    }
    if (!reader.Ok()) {
        error = reader.FirstProblem();
        return std::nullopt;
    }

    // The wheel offers exactly the letters of the longest word; every word must come from them.
    std::string longest;
    std::size_t longestLength = 0;
    // These pointers refer to strings inside `data`, so its word lists must not grow or shrink
    // while `all` is in use.
    std::vector<const std::string*> all;
    for (const auto& word : data.words) all.push_back(&word.word);
    for (const auto& word : data.otherWords) all.push_back(&word);
    if (data.words.empty()) {
        error = "the level has no board words";
        return std::nullopt;
    }
    for (const std::string* word : all) {
        if (word->empty()) {
            error = "a word has no letters";
            return std::nullopt;
        }
        const std::size_t length = WordText::Length(*word);
        // Only a strictly longer word wins, and board words come first. LevelModel::GetLongestWord
        // picks the wheel's letters by the same rule, and the two must stay alike or the check
        // would be made against another wheel.
        if (length > longestLength) {
            longest = *word;
            longestLength = length;
        }
    }
    const auto wheel = LetterCounts(longest);
    for (const std::string* word : all) {
        // Words as long as the chosen one are checked too: with "least" first, a later "stone"
        // fails for its o and n.
        if (!SpellableFrom(wheel, *word)) {
            error = "the word '" + *word + "' cannot be spelled from the letters of '" + longest + "'";
            return std::nullopt;
        }
    }
    return data;
}

Json LevelData::ToJson() const {
    Json json = Json::object();
    json["levelId"] = levelId;
    json["levelNo"] = levelNo;
    Json wordList = Json::array();
    for (const auto& word : words) {
        Json item = Json::object();
        item["word"] = word.word;
        // The nested braces make a JSON object, not an array, because each inner pair begins with
        // a string.
        item["startPosition"] = Json{{"x", word.startPosition.x}, {"y", word.startPosition.y}};
        item["direction"] = static_cast<int>(word.direction);
        wordList.push_back(std::move(item));
    }
    json["words"] = std::move(wordList);
    json["otherWords"] = otherWords;
    return json;
}

}  // namespace lexiloop
