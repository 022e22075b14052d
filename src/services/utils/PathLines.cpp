#include "services/utils/PathLines.h"

namespace lexiloop {

std::string PathLines::Break(const std::string& path, std::size_t maxChars) {
    std::string out, line;
    std::size_t start = 0;
    while (start < path.size()) {
        // The next piece runs to just after the next '/', or to the end.
        const std::size_t slash = path.find('/', start + 1);
        const std::size_t end = slash == std::string::npos ? path.size() : slash;
        const std::string piece = path.substr(start, end - start);
        if (!line.empty() && line.size() + piece.size() > maxChars) {
            out += line + "\n";
            line.clear();
        }
        line += piece;
        start = end;
    }
    return out + line;
}

}  // namespace lexiloop
