#include "platform/json/JsonText.h"

namespace lexiloop {

std::string JsonText::CheckLimits(std::string_view text, JsonLimits limits) {
    if (text.size() > limits.maxBytes) {
        return "too large: " + std::to_string(text.size()) + " bytes, more than the " +
               std::to_string(limits.maxBytes) + " bytes allowed";
    }
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > limits.maxDepth) {
                return "nested more than " + std::to_string(limits.maxDepth) + " levels deep at byte " +
                       std::to_string(i);
            }
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return {};
}

// On success error keeps its former content, so callers must test the returned value.
std::optional<nlohmann::ordered_json> JsonText::Parse(std::string_view text, JsonLimits limits, std::string& error) {
    if (std::string reason = CheckLimits(text, limits); !reason.empty()) {
        error = std::move(reason);
        return std::nullopt;
    }
    try {
        return nlohmann::ordered_json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        // Parse errors and out-of-range numbers alike.
        error = std::string("not JSON: ") + e.what();
        return std::nullopt;
    }
}

}  // namespace lexiloop
