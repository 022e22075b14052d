#pragma once
// The definitions asset the game reads: Definitions/Words.txt lists the words with a card in
// byte order, one "word<TAB>offset" a line, so the game reads only this small file at start;
// Definitions/Senses.txt holds one line a word at that offset, its senses as tab-parted
// "pos, lemma, definition, example" groups, read when a card opens.
#include <string>
#include <vector>

#include "DefinitionBuilder.h"

namespace lexiloop {

class DefinitionAsset {
public:
  struct Files {
    std::string words;
    std::string senses;
  };
  // `definitions` in any order, each word once.
  static Files Write(std::vector<WordDefinition> definitions);
};

}  // namespace lexiloop
