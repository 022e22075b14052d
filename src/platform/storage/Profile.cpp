#include "platform/storage/Profile.h"

#include "platform/storage/DatabaseRecovery.h"
#include "platform/storage/JournalCopy.h"
#include "platform/storage/PrivateFolders.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace lexiloop {

namespace {

bool MakeFolders(const std::filesystem::path& dir, std::string& error) { return PrivateFolders::Make(dir, error); }

std::string ReadOwner(int fd) {
    char buf[32] = {};
    const ssize_t n = pread(fd, buf, sizeof buf - 1, 0);
    std::string pid(buf, n > 0 ? static_cast<std::size_t>(n) : 0);
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
    return pid;
}

std::string InUse(const ProfilePaths& paths) {
    std::string owner;
    if (const int fd = open(paths.LockFile().c_str(), O_RDONLY | O_CLOEXEC); fd >= 0) {
        owner = ReadOwner(fd);
        close(fd);
    }
    return paths.data.string() + ": profile is already in use by another lexiloop" +
           (owner.empty() ? "" : " (process " + owner + ")");
}

// The database and its -wal and -shm files, made by SQLite under the umask, to mode 0600.
void MakePrivate(const std::filesystem::path& database) {
    for (const char* suffix : {"", "-wal", "-shm"}) {
        auto file = database;
        file += suffix;
        chmod(file.c_str(), 0600);
    }
}

// True when this call made the file, with mode 0600 whatever the umask.
bool CreatePrivateFile(const std::filesystem::path& path) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    fchmod(fd, 0600);  // a umask that takes the owner's bits away gives them back
    close(fd);
    return true;
}

}  // namespace

std::unique_ptr<Profile> Profile::Open(const ProfilePaths& paths, std::string& error, bool* inUse) {
    if (!MakeFolders(paths.data, error)) return nullptr;
    if (access(paths.data.c_str(), W_OK | X_OK) != 0) {
        error = paths.data.string() + ": profile folder is not writable";
        return nullptr;
    }
    if (!MakeFolders(paths.cache, error) || !MakeFolders(paths.config, error)) return nullptr;
    // The lock is held on the folder: a lock file can be deleted under a running game and the
    // next one would lock a new file, but the folder cannot go while the profile is in it.
    int folderFd = open(paths.data.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0 && flock(folderFd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            error = InUse(paths);
            if (inUse) *inUse = true;
            close(folderFd);
            return nullptr;
        }
        // Network file systems may lock only files open for writing; the lock file guards there.
        close(folderFd);
        folderFd = -1;
    }
    const auto lockPath = paths.LockFile();
    std::error_code ec;
    const bool lockExisted = std::filesystem::exists(lockPath, ec);
    const int fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = lockPath.string() + ": cannot open the profile lock (" + std::strerror(errno) + ")";
        if (folderFd >= 0) close(folderFd);
        return nullptr;
    }
    // Still taken, for a game of an earlier version that locks only this file.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool busy = errno == EWOULDBLOCK;
        error = busy ? InUse(paths) : paths.data.string() + ": cannot lock the profile (" + std::strerror(errno) + ")";
        if (inUse) *inUse = busy;
        close(fd);
        if (folderFd >= 0) close(folderFd);
        return nullptr;
    }
    std::unique_ptr<Profile> profile(new Profile(paths, fd, folderFd));
    const std::string pid = std::to_string(getpid()) + "\n";
    if (ftruncate(fd, 0) != 0 || pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
        error = lockPath.string() + ": cannot write the profile lock (" + std::strerror(errno) + ")";
        return nullptr;
    }
    // The saved game is the player's own: private whatever the umask (SQLite gives the -wal and
    // -shm files the database's mode).
    // Before SQLite reads a journal into the database, the main file as it stands is kept: should
    // the journal be older than it, the newer game is still there for the player to choose.
    JournalCopy journalCopy(paths.DatabaseFile());
    const bool copiedForJournal = journalCopy.KeepIfJournal();
    const bool createdDatabase = CreatePrivateFile(paths.DatabaseFile());
    std::string dbError;
    bool damaged = false;
    profile->database_ = Database::Open(paths.DatabaseFile(), dbError, &damaged);
    if (!profile->database_ && damaged) {
        // What can still be read is worth more to the player than a game that will not start.
        const std::string problem = dbError;
        profile->recovery_.emplace();
        profile->database_ = DatabaseRecovery::Rebuild(paths.DatabaseFile(), problem, *profile->recovery_, dbError);
        if (profile->database_) MakePrivate(paths.DatabaseFile());  // the rebuilt file is a new one
    }
    if (!profile->database_) {
        error = paths.DatabaseFile().string() + ": " + dbError;
        if (createdDatabase) unlink(paths.DatabaseFile().c_str());  // leave the folder as we found it
        if (copiedForJournal) journalCopy.Discard();
        if (!lockExisted) unlink(lockPath.c_str());
        return nullptr;
    }
    return profile;
}

Profile::~Profile() {
    database_.reset();
    flock(lockFd_, LOCK_UN);
    close(lockFd_);
    if (folderFd_ >= 0) close(folderFd_);
}

}  // namespace lexiloop
