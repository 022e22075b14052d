#pragma once
// Folders of the player's own files (the profile, its cache of painted pictures): made with
// mode 0700 whatever the umask, so no other user of the machine reads them.
#include <filesystem>
#include <string>

namespace lexiloop {

class PrivateFolders {
public:
    // mkdir -p; each folder this call makes gets mode 0700, existing ones keep theirs. False
    // with a one-line reason naming the folder when one cannot be made.
    static bool Make(const std::filesystem::path& dir, std::string& error);
};

}  // namespace lexiloop
