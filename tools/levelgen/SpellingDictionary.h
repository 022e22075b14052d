#pragma once
// A hunspell dictionary (the .aff and .dic pair): tells whether a player would find a word in
// an ordinary spelling dictionary. Board words must pass it; extra words need not.
#include <memory>
#include <string>
#include <string_view>

class Hunspell;

namespace lexiloop {

class SpellingDictionary {
 public:
  // Where Debian's hunspell-en-us puts en_US.aff and en_US.dic.
  static constexpr const char* kDefaultFolder = "/usr/share/hunspell";
  static constexpr const char* kDefaultName = "en_US";

  SpellingDictionary();
  ~SpellingDictionary();
  SpellingDictionary(const SpellingDictionary&) = delete;
  SpellingDictionary& operator=(const SpellingDictionary&) = delete;

  // Opens FOLDER/NAME.aff and FOLDER/NAME.dic; false (and a message naming the missing file and
  // the package that ships it) if either cannot be read.
  bool Open(const std::string& folder, const std::string& name, std::string& error);
  bool IsOpen() const { return hunspell_ != nullptr; }
  // False when the dictionary is not open.
  bool Accepts(std::string_view word) const;

 private:
  std::unique_ptr<Hunspell> hunspell_;
};

}  // namespace lexiloop
