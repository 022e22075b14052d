#pragma once
// Reads Debian's word lists once and answers "which words can be spelled from these letters".
// Owns the filtered lists: the commonest list gives board words (those that pass the caller's test,
// the spelling dictionary in the tool), all lists together give extra words.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace lexiloop {

class WordLists {
 public:
  using WordTest = std::function<bool(std::string_view)>;

  // Reads the lists (the larger ones smallest first; the last is taken more strictly) and the two
  // exclusion files; false (and a message) if a file cannot be read. A word of the commonest list
  // becomes a board word only if `boardWord` accepts it; otherwise it is left to the extra words.
  bool Load(const std::string& commonPath, const std::vector<std::string>& largerPaths,
            const std::string& blocklistPath, const std::string& abbreviationsPath,
            const WordTest& boardWord, std::string& error);
  // Reads only the blocklist and the abbreviations (Load starts with this).
  bool LoadExclusions(const std::string& blocklistPath, const std::string& abbreviationsPath, std::string& error);

  // Reads a data file of one word a line ('#' starts a comment line) into `words`; false (and a
  // message) if it cannot be read.
  static bool ReadWordFile(const std::string& path, std::unordered_set<std::string>& words, std::string& error);
  // Lower-case a-z only, three letters or more, at least one vowel (drops "nth", "pkg"), and not
  // a Roman numeral ("xiv").
  static bool IsPlainWord(std::string_view word);
  // The letters in alphabetical order: words with the same key are anagrams.
  static std::string Key(std::string_view word);

  bool IsBlocked(std::string_view word) const;
  bool IsAbbreviation(std::string_view word) const { return abbreviations_.count(std::string(word)) > 0; }
  // A board word: in the commonest list and accepted by Load's test.
  bool IsCommon(std::string_view word) const { return commonSet_.count(std::string(word)) > 0; }
  bool IsKnown(std::string_view word) const { return allSet_.count(std::string(word)) > 0; }

  // Keys of the board words with exactly `length` letters, in alphabetical order.
  std::vector<std::string> CommonKeys(size_t length) const;
  // Words spellable from the key's letters (each letter used at most once), longest first, then
  // alphabetical. Common: the board words only; All: every list.
  std::vector<std::string> CommonWordsFrom(std::string_view key) const;
  std::vector<std::string> AllWordsFrom(std::string_view key) const;

 private:
  using Index = std::unordered_map<std::string, std::vector<std::string>>;
  static std::vector<std::string> WordsFrom(const Index& index, std::string_view key);
  static void Add(Index& index, const std::string& word);

  std::unordered_set<std::string> blocked_;
  std::unordered_set<std::string> abbreviations_;
  std::unordered_set<std::string> commonSet_;
  std::unordered_set<std::string> allSet_;
  Index common_;
  Index all_;
};

}  // namespace lexiloop
