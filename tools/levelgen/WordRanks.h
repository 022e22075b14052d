#pragma once
// How common a word is in everyday spoken English: its rank in a word-frequency list (1 is the
// most frequent). Reads the committed rank file (one word a line, line N holding the word of
// rank N) and writes it from the npm package's list, so the generator and the content test read
// the same ranks without the package installed.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace lexiloop {

class WordRanks {
 public:
  // The list's top entries kept in the rank file: no board word may rank lower.
  static constexpr int kKept = 40000;

  // Reads the rank file; false (and a message) if it cannot be read or holds no word.
  bool Load(const std::string& path, std::string& error);
  // Writes the rank file from the package's index.json (an array of {word, count}, most
  // frequent first): the first `kept` entries lower-cased, one a line. A word met twice keeps
  // its first rank; the second line is left empty so the line numbers stay the ranks. So is the
  // line of a word `boardCandidate` (when given) turns down: only words a board may hold need a
  // rank, and the list's names, clippings and long words need not be shipped.
  static bool Import(const std::string& indexJsonPath, const std::string& outPath, int kept,
                     std::string& error, const std::function<bool(std::string_view)>& boardCandidate = {});

  // The word's rank, or 0 when the file does not hold it (rarer than kKept, or no word at all).
  int Rank(std::string_view word) const;
  // True when the word is among the `top` most frequent.
  bool Within(std::string_view word, int top) const {
    int r = Rank(word);
    return r > 0 && r <= top;
  }
  size_t Size() const { return ranks_.size(); }

 private:
  std::unordered_map<std::string, int> ranks_;
};

}  // namespace lexiloop
