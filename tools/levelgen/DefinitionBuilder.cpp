#include "DefinitionBuilder.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>

namespace lexiloop {
namespace {

// Usage domains whose senses stay off the card: obscenity, ethnic slur, disparagement.
constexpr std::array<std::string_view, 3> kUnfitUsages{"07124340", "06718862", "06717170"};

// Words of a gloss that mark a sense about sex ("sex" alone is also a gloss's word for gender:
// cattle "regardless of sex or age"); the blocklist holds the vulgar words themselves.
constexpr std::array<std::string_view, 19> kUnfitTerms{
  "sexual",    "sexually",  "intercourse", "copulate", "copulation", "genital",     "genitals",
  "genitalia", "penis",     "vagina",      "vulva",    "testicles",  "masturbation", "masturbate",
  "fellatio",  "orgasm",    "erotic",      "pornography", "prostitute"};

std::vector<std::string> Tokens(std::string_view text) {
  std::vector<std::string> tokens;
  std::string current;
  for (char c : text) {
    if (std::isalpha(static_cast<unsigned char>(c))) {
      current.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    } else if (!current.empty()) {
      tokens.push_back(std::move(current));
      current.clear();
    }
  }
  if (!current.empty()) tokens.push_back(std::move(current));
  return tokens;
}

// The stem a regular inflection of the lemma starts with: "abate" -> "abat", "carry" -> "carr".
std::string Stem(const std::string& lemma) {
  if (lemma.size() > 3 && (lemma.back() == 'e' || lemma.back() == 'y')) return lemma.substr(0, lemma.size() - 1);
  return lemma;
}

// Long glosses keep their first clause, so the card stays short.
std::string Shorten(const std::string& definition) {
  constexpr std::size_t LONG = 120;
  if (definition.size() <= LONG) return definition;
  const std::size_t cut = definition.find("; ");
  return cut == std::string::npos ? definition : definition.substr(0, cut);
}

// The index lowers every name ("Ate", the goddess; "Red", the river): a synset that spells the
// lemma with a capital is a name, not the word on the board.
bool IsProperName(const WordNet::Synset& synset, const std::string& lemma) {
  for (const std::string& word : synset.words) {
    if (word.size() != lemma.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < word.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(word[i])) != lemma[i]) same = false;
    if (same) return word != lemma;
  }
  return false;
}

}  // namespace

DefinitionBuilder::DefinitionBuilder(const WordNet& wordNet, Blocked blocked)
  : wordNet_(wordNet), blocked_(std::move(blocked)) {}

namespace {

bool UnfitUsage(const WordNet::Synset& synset) {
  return std::any_of(synset.usages.begin(), synset.usages.end(), [](const std::string& u) {
    return std::find(kUnfitUsages.begin(), kUnfitUsages.end(), u) != kUnfitUsages.end();
  });
}

}  // namespace

void DefinitionBuilder::SetTextBlocklist(const std::vector<std::string>& blocklist) {
  vulgar_.clear();
  for (const std::string& word : blocklist) {
    bool known = false, vulgar = false;
    for (WordNet::Pos pos : WordNet::kAllPos) {
      const WordNet::Entry* entry = wordNet_.Find(word, pos);
      if (!entry) continue;
      known = true;
      for (long offset : entry->offsets)
        if (auto synset = wordNet_.ReadSynset(pos, offset); synset && UnfitUsage(*synset)) vulgar = true;
    }
    if (vulgar || !known) vulgar_.insert(word);
  }
}

bool DefinitionBuilder::Unfit(std::string_view text) const {
  for (const std::string& token : Tokens(text)) {
    if (std::find(kUnfitTerms.begin(), kUnfitTerms.end(), token) != kUnfitTerms.end()) return true;
    // The word or its plural; other endings would catch innocent words ("spiced").
    if (vulgar_.count(token) || (token.size() > 3 && token.back() == 's' && vulgar_.count(token.substr(0, token.size() - 1))))
      return true;
  }
  return false;
}

std::string DefinitionBuilder::PickExample(const WordNet::Synset& synset, const WordNet::Entry& entry,
                       std::string_view word) const {
  // A synset's examples may show one of its other words; only one that shows this word helps.
  std::vector<std::string> forms = wordNet_.IrregularForms(entry.lemma, entry.pos);
  forms.emplace_back(word);
  const std::string stem = Stem(entry.lemma);
  const std::string* best = nullptr;
  for (const std::string& example : synset.examples) {
    if (example.size() > kMaxExample || Unfit(example)) continue;
    bool shows = false;
    for (const std::string& token : Tokens(example))
      if (token.starts_with(stem) || std::find(forms.begin(), forms.end(), token) != forms.end()) shows = true;
    if (shows && (!best || example.size() < best->size())) best = &example;
  }
  return best ? *best : std::string();
}

