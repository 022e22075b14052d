#include "core/level/LevelValidation.h"

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "core/level/WordText.h"

namespace lexiloop {

namespace {

// What the word evaluation compares: case folded, with final sigma as sigma.
char16_t Key(char16_t unit) {
    const char16_t folded = WordText::FoldCase(unit);
    return folded == 0x03C2 ? char16_t{0x03C3} : folded;
}

// Enough of a word to recognise it in a message, cut on a character boundary.
std::string Quote(const std::string& word) {
    constexpr std::size_t kShown = 24;
    if (word.size() <= kShown) return "'" + word + "'";
    std::size_t cut = kShown;
    while (cut > 0 && (static_cast<unsigned char>(word[cut]) & 0xC0) == 0x80) --cut;
    return "'" + word.substr(0, cut) + "...' (" + std::to_string(word.size()) + " bytes)";
}

// A tile and a wheel letter each show one UTF-16 unit; the wheel spells in upper case and the
// evaluation folds that back, so a letter must survive the round trip.
const char* LetterProblem(char16_t unit) {
    if (unit == 0xFFFD) return "holds bytes that are not UTF-8 text";
    if (unit >= 0xD800 && unit <= 0xDFFF) return "holds a character that does not fit on one tile";
    if (unit <= 0x20 || unit == 0x7F || (unit >= 0x80 && unit <= 0xA0)) return "holds a space or a control character";
    if (Key(WordText::ToUpper(unit)) != Key(unit)) return "holds a letter the wheel cannot spell back";
    return nullptr;
}

struct CheckedWord {
    std::string label;  // "board word 2 'eat'"
    std::u16string keys;
};

}  // namespace

std::string LevelValidation::Problem(const LevelData& level) {
    if (level.words.empty()) return "the level has no board words";

    std::vector<CheckedWord> words;
    words.reserve(level.words.size() + level.otherWords.size());
    const auto check = [&words](const std::string& text, const std::string& label) -> std::string {
        const std::u16string units = WordText::ToUtf16(text);
        const std::string named = label + " " + Quote(text);
        if (units.size() < static_cast<std::size_t>(MIN_WORD_LETTERS) ||
            units.size() > static_cast<std::size_t>(MAX_WORD_LETTERS)) {
            return named + " has " + std::to_string(units.size()) + " letters; words have " +
                   std::to_string(MIN_WORD_LETTERS) + " to " + std::to_string(MAX_WORD_LETTERS);
        }
        CheckedWord word{named, {}};
        for (const char16_t unit : units) {
            if (const char* problem = LetterProblem(unit)) return named + " " + problem;
            word.keys.push_back(Key(unit));
        }
        words.push_back(std::move(word));
        return {};
    };
    for (std::size_t i = 0; i < level.words.size(); ++i) {
        if (auto problem = check(level.words[i].word, "board word " + std::to_string(i + 1)); !problem.empty())
            return problem;
    }
    for (std::size_t i = 0; i < level.otherWords.size(); ++i) {
        if (auto problem = check(level.otherWords[i], "extra word " + std::to_string(i + 1)); !problem.empty())
            return problem;
    }

    // A swiped word matches the first equal board word only; a second one could never be found.
    // An extra word may repeat one: it is never matched, but the level can still be finished.
    std::map<std::u16string, const CheckedWord*> seen;
    for (std::size_t i = 0; i < level.words.size(); ++i) {
        const CheckedWord& word = words[i];
        const auto [it, fresh] = seen.emplace(word.keys, &word);
        if (!fresh) return word.label + " repeats " + it->second->label + " (letter case aside)";
    }

    // The wheel holds the longest word's letters (board words first, ties to the earliest).
    const CheckedWord* longest = &words.front();
    for (const auto& word : words)
        if (word.keys.size() > longest->keys.size()) longest = &word;
    std::map<char16_t, int> wheel;
    for (const char16_t key : longest->keys) ++wheel[key];
    for (const auto& word : words) {
        std::map<char16_t, int> need;
        for (const char16_t key : word.keys) {
            if (++need[key] > wheel[key]) return word.label + " cannot be spelled from the wheel of " + longest->label;
        }
    }

    // One letter per cell, and every cell on the board.
    std::map<GridPosition, std::pair<char16_t, std::size_t>> cells;
    for (std::size_t i = 0; i < level.words.size(); ++i) {
        const WordData& data = level.words[i];
        const CheckedWord& word = words[i];
        const bool across = data.direction == WordDirection::Horizontal;
        const auto last = static_cast<std::int64_t>(word.keys.size()) - 1;
        const std::int64_t x0 = data.startPosition.x, y0 = data.startPosition.y;
        const std::int64_t x1 = across ? x0 + last : x0, y1 = across ? y0 : y0 - last;
        const auto onBoard = [](std::int64_t v) { return v >= 0 && v < MAX_BOARD_SIDE; };
        if (!onBoard(x0) || !onBoard(x1) || !onBoard(y0) || !onBoard(y1)) {
            return word.label + " runs off the board; cells lie in 0.." + std::to_string(MAX_BOARD_SIDE - 1) +
                   " on both axes";
        }
        for (std::size_t k = 0; k < word.keys.size(); ++k) {
            const int step = static_cast<int>(k);
            const GridPosition at = across ? GridPosition{data.startPosition.x + step, data.startPosition.y}
                                           : GridPosition{data.startPosition.x, data.startPosition.y - step};
            const auto [it, fresh] = cells.emplace(at, std::pair{word.keys[k], i});
            if (!fresh && it->second.first != word.keys[k]) {
                return word.label + " crosses " + words[it->second.second].label + " at (" + std::to_string(at.x) +
                       ", " + std::to_string(at.y) + ") with another letter";
            }
        }
    }
    return {};
}

}  // namespace lexiloop
