#pragma once
// Reads a WordNet 3.0 database folder (Debian's wordnet-base: index.*, data.* and the *.exc
// exception lists) and answers two questions: which base forms a word has in each part of
// speech, found the way WordNet's own morphology finds them (the exception lists first, then the
// word itself, then the detachment rules), and what the senses of a base form are, most frequent
// first. Owns the index and the data files, read whole into memory.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lexiloop {

class WordNet {
public:
  enum class Pos { Noun = 0, Verb = 1, Adjective = 2, Adverb = 3 };
  static constexpr std::array<Pos, 4> kAllPos{Pos::Noun, Pos::Verb, Pos::Adjective, Pos::Adverb};
  static constexpr const char* kDefaultFolder = "/usr/share/wordnet";

  struct Synset {
    std::vector<std::string> words;     // its words as written ("Ate", "eat", "dead_end")
    std::string definition;             // the gloss up to its first example
    std::vector<std::string> examples;  // the quoted examples of the gloss, without quotes
    std::vector<std::string> usages;    // offsets of its usage domains (";u" pointers)
  };

  // An entry of the index: a base form in one part of speech.
  struct Entry {
    std::string lemma;
    Pos pos = Pos::Noun;
    int taggedSenses = 0;  // senses seen in the tagged corpus: how common the entry is
    std::vector<long> offsets;  // its synsets in the data file, most frequent first
  };

  // False (and a message naming the file) when a file of the folder cannot be read.
  bool Open(const std::string& folder, std::string& error);

  // The base forms of `word` in that part of speech that have an index entry: from the
  // exception list ("ate" -> "eat"), the word itself, and the detachment rules
  // ("abated" -> "abate"), without repeats, in that order.
  std::vector<std::string> BaseForms(std::string_view word, Pos pos) const;
  const Entry* Find(std::string_view lemma, Pos pos) const;
  std::optional<Synset> ReadSynset(Pos pos, long offset) const;
  // The inflected forms the exception list gives for a base form ("eat" -> "ate", "eaten").
  std::vector<std::string> IrregularForms(std::string_view lemma, Pos pos) const;

  static const char* PosName(Pos pos);

private:
  using Exceptions = std::unordered_map<std::string, std::vector<std::string>>;
  std::array<std::unordered_map<std::string, Entry>, 4> index_;
  std::array<std::string, 4> data_;
  std::array<Exceptions, 4> exceptions_;        // inflected form -> base forms
  std::array<Exceptions, 4> irregularForms_;    // base form -> inflected forms
};

}  // namespace lexiloop
