/*
 * Works out the three profile folders from an explicit folder or from the environment, without
 * creating any of them.
 */
#include "platform/storage/ProfilePaths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace lexiloop {

namespace {

std::filesystem::path Home() {
    // An empty HOME counts as unset, and the user's passwd entry is tried next.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/tmp";
}

std::filesystem::path XdgDir(const char* variable, const char* fallbackBelowHome) {
    if (const char* value = std::getenv(variable); value && *value == '/') return std::filesystem::path(value) / "lexiloop";
    return Home() / fallbackBelowHome / "lexiloop";
}

}  // namespace

ProfilePaths ProfilePaths::Resolve(const std::optional<std::filesystem::path>& dataDir) {
    if (dataDir) {
        // Made absolute so that a later change of working directory cannot move the profile;
        // "saves/../p" run from /home becomes /home/p.
        const auto root = std::filesystem::absolute(*dataDir).lexically_normal();
        return {root, root / "cache", root / "config"};
    }
    return {XdgDir("XDG_DATA_HOME", ".local/share"), XdgDir("XDG_CACHE_HOME", ".cache"),
            XdgDir("XDG_CONFIG_HOME", ".config")};
}

}  // namespace lexiloop
