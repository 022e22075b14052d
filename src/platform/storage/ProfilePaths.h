#pragma once
// Where one player's profile lives: data (database, log), cache (the shared picture) and
// config, after the XDG base-directory convention; --data-dir puts all three in one folder.
#include <filesystem>
#include <optional>

namespace lexiloop {

struct ProfilePaths {
    std::filesystem::path data;
    std::filesystem::path cache;
    std::filesystem::path config;

    // $XDG_DATA_HOME/lexiloop (default ~/.local/share/lexiloop), $XDG_CACHE_HOME/lexiloop
    // (~/.cache/lexiloop), $XDG_CONFIG_HOME/lexiloop (~/.config/lexiloop). Relative XDG values
    // are ignored, as the convention says. With `dataDir`: DIR, DIR/cache and DIR/config.
    static ProfilePaths Resolve(const std::optional<std::filesystem::path>& dataDir);

    std::filesystem::path DatabaseFile() const { return data / "lexiloop.db"; }
    std::filesystem::path LogFile() const { return data / "lexiloop.log"; }
    std::filesystem::path LockFile() const { return data / "lexiloop.lock"; }
};

}  // namespace lexiloop
