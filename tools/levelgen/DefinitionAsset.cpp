#include "DefinitionAsset.h"

#include <algorithm>

namespace lexiloop {
namespace {

// Tabs and line ends part the fields; none may appear inside one.
std::string Field(const std::string& text) {
  std::string out = text;
  std::replace_if(out.begin(), out.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
  return out;
}

}  // namespace

DefinitionAsset::Files DefinitionAsset::Write(std::vector<WordDefinition> definitions) {
  std::sort(definitions.begin(), definitions.end(),
        [](const WordDefinition& a, const WordDefinition& b) { return a.word < b.word; });
  Files files;
  for (const WordDefinition& definition : definitions) {
    files.words += definition.word + "\t" + std::to_string(files.senses.size()) + "\n";
    std::string line;
    for (const DefinitionSense& sense : definition.senses) {
      if (!line.empty()) line += '\t';
      line += Field(sense.pos) + '\t' + Field(sense.lemma) + '\t' + Field(sense.definition) + '\t' +
          Field(sense.example);
    }
    files.senses += line + "\n";
  }
  return files;
}

}  // namespace lexiloop
