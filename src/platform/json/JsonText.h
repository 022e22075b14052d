#pragma once
// The one way JSON text becomes a value: a size and a nesting limit are checked on the raw text
// before the parser sees it, so no document can drive a recursive walk (copy, compare, dump,
// destroy) deep enough to exhaust the stack, and every failure comes back as a reason, never as
// an exception from the parser.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace lexiloop {

struct JsonLimits {
    std::size_t maxBytes;
    int maxDepth;  // objects and arrays open at once; the top level counts as 1
};

class JsonText {
public:
    // The deepest document the game writes or ships is a chapter's reward item (7: collection,
    // chapters, chapter, levelSets, set, rewards, item); the saved game reaches 5 and a driver
    // line carrying it 6. 16 leaves room for new records and stays far from any stack limit.
    static constexpr int MAX_DEPTH = 16;
    // Level files are a few KB (the largest shipped is under 3 KB).
    static constexpr JsonLimits LEVEL{64 * 1024, MAX_DEPTH};
    // Other data assets: the chapter collection is the largest, under 300 KB.
    static constexpr JsonLimits ASSET{4 * 1024 * 1024, MAX_DEPTH};
    // A saved game is a few KB in play and at most a few hundred KB with long histories; ten
    // times that still reads, so a document padded by a foreign or broken writer (say 100,000
    // unknown inventory kinds) loses only its padding, not the player's progress.
    static constexpr JsonLimits SAVED_GAME{4 * 1024 * 1024, MAX_DEPTH};
    // One scenario-driver line may carry a whole saved game.
    static constexpr JsonLimits DRIVER_LINE{SAVED_GAME.maxBytes + 64 * 1024, MAX_DEPTH};

    // Empty when the text keeps to the limits, else the reason. Strings are skipped with their
    // escapes, so brackets inside them do not count.
    static std::string CheckLimits(std::string_view text, JsonLimits limits);

    // The value, or nothing with the reason in `error` (too large, too deep, not JSON, a number
    // out of range such as 1e400).
    static std::optional<nlohmann::ordered_json> Parse(std::string_view text, JsonLimits limits, std::string& error);
};

}  // namespace lexiloop
