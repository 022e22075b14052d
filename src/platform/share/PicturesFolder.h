#pragma once
// Where the player keeps pictures: what `xdg-user-dir PICTURES` names, or ~/Pictures when it
// names nothing better (unset, the home folder itself, not absolute, or the tool is missing).
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace lexiloop {

class PicturesFolder {
public:
    // The answer of `xdg-user-dir PICTURES`; nullopt when it could not be asked.
    using Ask = std::function<std::optional<std::string>()>;

    // Empty when there is no home folder to fall back on.
    static std::filesystem::path Find(const std::string& home, const Ask& ask);
    // The player's: $HOME and the real tool.
    static std::filesystem::path Find();
};

}  // namespace lexiloop
