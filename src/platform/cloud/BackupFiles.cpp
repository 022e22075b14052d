/*
 * Stores one document under a given name so that the final name only ever receives fully written
 * content. Keep checks the folder and the name, writes and syncs a temporary sibling through
 * WriteAll, renames it over the target, then syncs the folder. Failures up to the rename are
 * logged and return an empty path.
 */
#include "platform/cloud/BackupFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/Log.h"

namespace lexiloop {

namespace {

// write may accept fewer bytes than asked, so the loop resumes at the count done; empty content
// succeeds without a call.
bool WriteAll(int fd, const std::string& content) {
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::filesystem::path BackupFiles::Keep(const std::string& name, const std::string& content) const {
    namespace fs = std::filesystem;
    if (folder_.empty()) {
        Log::Warning("[BackupFiles] No backup folder for " + name);
        return {};
    }
    // The name must be a single path component, so the result stays directly inside the folder.
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") {
        Log::Error("[BackupFiles] Refused backup name \"" + name + "\"");
        return {};
    }
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) {
        Log::Error("[BackupFiles] Cannot create " + folder_.string() + ": " + ec.message());
        return {};
    }
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::replace, ec);
    const fs::path target = folder_ / name;
    const fs::path temp = folder_ / (name + ".tmp");
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        Log::Error("[BackupFiles] Cannot write " + temp.string() + ": " + std::strerror(errno));
        return {};
    }
    const bool written = WriteAll(fd, content) && ::fsync(fd) == 0;
    // close may overwrite errno, so the write error is saved first for the log.
    const int savedErrno = errno;
    ::close(fd);
    if (!written || ::rename(temp.c_str(), target.c_str()) != 0) {
        Log::Error("[BackupFiles] Cannot write " + target.string() + ": " + std::strerror(written ? errno : savedErrno));
        fs::remove(temp, ec);
        return {};
    }
    // Syncing the folder makes the rename itself durable; failure here is ignored because the file
    // is already in place.
    const int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return target;
}

}  // namespace lexiloop
