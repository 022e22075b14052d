/*
 * Picks the word that supplies the wheel's letters in one pass, measuring with WordText::Length
 * instead of the string's byte size; a level without words gives an empty string.
 */
#include "core/level/LevelModel.h"

#include "core/level/WordText.h"

namespace lexiloop {

std::string LevelModel::GetLongestWord() const {
    std::string longest;
    std::size_t longestLength = 0;
    const auto consider = [&](const std::string& word) {
        const std::size_t length = WordText::Length(word);
        if (length > longestLength) {
            longest = word;
            longestLength = length;
        }
    };
    for (const auto& word : words) consider(word->word);
    for (const auto& other : otherWords) consider(other->word);
    return longest;
}

}  // namespace lexiloop
