#include "core/level/LevelData.h"

#include <algorithm>
#include <map>

#include "core/level/WordText.h"

namespace lexiloop {

namespace {

using Json = nlohmann::ordered_json;

bool ReadInt(const Json& object, const char* name, int& out, std::string& error, const std::string& where) {
    const auto it = object.find(name);
    if (it == object.end() || !it->is_number_integer()) {
        error = where + "'" + name + "' is missing or not an integer";
        return false;
    }
    const auto value = it->get<std::int64_t>();
    if (value < INT32_MIN || value > INT32_MAX) {
        error = where + "'" + name + "' is out of range";
        return false;
    }
    out = static_cast<int>(value);
    return true;
}

bool ReadString(const Json& value, std::string& out, std::string& error, const std::string& where) {
    if (!value.is_string()) {
        error = where + "is not a string";
        return false;
    }
    out = value.get<std::string>();
    return true;
}

std::map<char16_t, int> LetterCounts(const std::string& word) {
    std::map<char16_t, int> counts;
    for (const char16_t unit : WordText::FoldCase(WordText::ToUtf16(word))) ++counts[unit];
    return counts;
}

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
    if (!ReadInt(json, "levelId", data.levelId, error, "") || !ReadInt(json, "levelNo", data.levelNo, error, "")) {
        return std::nullopt;
    }
    const auto words = json.find("words");
    if (words == json.end() || !words->is_array()) {
        error = "'words' is missing or not an array";
        return std::nullopt;
    }
    for (std::size_t i = 0; i < words->size(); ++i) {
        const Json& item = (*words)[i];
        const std::string where = "words[" + std::to_string(i) + "]: ";
        if (!item.is_object()) {
            error = where + "is not an object";
            return std::nullopt;
        }
        WordData word;
        const auto text = item.find("word");
        if (text == item.end() || !ReadString(*text, word.word, error, where + "'word' ")) {
            if (text == item.end()) error = where + "'word' is missing";
            return std::nullopt;
        }
        const auto start = item.find("startPosition");
        if (start == item.end() || !start->is_object()) {
            error = where + "'startPosition' is missing or not an object";
            return std::nullopt;
        }
        if (!ReadInt(*start, "x", word.startPosition.x, error, where + "startPosition ") ||
            !ReadInt(*start, "y", word.startPosition.y, error, where + "startPosition ")) {
            return std::nullopt;
        }
        int direction = 0;
        if (!ReadInt(item, "direction", direction, error, where)) return std::nullopt;
        if (direction != static_cast<int>(WordDirection::Horizontal) &&
            direction != static_cast<int>(WordDirection::Vertical)) {
            error = where + "'direction' must be 0 or 1";
            return std::nullopt;
        }
        word.direction = static_cast<WordDirection>(direction);
        data.words.push_back(std::move(word));
    }
    const auto others = json.find("otherWords");
    if (others == json.end() || !others->is_array()) {
        error = "'otherWords' is missing or not an array";
        return std::nullopt;
    }
    for (std::size_t i = 0; i < others->size(); ++i) {
        std::string word;
        if (!ReadString((*others)[i], word, error, "otherWords[" + std::to_string(i) + "] ")) return std::nullopt;
        data.otherWords.push_back(std::move(word));
    }

    // The wheel offers exactly the letters of the longest word; every word must come from them.
    std::string longest;
    std::size_t longestLength = 0;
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
        if (length > longestLength) {
            longest = *word;
            longestLength = length;
        }
    }
    const auto wheel = LetterCounts(longest);
    for (const std::string* word : all) {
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
        item["startPosition"] = Json{{"x", word.startPosition.x}, {"y", word.startPosition.y}};
        item["direction"] = static_cast<int>(word.direction);
        wordList.push_back(std::move(item));
    }
    json["words"] = std::move(wordList);
    json["otherWords"] = otherWords;
    return json;
}

}  // namespace lexiloop
