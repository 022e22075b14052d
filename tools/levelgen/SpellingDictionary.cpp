#include "SpellingDictionary.h"

#include <hunspell.hxx>

#include <fstream>

namespace lexiloop {

SpellingDictionary::SpellingDictionary() = default;
SpellingDictionary::~SpellingDictionary() = default;

bool SpellingDictionary::Open(const std::string& folder, const std::string& name, std::string& error) {
  hunspell_.reset();
  const std::string aff = folder + "/" + name + ".aff", dic = folder + "/" + name + ".dic";
  // Hunspell itself takes a missing file for an empty dictionary that rejects every word.
  for (const auto& path : {aff, dic}) {
    if (!std::ifstream(path)) {
      error = "cannot read the spelling dictionary " + path + " (Debian package hunspell-en-us)";
      return false;
    }
  }
  hunspell_ = std::make_unique<Hunspell>(aff.c_str(), dic.c_str());
  return true;
}

// Hunspell passes the empty string.
bool SpellingDictionary::Accepts(std::string_view word) const {
  return hunspell_ && !word.empty() && hunspell_->spell(std::string(word));
}

}  // namespace lexiloop
