#include "WordNet.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

namespace lexiloop {
namespace {

constexpr std::array<const char*, 4> kFileNames{"noun", "verb", "adj", "adv"};

bool ReadWhole(const std::string& path, std::string& text, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path + " (install Debian's wordnet-base, or name its folder with --wordnet)";
    return false;
  }
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

std::vector<std::string> Split(std::string_view line) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start < line.size()) {
    while (start < line.size() && line[start] == ' ') ++start;
    std::size_t end = line.find(' ', start);
    if (end == std::string_view::npos) end = line.size();
    if (end > start) parts.emplace_back(line.substr(start, end - start));
    start = end;
  }
  return parts;
}

template <class F>
void ForEachLine(const std::string& text, F&& f) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + start, end - start);
    // The licence at the head of every file is indented.
    if (!line.empty() && line[0] != ' ') f(line);
    start = end + 1;
  }
}

std::string Trim(std::string_view text) {
  std::size_t b = 0, e = text.size();
  while (b < e && (text[b] == ' ' || text[b] == ';')) ++b;
  while (e > b && (text[e - 1] == ' ' || text[e - 1] == ';')) --e;
  return std::string(text.substr(b, e - b));
}

// Morphology's detachment rules: an ending that comes off and what goes on in its place.
struct Rule {
  const char* suffix;
  const char* ending;
};
const std::vector<Rule>& Rules(WordNet::Pos pos) {
  static const std::array<std::vector<Rule>, 4> rules{{
    {{"s", ""}, {"ses", "s"}, {"xes", "x"}, {"zes", "z"}, {"ches", "ch"}, {"shes", "sh"}, {"men", "man"},
     {"ies", "y"}},
    {{"s", ""}, {"ies", "y"}, {"es", "e"}, {"es", ""}, {"ed", "e"}, {"ed", ""}, {"ing", "e"}, {"ing", ""}},
    {{"er", ""}, {"est", ""}, {"er", "e"}, {"est", "e"}},
    {},
  }};
  return rules[static_cast<std::size_t>(pos)];
}

}  // namespace

const char* WordNet::PosName(Pos pos) {
  static constexpr std::array<const char*, 4> names{"noun", "verb", "adjective", "adverb"};
  return names[static_cast<std::size_t>(pos)];
}

bool WordNet::Open(const std::string& folder, std::string& error) {
  for (std::size_t p = 0; p < 4; ++p) {
    std::string index, exceptions;
    if (!ReadWhole(folder + "/index." + kFileNames[p], index, error) ||
      !ReadWhole(folder + "/data." + kFileNames[p], data_[p], error) ||
      !ReadWhole(folder + "/" + kFileNames[p] + ".exc", exceptions, error))
      return false;
    ForEachLine(index, [&](std::string_view line) {
      // lemma pos synset_cnt p_cnt [ptr_symbol...] sense_cnt tagsense_cnt synset_offset...
      const auto parts = Split(line);
      if (parts.size() < 6) return;
      Entry entry;
      entry.lemma = parts[0];
      entry.pos = static_cast<Pos>(p);
      const std::size_t synsets = std::stoul(parts[2]);
      const std::size_t pointers = std::stoul(parts[3]);
      const std::size_t tagged = 4 + pointers + 1;
      if (parts.size() < tagged + 1 + synsets) return;
      entry.taggedSenses = std::stoi(parts[tagged]);
      for (std::size_t i = 0; i < synsets; ++i) entry.offsets.push_back(std::stol(parts[tagged + 1 + i]));
      index_[p].emplace(entry.lemma, std::move(entry));
    });
    ForEachLine(exceptions, [&](std::string_view line) {
      const auto parts = Split(line);
      for (std::size_t i = 1; i < parts.size(); ++i) {
        exceptions_[p][parts[0]].push_back(parts[i]);
        irregularForms_[p][parts[i]].push_back(parts[0]);
      }
    });
  }
  return true;
}