std::vector<DefinitionSense> DefinitionBuilder::UsableSenses(const WordNet::Entry& entry, std::string_view word) const {
  std::vector<DefinitionSense> senses;
  // Senses come most frequent first, and the tagged ones before the rest: past the first, an
  // untagged sense after a usable one is a rare reading ("cat": to flog with a whip) that would only puzzle.
  const std::size_t tagged = static_cast<std::size_t>(entry.taggedSenses);
  for (std::size_t i = 0; i < entry.offsets.size(); ++i) {
    if (!senses.empty() && i >= tagged) break;
    const long offset = entry.offsets[i];
    const auto synset = wordNet_.ReadSynset(entry.pos, offset);
    if (!synset || synset->definition.empty()) continue;
    if (UnfitUsage(*synset) || Unfit(synset->definition) || IsProperName(*synset, entry.lemma)) continue;
    senses.push_back({WordNet::PosName(entry.pos), entry.lemma, Shorten(synset->definition),
              PickExample(*synset, entry, word)});
    if (senses.size() == kMaxSenses) break;
  }
  return senses;
}

bool DefinitionBuilder::LoadFunctionWords(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
      fields.push_back(line.substr(start, tab - start));
    fields.push_back(line.substr(start));
    const bool instead = fields.size() == 5 && fields[4] == "instead";
    if ((fields.size() != 4 && !instead) || fields[0].empty() || fields[1].empty() || fields[2].empty()) {
      error = path + ":" + std::to_string(number) +
              ": expected word, part of speech, definition, example and optionally \"instead\"";
      return false;
    }
    functionWords_[fields[0]].push_back({fields[1], fields[0], fields[2], fields[3]});
    if (instead) insteadOfWordNet_.insert(fields[0]);
  }
  return true;
}

std::optional<WordDefinition> DefinitionBuilder::FromOwnSenses(std::string_view word) const {
  const auto it = functionWords_.find(word);
  if (it == functionWords_.end()) return std::nullopt;
  WordDefinition definition{std::string(word), {}};
  for (const DefinitionSense& sense : it->second)
    if (definition.senses.size() < kMaxSenses && !Unfit(sense.definition)) definition.senses.push_back(sense);
  if (definition.senses.empty()) return std::nullopt;
  return definition;
}

std::vector<std::string> DefinitionBuilder::ComparativeBases(std::string_view word) const {
  std::vector<std::string> bases;
  for (std::string_view suffix : {"er", "est"}) {
    if (word.size() < suffix.size() + 3 || !word.ends_with(suffix)) continue;
    const std::string stem(word.substr(0, word.size() - suffix.size()));
    std::vector<std::string> tries;
    if (stem.back() == 'i') tries.push_back(stem.substr(0, stem.size() - 1) + "y");
    if (stem[stem.size() - 1] == stem[stem.size() - 2]) tries.push_back(stem.substr(0, stem.size() - 1));
    for (const std::string& base : tries)
      if (wordNet_.Find(base, WordNet::Pos::Adjective)) bases.push_back(base);
  }
  return bases;
}

std::optional<WordDefinition> DefinitionBuilder::Build(std::string_view word) const {
  if (blocked_(word)) return std::nullopt;
  if (insteadOfWordNet_.count(word)) return FromOwnSenses(word);
  std::vector<Candidate> candidates;
  auto consider = [&](const std::string& base, WordNet::Pos pos) {
    const WordNet::Entry* entry = wordNet_.Find(base, pos);
    auto senses = UsableSenses(*entry, word);
    if (!senses.empty()) candidates.push_back({entry, std::move(senses)});
  };
  for (WordNet::Pos pos : WordNet::kAllPos) {
    const auto bases = wordNet_.BaseForms(word, pos);
    for (const std::string& base : bases)
      if (blocked_(base)) return std::nullopt;
    for (const std::string& base : bases) consider(base, pos);
  }
  if (candidates.empty())
    for (const std::string& base : ComparativeBases(word)) {
      if (blocked_(base)) return std::nullopt;
      consider(base, WordNet::Pos::Adjective);
    }
  if (candidates.empty()) return FromOwnSenses(word);
  // The commonest reading first (senses seen most in the tagged corpus); on a tie the word as
  // spelled before a base form, then nouns, verbs, adjectives, adverbs.
  std::stable_sort(candidates.begin(), candidates.end(), [&](const Candidate& a, const Candidate& b) {
    if (a.entry->taggedSenses != b.entry->taggedSenses) return a.entry->taggedSenses > b.entry->taggedSenses;
    return (a.entry->lemma == word) > (b.entry->lemma == word);
  });
  // Two senses of the commonest reading and the first of each other common one, so "saw" shows
  // the tool beside "see"; what is left fills from the first.
  WordDefinition definition{std::string(word), {}};
  const auto& first = candidates[0].senses;
  const std::size_t fromFirst = candidates.size() > 1 ? 2 : kMaxSenses;
  for (std::size_t i = 0; i < first.size() && i < fromFirst; ++i) definition.senses.push_back(first[i]);
  for (std::size_t c = 1; c < candidates.size() && definition.senses.size() < kMaxSenses; ++c)
    if (candidates[c].entry->taggedSenses > 0) definition.senses.push_back(candidates[c].senses[0]);
  for (std::size_t i = fromFirst; i < first.size() && definition.senses.size() < kMaxSenses; ++i)
    definition.senses.push_back(first[i]);
  return definition;
}

}  // namespace lexiloop
