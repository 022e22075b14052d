#pragma once
// Builds the definition card of one level word from WordNet: its part of speech and at most three
// of its first senses, each with a short example where WordNet has one. A word that is blocked,
// or whose base form is blocked, gets no card; nor one whose every sense is unfit for a family
// game: tagged as an obscenity, a slur or a disparagement, or speaking of sex, or using a vulgar
// word of the blocklist. (The blocklist also keeps milder words off boards, "corpse", "kill",
// "breast"; a definition may use those: a tomb is "a place for the burial of a corpse".)
// WordNet leaves the small words out (pronouns, prepositions, conjunctions): those come from a
// hand-written list read with LoadFunctionWords, used where WordNet has nothing, or instead of
// WordNet for the few words whose lines say so.
// Borrows the WordNet database and the blocklist test.
#include <functional>
#include <map>
#include <set>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "WordNet.h"

namespace lexiloop {

struct DefinitionSense {
  std::string pos;         // "noun", "verb", "adjective", "adverb"
  std::string lemma;       // the base form the sense belongs to ("eat" for "ate")
  std::string definition;
  std::string example;     // may be empty
};

struct WordDefinition {
  std::string word;
  std::vector<DefinitionSense> senses;  // 1 to kMaxSenses
};

class DefinitionBuilder {
public:
  static constexpr std::size_t kMaxSenses = 3;
  static constexpr std::size_t kMaxExample = 80;  // characters; longer examples are left out
  using Blocked = std::function<bool(std::string_view)>;

  DefinitionBuilder(const WordNet& wordNet, Blocked blocked);

  // The blocklist's words; those WordNet marks as obscene, a slur or disparaging (or does not
  // know) may not appear in a sense's text.
  void SetTextBlocklist(const std::vector<std::string>& blocklist);

  // Reads the list of small words ("word<TAB>pos<TAB>definition<TAB>example" lines, '#'
  // comments); false (and a message) when it cannot be read or a line is malformed.
  bool LoadFunctionWords(const std::string& path, std::string& error);

  std::optional<WordDefinition> Build(std::string_view word) const;

  // True when the text uses a vulgar word or speaks of sex.
  bool Unfit(std::string_view text) const;

private:
  struct Candidate {
    const WordNet::Entry* entry;
    std::vector<DefinitionSense> senses;
  };
  std::vector<DefinitionSense> UsableSenses(const WordNet::Entry& entry, std::string_view word) const;
  std::string PickExample(const WordNet::Synset& synset, const WordNet::Entry& entry, std::string_view word) const;

  // Comparatives and superlatives the morphology's rules miss: "itchier" -> "itchy",
  // "baddest" -> "bad", when WordNet has that adjective.
  std::vector<std::string> ComparativeBases(std::string_view word) const;
  // The word's hand-written senses, if any.
  std::optional<WordDefinition> FromOwnSenses(std::string_view word) const;

  const WordNet& wordNet_;
  Blocked blocked_;
  std::map<std::string, std::vector<DefinitionSense>, std::less<>> functionWords_;
  // Words whose hand-written lines are used even where WordNet has senses (its wording read badly).
  std::set<std::string, std::less<>> insteadOfWordNet_;
  std::set<std::string, std::less<>> vulgar_;
};

}  // namespace lexiloop
