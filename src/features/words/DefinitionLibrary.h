#pragma once
// The meanings of the level words, from the definitions asset: reads the small word index
// (Definitions/Words.txt) once at start and a word's senses (a line of Definitions/Senses.txt)
// when asked. A word without a line there has no card: WordNet does not know it, or it is unfit
// for a family game. Borrows the asset loader.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lexiloop {

class AssetLoader;

struct Definition {
    struct Sense {
        std::string pos;     // "noun", "verb", "adjective", "adverb", "pronoun", ...
        std::string lemma;   // the base form the sense belongs to ("eat" for "ate")
        std::string definition;
        std::string example;  // may be empty
    };
    std::string word;  // lower case
    std::vector<Sense> senses;
};

class DefinitionLibrary {
public:
    static DefinitionLibrary* Instance;
    static constexpr const char* WORDS_PATH = "Definitions/Words.txt";
    static constexpr const char* SENSES_PATH = "Definitions/Senses.txt";

    explicit DefinitionLibrary(const AssetLoader& assets);
    DefinitionLibrary(const DefinitionLibrary&) = delete;
    DefinitionLibrary& operator=(const DefinitionLibrary&) = delete;

    // Any case; absent when the word has no card or its line cannot be read.
    std::optional<Definition> Find(std::string_view word) const;
    bool Has(std::string_view word) const { return Locate(Lower(word)).has_value(); }
    std::size_t WordCount() const { return lines_.size(); }

    // The text with every word that is one of `hidden` (lower case), or a plain inflection of
    // one ("ate" -> "ates"; "tea" -> "teas"), replaced by a blank, so a card never gives away a
    // word still hidden on the board.
    static std::string Mask(std::string_view text, const std::vector<std::string>& hidden);
    static constexpr const char* BLANK = "___";

private:
    struct Span {
        std::uint64_t offset, length;
    };
    static std::string Lower(std::string_view word);
    std::optional<Span> Locate(const std::string& word) const;
    std::string_view WordAt(std::size_t line) const;

    const AssetLoader& assets_;
    std::string index_;                  // the whole of Words.txt
    std::vector<std::uint32_t> lines_;   // where each of its lines starts
    std::uint64_t sensesSize_ = 0;       // the end of the last word's line
};

}  // namespace lexiloop
