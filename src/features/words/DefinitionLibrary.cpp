#include "features/words/DefinitionLibrary.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>

#include "platform/Log.h"
#include "platform/assets/AssetLoader.h"

namespace lexiloop {

DefinitionLibrary* DefinitionLibrary::Instance = nullptr;

namespace {

// A line of the senses file is far shorter; a longer span means a damaged index.
constexpr std::uint64_t MAX_LINE = 64 * 1024;

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::vector<std::string_view> SplitTabs(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) break;
        start = tab + 1;
    }
    return fields;
}

bool IsInflectionOf(std::string_view token, std::string_view word) {
    if (token == word) return true;
    if (token.size() <= word.size()) return false;
    static constexpr std::array<std::string_view, 9> SUFFIXES{"s", "es", "d", "ed", "ing", "er", "ers", "est", "ly"};
    if (token.starts_with(word)) {
        const std::string_view rest = token.substr(word.size());
        if (std::find(SUFFIXES.begin(), SUFFIXES.end(), rest) != SUFFIXES.end()) return true;
    }
    // "bake" -> "baking", "try" -> "tried"
    if (word.size() > 2 && (word.back() == 'e' || word.back() == 'y')) {
        const std::string_view stem = word.substr(0, word.size() - 1);
        if (!token.starts_with(stem)) return false;
        const std::string_view rest = token.substr(stem.size());
        return word.back() == 'e' ? rest == "ing" : (rest == "ies" || rest == "ied" || rest == "ier" || rest == "iest");
    }
    return false;
}

}  // namespace

DefinitionLibrary::DefinitionLibrary(const AssetLoader& assets) : assets_(assets) {
    std::optional<std::string> index = assets_.LoadText(WORDS_PATH);
    if (!index) {
        Log::Error("[DefinitionLibrary] No definitions: cannot read " + std::string(WORDS_PATH));
        return;
    }
    index_ = std::move(*index);
    lines_.reserve(index_.size() / 12);
    std::size_t start = 0;
    while (start < index_.size()) {
        const char* end = static_cast<const char*>(std::memchr(index_.data() + start, '\n', index_.size() - start));
        const std::size_t stop = end ? static_cast<std::size_t>(end - index_.data()) : index_.size();
        if (stop > start) lines_.push_back(static_cast<std::uint32_t>(start));
        start = stop + 1;
    }
    // The last line ends where the senses file does.
    sensesSize_ = assets_.Size(SENSES_PATH).value_or(0);
}

std::string DefinitionLibrary::Lower(std::string_view word) {
    std::string lower(word);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

std::string_view DefinitionLibrary::WordAt(std::size_t line) const {
    const std::string_view rest(index_.data() + lines_[line], index_.size() - lines_[line]);
    return rest.substr(0, rest.find_first_of("\t\n"));
}

std::optional<DefinitionLibrary::Span> DefinitionLibrary::Locate(const std::string& word) const {
    std::size_t lo = 0, hi = lines_.size();
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (WordAt(mid) < word) {
            lo = mid + 1;
        } else {
            hi = mid;
        }
    }
    if (lo == lines_.size() || WordAt(lo) != word) return std::nullopt;
    auto offsetOf = [this](std::size_t line) -> std::optional<std::uint64_t> {
        const std::string_view rest(index_.data() + lines_[line], index_.size() - lines_[line]);
        const std::string_view entry = rest.substr(0, rest.find('\n'));
        const std::size_t tab = entry.find('\t');
        if (tab == std::string_view::npos) return std::nullopt;
        std::uint64_t value = 0;
        const auto [end, ec] = std::from_chars(entry.data() + tab + 1, entry.data() + entry.size(), value);
        if (ec != std::errc() || end != entry.data() + entry.size()) return std::nullopt;
        return value;
    };
    const auto begin = offsetOf(lo);
    const auto end = lo + 1 < lines_.size() ? offsetOf(lo + 1) : std::optional<std::uint64_t>(sensesSize_);
    if (!begin || !end || *end <= *begin || *end - *begin > MAX_LINE) return std::nullopt;
    return Span{*begin, *end - *begin};
}

std::optional<Definition> DefinitionLibrary::Find(std::string_view word) const {
    const std::string key = Lower(word);
    const auto span = Locate(key);
    if (!span) return std::nullopt;
    std::optional<std::string> line = assets_.LoadTextRange(SENSES_PATH, span->offset, span->length);
    if (!line) return std::nullopt;
    if (!line->empty() && line->back() == '\n') line->pop_back();
    const auto fields = SplitTabs(*line);
    if (fields.size() % 4 != 0) {
        Log::Error("[DefinitionLibrary] Malformed senses of \"" + key + "\"");
        return std::nullopt;
    }
    Definition definition{key, {}};
    for (std::size_t i = 0; i + 3 < fields.size(); i += 4)
        definition.senses.push_back({std::string(fields[i]), std::string(fields[i + 1]), std::string(fields[i + 2]),
                                     std::string(fields[i + 3])});
    if (definition.senses.empty()) return std::nullopt;
    return definition;
}

std::string DefinitionLibrary::Mask(std::string_view text, const std::vector<std::string>& hidden) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (!IsLetter(text[i])) {
            out.push_back(text[i++]);
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && IsLetter(text[end])) ++end;
        const std::string token = Lower(text.substr(i, end - i));
        const bool masked = std::any_of(hidden.begin(), hidden.end(),
                                        [&](const std::string& word) { return IsInflectionOf(token, word); });
        if (masked) {
            out += BLANK;
        } else {
            out.append(text.substr(i, end - i));
        }
        i = end;
    }
    return out;
}

}  // namespace lexiloop
