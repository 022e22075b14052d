#include "WordLists.h"

#include <algorithm>
#include <fstream>
#include <regex>

namespace lexiloop {
namespace {

bool ReadLines(const std::string& path, std::vector<std::string>& lines, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  std::string line;
  while (std::getline(in, line)) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    lines.push_back(line);
  }
  return true;
}

// The lists carry Roman numerals ("xiv", "lxi") as lower-case words; "mix" is the one real word
// that also reads as a numeral.
bool IsRomanNumeral(std::string_view word) {
  static const std::regex numeral("m{0,4}(cm|cd|d?c{0,3})(xc|xl|l?x{0,3})(ix|iv|v?i{0,3})");
  return word != "mix" && std::regex_match(word.begin(), word.end(), numeral);
}

bool LoneQ(const std::string& word) {
  for (size_t i = 0; i < word.size(); ++i)
    if (word[i] == 'q' && (i + 1 == word.size() || word[i + 1] != 'u')) return true;
  return false;
}

}  // namespace

// Data files hold one word a line; '#' starts a comment line.
bool WordLists::ReadWordFile(const std::string& path, std::unordered_set<std::string>& words,
                             std::string& error) {
  std::vector<std::string> lines;
  if (!ReadLines(path, lines, error)) return false;
  for (const auto& line : lines) {
    if (line.empty() || line[0] == '#') continue;
    words.insert(line);
  }
  return true;
}

bool WordLists::Load(const std::string& commonPath, const std::vector<std::string>& largerPaths,
                     const std::string& blocklistPath, const std::string& abbreviationsPath,
                     const WordTest& boardWord, std::string& error) {
  if (!LoadExclusions(blocklistPath, abbreviationsPath, error)) return false;
  std::vector<std::string> paths{commonPath};
  paths.insert(paths.end(), largerPaths.begin(), largerPaths.end());
  for (size_t i = 0; i < paths.size(); ++i) {
    std::vector<std::string> lines;
    if (!ReadLines(paths[i], lines, error)) return false;
    for (const auto& word : lines) {
      if (!IsPlainWord(word) || abbreviations_.count(word) || IsBlocked(word)) continue;
      // The largest list adds mostly short abbreviations ("acpt", "agcy"); from it only
      // longer words are taken, and none with a q that no u follows ("antiq").
      if (i == paths.size() - 1 && !allSet_.count(word) && (word.size() < 5 || LoneQ(word))) continue;
      if (i == 0 && boardWord(word) && commonSet_.insert(word).second) Add(common_, word);
      if (allSet_.insert(word).second) Add(all_, word);
    }
  }
  for (auto* index : {&common_, &all_})
    for (auto& [key, words] : *index) std::sort(words.begin(), words.end());
  return true;
}

bool WordLists::LoadExclusions(const std::string& blocklistPath, const std::string& abbreviationsPath,
                               std::string& error) {
  if (!ReadWordFile(blocklistPath, blocked_, error) || !ReadWordFile(abbreviationsPath, abbreviations_, error))
    return false;
  // A plural in the list keeps its singular out with it ("yrs", "lbs"), as the lists carry both.
  std::vector<std::string> singulars;
  for (const auto& word : abbreviations_)
    if (word.size() > 3 && word.back() == 's') singulars.push_back(word.substr(0, word.size() - 1));
  abbreviations_.insert(singulars.begin(), singulars.end());
  return true;
}

bool WordLists::IsPlainWord(std::string_view word) {
  if (word.size() < 3) return false;
  bool vowel = false;
  for (char c : word) {
    if (c < 'a' || c > 'z') return false;
    if (std::string_view("aeiouy").find(c) != std::string_view::npos) vowel = true;
  }
  return vowel && !IsRomanNumeral(word);
}

std::string WordLists::Key(std::string_view word) {
  std::string key(word);
  std::sort(key.begin(), key.end());
  return key;
}

// A blocklist entry also blocks its inflections, spelt as English spells them: a silent e
// dropped ("rape", "raping"), a final consonant doubled ("bum", "bummed"), a y turned to i
// ("pussy", "pussies"), and the comparative forms ("dumb", "dumbest"). A derived "-y" is left
// out on purpose ("spic", "spicy").
bool WordLists::IsBlocked(std::string_view word) const {
  std::string w(word);
  if (blocked_.count(w)) return true;
  // Only a suffix that starts with a vowel drops an e, doubles a consonant or turns y to i.
  auto blockedStem = [&](const std::string& stem, bool vowelSuffix) {
    if (stem.empty()) return false;
    if (blocked_.count(stem)) return true;
    if (!vowelSuffix) return false;
    const size_t n = stem.size();
    if (blocked_.count(stem + "e")) return true;
    if (n >= 2 && stem[n - 1] == stem[n - 2] && blocked_.count(stem.substr(0, n - 1))) return true;
    return stem.back() == 'i' && blocked_.count(stem.substr(0, n - 1) + "y");
  };
  for (std::string_view suffix : {"s", "es", "d", "ed", "ing", "ings", "r", "er", "ers", "st", "est"}) {
    if (w.size() > suffix.size() && w.ends_with(suffix) &&
        blockedStem(w.substr(0, w.size() - suffix.size()), suffix.front() == 'e' || suffix.front() == 'i'))
      return true;
  }
  return false;
}

void WordLists::Add(Index& index, const std::string& word) { index[Key(word)].push_back(word); }

std::vector<std::string> WordLists::CommonKeys(size_t length) const {
  std::vector<std::string> keys;
  for (const auto& [key, words] : common_)
    if (key.size() == length) keys.push_back(key);
  std::sort(keys.begin(), keys.end());
  return keys;
}

std::vector<std::string> WordLists::CommonWordsFrom(std::string_view key) const {
  return WordsFrom(common_, key);
}

std::vector<std::string> WordLists::AllWordsFrom(std::string_view key) const {
  return WordsFrom(all_, key);
}

// Walks every distinct sub-multiset of the key's letters and looks each one up: at most 2^8
// look-ups for an eight-letter wheel, far cheaper than scanning the lists.
std::vector<std::string> WordLists::WordsFrom(const Index& index, std::string_view key) {
  std::string sorted = Key(key);
  std::vector<std::pair<char, int>> groups;
  for (char c : sorted) {
    if (!groups.empty() && groups.back().first == c)
      ++groups.back().second;
    else
      groups.emplace_back(c, 1);
  }
  std::vector<std::string> result;
  std::string current;
  auto walk = [&](auto&& self, size_t g) -> void {
    if (g == groups.size()) {
      if (current.size() < 3) return;
      auto it = index.find(current);
      if (it != index.end()) result.insert(result.end(), it->second.begin(), it->second.end());
      return;
    }
    size_t before = current.size();
    for (int n = 0; n <= groups[g].second; ++n) {
      self(self, g + 1);
      current.push_back(groups[g].first);
    }
    current.resize(before);
  };
  walk(walk, 0);
  std::sort(result.begin(), result.end(), [](const std::string& a, const std::string& b) {
    return a.size() != b.size() ? a.size() > b.size() : a < b;
  });
  return result;
}

}  // namespace lexiloop
