#include "platform/storage/PrivateFolders.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace lexiloop {

bool PrivateFolders::Make(const std::filesystem::path& dir, std::string& error) {
    std::filesystem::path current;
    for (const auto& part : dir) {
        current /= part;
        if (mkdir(current.c_str(), 0700) == 0) {
            chmod(current.c_str(), 0700);  // a umask that takes the owner's bits would lock the game out
            continue;
        }
        if (errno == EEXIST) {
            struct stat st {};
            if (stat(current.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) continue;
            error = current.string() + ": exists and is not a folder";
            return false;
        }
        error = current.string() + ": cannot create folder (" + std::strerror(errno) + ")";
        return false;
    }
    return true;
}

}  // namespace lexiloop