const WordNet::Entry* WordNet::Find(std::string_view lemma, Pos pos) const {
  const auto& index = index_[static_cast<std::size_t>(pos)];
  const auto it = index.find(std::string(lemma));
  return it == index.end() ? nullptr : &it->second;
}

std::vector<std::string> WordNet::BaseForms(std::string_view word, Pos pos) const {
  std::vector<std::string> forms;
  auto add = [&](const std::string& form) {
    if (Find(form, pos) && std::find(forms.begin(), forms.end(), form) == forms.end()) forms.push_back(form);
  };
  const auto& exceptions = exceptions_[static_cast<std::size_t>(pos)];
  if (const auto it = exceptions.find(std::string(word)); it != exceptions.end())
    for (const auto& base : it->second) add(base);
  add(std::string(word));
  // A noun in -ss ("glass") is its own base; the rules would make "glas" of it.
  if (pos == Pos::Noun && (word.ends_with("ss") || word.size() <= 2)) return forms;
  for (const Rule& rule : Rules(pos)) {
    const std::string_view suffix(rule.suffix);
    if (word.size() <= suffix.size() || !word.ends_with(suffix)) continue;
    add(std::string(word.substr(0, word.size() - suffix.size())) + rule.ending);
  }
  return forms;
}

std::vector<std::string> WordNet::IrregularForms(std::string_view lemma, Pos pos) const {
  const auto& forms = irregularForms_[static_cast<std::size_t>(pos)];
  const auto it = forms.find(std::string(lemma));
  return it == forms.end() ? std::vector<std::string>{} : it->second;
}

std::optional<WordNet::Synset> WordNet::ReadSynset(Pos pos, long offset) const {
  const std::string& data = data_[static_cast<std::size_t>(pos)];
  if (offset < 0 || static_cast<std::size_t>(offset) >= data.size()) return std::nullopt;
  std::size_t end = data.find('\n', static_cast<std::size_t>(offset));
  if (end == std::string::npos) end = data.size();
  const std::string_view line(data.data() + offset, end - static_cast<std::size_t>(offset));
  const std::size_t bar = line.find(" | ");
  if (bar == std::string_view::npos) return std::nullopt;
  Synset synset;
  // offset lex_filenum ss_type w_cnt (word lex_id)... p_cnt (symbol offset pos source/target)...
  const auto parts = Split(line.substr(0, bar));
  if (parts.size() < 4) return std::nullopt;
  const std::size_t words = std::stoul(parts[3], nullptr, 16);
  for (std::size_t i = 0; i < words && 4 + 2 * i < parts.size(); ++i) {
    std::string word = parts[4 + 2 * i];
    // Adjectives may carry a syntactic marker: "able(a)".
    if (const std::size_t marker = word.find('('); marker != std::string::npos) word.resize(marker);
    synset.words.push_back(std::move(word));
  }
  std::size_t at = 4 + 2 * words;
  if (at >= parts.size()) return std::nullopt;
  const std::size_t pointers = std::stoul(parts[at]);
  for (std::size_t i = 0; i < pointers && at + 4 * i + 4 < parts.size(); ++i)
    if (parts[at + 1 + 4 * i] == ";u") synset.usages.push_back(parts[at + 2 + 4 * i]);

  // The gloss: a definition, then examples in double quotes, parted by semicolons.
  const std::string_view gloss = line.substr(bar + 3);
  std::size_t quote = gloss.find('"');
  synset.definition = Trim(gloss.substr(0, quote));
  while (quote != std::string_view::npos) {
    const std::size_t close = gloss.find('"', quote + 1);
    if (close == std::string_view::npos) break;
    std::string example = Trim(gloss.substr(quote + 1, close - quote - 1));
    if (!example.empty()) synset.examples.push_back(std::move(example));
    quote = gloss.find('"', close + 1);
  }
  return synset;
}

}  // namespace lexiloop
