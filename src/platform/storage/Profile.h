#pragma once
// An opened player profile: its folders exist (created with mode 0700), this process holds the
// profile's lock for as long as the object lives, and the profile database is open and current.
// Opening refuses, with a one-line reason naming the path, a profile that another lexiloop
// holds, a folder that cannot be written and a database from a newer game; it then changes
// nothing there. A damaged database is moved aside and rebuilt from what can be read.
#include <memory>
#include <optional>
#include <string>

#include "platform/storage/Database.h"
#include "platform/storage/DatabaseRecovery.h"
#include "platform/storage/ProfilePaths.h"

namespace lexiloop {

class Profile {
public:
    // `inUse` (when given) tells a profile another lexiloop holds from other refusals.
    static std::unique_ptr<Profile> Open(const ProfilePaths& paths, std::string& error, bool* inUse = nullptr);
    ~Profile();
    Profile(const Profile&) = delete;
    Profile& operator=(const Profile&) = delete;

    const ProfilePaths& paths() const { return paths_; }
    Database& database() { return *database_; }
    // Hands the database to its next owner; the lock stays with the profile.
    std::unique_ptr<Database> TakeDatabase() { return std::move(database_); }
    // Set when the database was found damaged and rebuilt from what could be read.
    const std::optional<DatabaseRecovery>& recovery() const { return recovery_; }

private:
    Profile(ProfilePaths paths, int lockFd, int folderFd)
        : paths_(std::move(paths)), lockFd_(lockFd), folderFd_(folderFd) {}

    ProfilePaths paths_;
    int lockFd_;
    int folderFd_;  // locked; -1 where the file system cannot lock a folder
    std::unique_ptr<Database> database_;
    std::optional<DatabaseRecovery> recovery_;
};

}  // namespace lexiloop
