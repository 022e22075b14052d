#pragma once

#include <filesystem>
#include <string>

namespace lexiloop {

// Keeps copies of stored documents that could not be read, in the profile's backup folder,
// so that nothing a player had is lost before it is replaced.
class BackupFiles {
public:
    explicit BackupFiles(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // Writes `content` to folder/name through a temporary file and a rename, synced to disk.
    // The path written, or empty (and logged) on failure or when there is no folder.
    std::filesystem::path Keep(const std::string& name, const std::string& content) const;
    const std::filesystem::path& Folder() const { return folder_; }

private:
    std::filesystem::path folder_;
};

}  // namespace lexiloop
