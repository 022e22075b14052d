#pragma once
// A copy of a folder whose files are links to the originals, so one can be swapped out cheaply
// (a damaged asset in an otherwise whole game).
#include <filesystem>

namespace lexiloop::testing {

inline void LinkTree(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::filesystem::create_directories(to);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(from)) {
        const auto target = to / std::filesystem::relative(entry.path(), from);
        if (entry.is_directory())
            std::filesystem::create_directories(target);
        else
            std::filesystem::create_symlink(entry.path(), target);
    }
}

}  // namespace lexiloop::testing
