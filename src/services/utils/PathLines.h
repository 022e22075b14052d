#pragma once
// A file's path laid out for a notice: on lines of its own, broken only after a '/', so a long
// folder or file name is never cut in the middle where the text would wrap it.
#include <cstddef>
#include <string>

namespace lexiloop {

class PathLines {
public:
    // Lines of at most `maxChars` characters where the names allow (a single longer name keeps a
    // line of its own), joined by '\n'.
    static std::string Break(const std::string& path, std::size_t maxChars = 36);
};

}  // namespace lexiloop
