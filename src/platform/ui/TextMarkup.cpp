/*
 * Splits marked-up text into runs of one colour, and text into code points. Parse scans once,
 * collecting characters and keeping open colours on a stack; a tag it cannot use stays in the text
 * as written.
 */
#include "platform/ui/TextMarkup.h"

#include "platform/text/Utf8.h"

#include <cctype>

namespace lexiloop {

namespace {

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // The cast matters: std::tolower is undefined for negative char values.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::optional<Color> TextMarkup::ParseColor(std::string_view v) {
    // Strips one matching pair of quotes; unmatched quotes stay and make the colour fail to parse.
    if (!v.empty() && (v.front() == '"' || v.front() == '\'') && v.size() >= 2 && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    if (!v.empty() && v[0] == '#') {
        std::string_view h = v.substr(1);
        if (h.size() != 6 && h.size() != 8) return std::nullopt;
        // Alpha starts at 255, so six digits give an opaque colour and eight replace it.
        int bytes[4] = {0, 0, 0, 255};
        for (size_t i = 0; i < h.size() / 2; ++i) {
            int hi = Hex(h[2 * i]), lo = Hex(h[2 * i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            // Two digits make one byte: "80" is 8 * 16 + 0 = 128.
            bytes[i] = hi * 16 + lo;
        }
        return Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
    }
    struct Named {
        std::string_view name;
        Color color;
    };
    static const Named kNames[] = {
        {"black", Color::FromBytes(0, 0, 0)},        {"blue", Color::FromBytes(0, 0, 255)},
        {"green", Color::FromBytes(0, 128, 0)},      {"orange", Color::FromBytes(255, 128, 0)},
        {"purple", Color::FromBytes(160, 32, 240)},  {"red", Color::FromBytes(255, 0, 0)},
        {"white", Color::FromBytes(255, 255, 255)},  {"yellow", Color::FromBytes(255, 255, 0)},
        {"grey", Color::FromBytes(128, 128, 128)},   {"gray", Color::FromBytes(128, 128, 128)},
    };
    // Names match in any letter case, though the tag itself must be lower case.
    std::string lower;
    for (char c : v) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (auto& n : kNames)
        if (n.name == lower) return n.color;
    return std::nullopt;
}

std::vector<TextMarkup::Run> TextMarkup::Parse(std::string_view text, Color baseColor) {
    std::vector<Run> runs;
    // The base colour sits at the bottom and is never popped, so back() is valid throughout.
    std::vector<Color> stack{baseColor};
    std::string current;
    // Must run before the stack changes, as it gives the collected text the top colour. Neighbours
    // of equal colour merge: "a<color=red></color>b" gives one run, "ab".
    auto flush = [&] {
        if (current.empty()) return;
        if (!runs.empty() && runs.back().color == stack.back())
            runs.back().text += current;
        else
            runs.push_back({current, stack.back()});
        current.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t close = text.find('>', i);
            // With no '>', an unknown colour or an extra "/color", control falls through to the
            // plain append below, which takes just the '<' and lets the scan go on behind it.
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                if (tag.substr(0, 6) == "color=") {
                    if (auto c = ParseColor(tag.substr(6))) {
                        flush();
                        stack.push_back(*c);
                        i = close + 1;
                        continue;
                    }
                } else if (tag == "/color" && stack.size() > 1) {
                    flush();
                    stack.pop_back();
                    i = close + 1;
                    continue;
                }
            }
        }
        current += text[i++];
    }
    // Writes out the text after the last tag; colours left open need no closing.
    flush();
    return runs;
}

std::vector<std::string> TextMarkup::SplitCodePoints(std::string_view utf8) {
    std::vector<std::string> out;
    for (size_t i = 0; i < utf8.size();) {
        // The loop advances by the decoded length, so that must be at least 1 for it to end.
        const size_t n = Utf8::DecodeOne(utf8, i).length;
        out.emplace_back(utf8.substr(i, n));
        i += n;
    }
    return out;
}

}  // namespace lexiloop
