#pragma once

#include <string>
#include <vector>

namespace lexiloop {

// Authoring aid: a base word and the words built from its letters. The game never loads it.
struct WordListItem {
    std::string mainWord;
    std::vector<std::string> words;
};

}  // namespace lexiloop
