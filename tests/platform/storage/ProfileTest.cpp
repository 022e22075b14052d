#include "platform/storage/Profile.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/Log.h"
#include "platform/storage/Migrations.h"
#include "support/QuietLog.h"
#include "support/TempDir.h"

namespace lexiloop {
namespace {

// Sets an environment variable, or removes it when value is null, and puts the earlier state back
// on destruction. A variable that was unset before is unset again, not left empty.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied, because the text getenv points to may change or vanish with the
        // next setenv.
        if (const char* old = std::getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    // Only the pointer is kept, so the name has to outlive the guard; the string literals used
    // here do.
    const char* name_;
    std::optional<std::string> old_;
};

std::filesystem::perms Mode(const std::filesystem::path& p) {
    // Masking with all keeps just the permission bits, including set-id and sticky, for an exact
    // comparison.
    return std::filesystem::status(p).permissions() & std::filesystem::perms::all;
}

TEST(ProfilePaths, FollowXdgAndTheDataDirOverride) {
    ScopedEnv home("HOME", "/home/ann");
    {
        ScopedEnv data("XDG_DATA_HOME", nullptr), cache("XDG_CACHE_HOME", nullptr), config("XDG_CONFIG_HOME", nullptr);
        const auto p = ProfilePaths::Resolve(std::nullopt);
        EXPECT_EQ(p.data, "/home/ann/.local/share/lexiloop");
        EXPECT_EQ(p.cache, "/home/ann/.cache/lexiloop");
        EXPECT_EQ(p.config, "/home/ann/.config/lexiloop");
    }
    {
        // The XDG rules accept absolute paths only, so the relative cache value is passed over and
        // the default under HOME is used, while data and config follow their variables.
        ScopedEnv data("XDG_DATA_HOME", "/x/data"), cache("XDG_CACHE_HOME", "relative/ignored"), config("XDG_CONFIG_HOME", "/x/cfg");
        const auto p = ProfilePaths::Resolve(std::nullopt);
        EXPECT_EQ(p.data, "/x/data/lexiloop");
        EXPECT_EQ(p.cache, "/home/ann/.cache/lexiloop");
        EXPECT_EQ(p.config, "/x/cfg/lexiloop");
        // The variables above are still set here, so this shows that an explicit folder wins over
        // them. It is used as it stands, without a lexiloop subfolder, and the cache goes inside
        // it.
        const auto o = ProfilePaths::Resolve(std::filesystem::path("/srv/p1/"));
        EXPECT_EQ(o.data, "/srv/p1/");
        EXPECT_EQ(o.cache, "/srv/p1/cache");
        EXPECT_EQ(o.DatabaseFile(), "/srv/p1/lexiloop.db");
    }
}

class ProfileTest : public ::testing::Test {
protected:
    testing::QuietLog quiet;
    testing::TempDir dir;
    ProfilePaths paths = ProfilePaths::Resolve(dir / "a/b/profile");
};

TEST_F(ProfileTest, CreatesPrivateFoldersAndADatabase) {
    std::string error;
    auto profile = Profile::Open(paths, error);
    ASSERT_TRUE(profile) << error;
    // The parents made on the way must be as private as the profile folder itself.
    for (const auto& d : {dir / "a", dir / "a/b", paths.data, paths.cache, paths.config})
        EXPECT_EQ(Mode(d), std::filesystem::perms::owner_all) << d;
    EXPECT_TRUE(std::filesystem::exists(paths.DatabaseFile()));
    EXPECT_GT(profile->database().SchemaVersion(), 0);
}

TEST_F(ProfileTest, ASecondOpenIsRefusedUntilTheFirstCloses) {
    std::string error;
    auto first = Profile::Open(paths, error);
    ASSERT_TRUE(first) << error;
    // Both opens come from one process, so the lock has to hold within a process as well, and the
    // process number in the message is this test's own.
    EXPECT_FALSE(Profile::Open(paths, error));
    EXPECT_NE(error.find(paths.data.string()), std::string::npos) << error;
    EXPECT_NE(error.find("already in use by another lexiloop (process " + std::to_string(getpid()) + ")"), std::string::npos)
        << error;
    // Destroying the profile releases the lock, so the same paths open again at once.
    first.reset();
    EXPECT_TRUE(Profile::Open(paths, error)) << error;
}

TEST_F(ProfileTest, ADamagedDatabaseIsKeptAsideAndAFreshOneOpened) {
    std::filesystem::create_directories(paths.data);
    const std::string junk = "this is not a database, but it is the player's file\n";
    std::ofstream(paths.DatabaseFile()) << junk;
    std::string error;
    auto profile = Profile::Open(paths, error);
    ASSERT_TRUE(profile) << error;
    ASSERT_TRUE(profile->recovery());
    const DatabaseRecovery& recovery = *profile->recovery();
    EXPECT_NE(recovery.problem.find("damaged database"), std::string::npos) << recovery.problem;
    EXPECT_FALSE(recovery.savedGameRecovered);
    EXPECT_EQ(recovery.keptFile.parent_path(), paths.data);
    // rfind from position 0 can match only at the start, so this is a prefix test; the rest of the
    // name is left open.
    EXPECT_EQ(recovery.keptFile.filename().string().rfind("lexiloop.db.damaged-", 0), 0u) << recovery.keptFile;
    std::ifstream in(recovery.keptFile);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), junk);
    EXPECT_EQ(profile->database().SchemaVersion(), Migrations().back().version);
}

// A lock file deleted under a running game (a cleaner, a careless rm) must not let a second game
// in, and the second game leaves no new lock file behind.
TEST_F(ProfileTest, TheGuardHoldsWhenTheLockFileIsDeleted) {
    std::string error;
    auto first = Profile::Open(paths, error);
    ASSERT_TRUE(first) << error;
    ASSERT_TRUE(std::filesystem::remove(paths.LockFile()));
    bool inUse = false;
    EXPECT_FALSE(Profile::Open(paths, error, &inUse));
    EXPECT_TRUE(inUse);
    // Unlike the refusal with the lock file in place, this message has no process number.
    EXPECT_EQ(error, paths.data.string() + ": profile is already in use by another lexiloop") << error;
    EXPECT_FALSE(std::filesystem::exists(paths.LockFile()));
    first.reset();
    EXPECT_TRUE(Profile::Open(paths, error, &inUse)) << error;
}

// The database holds the saved game; it, its write-ahead files and the folders are the player's
// alone whatever the umask, and the folders stay usable under a umask that takes the owner's bits.
TEST_F(ProfileTest, TheDatabaseIsPrivateWhateverTheUmask) {
    using std::filesystem::perms;
    // Mask 0000 takes nothing away, so privacy has to come from the code and not from the mask.
    // 0277 also strips the owner's write bit: a file created as 0600 would end up as 0400.
    const struct {
        mode_t mask;
        bool damaged;  // the database is rebuilt from a damaged file, a new file too
    } cases[] = {{0000, false}, {0022, false}, {0277, false}, {0000, true}, {0022, true}, {0277, true}};
    for (const auto& [mask, damaged] : cases) {
        // The trace prints the mask in decimal: 0022 appears as 18 and 0277 as 191.
        SCOPED_TRACE(std::to_string(mask) + (damaged ? ", rebuilt" : ""));
        testing::TempDir fresh;
        const auto p = ProfilePaths::Resolve(fresh / "profile");
        if (damaged) {
            // The folder and the damaged file are made before the umask changes, so this folder's
            // mode comes from the test and is not checked further down.
            std::filesystem::create_directories(p.data);
            std::ofstream(p.DatabaseFile()) << "not a database";
        }
        // The umask applies to the whole process. It is put back before the first ASSERT, because
        // a failing ASSERT leaves the test at once and would carry the mask into later tests.
        const mode_t old = umask(mask);
        std::string error;
        auto profile = Profile::Open(p, error);
        // The write happens under the tested mask so that the write-ahead files are created under
        // it too. The profile stays open during the checks, since SQLite deletes those files when
        // the last connection closes.
        const bool wrote = profile && profile->database().Execute("CREATE TABLE probe (x); INSERT INTO probe VALUES (1)");
        umask(old);
        ASSERT_TRUE(profile) << error;
        ASSERT_TRUE(wrote);
        for (const char* suffix : {"", "-wal", "-shm"}) {
            auto file = p.DatabaseFile();
            file += suffix;
            ASSERT_TRUE(std::filesystem::exists(file)) << file;
            EXPECT_EQ(Mode(file), perms::owner_read | perms::owner_write) << file;
        }
        if (!damaged) {
            EXPECT_EQ(Mode(p.data), perms::owner_all);
        }
    }
}

TEST_F(ProfileTest, AFolderThatCannotBeMadeIsNamed) {
    std::ofstream(dir / "plain-file") << "x";
    std::string error;
    // The error names the plain file that stands in the way, not the profile folder below it that
    // was asked for.
    EXPECT_FALSE(Profile::Open(ProfilePaths::Resolve(dir / "plain-file/profile"), error));
    EXPECT_EQ(error, (dir / "plain-file").string() + ": exists and is not a folder");
}

// Opens `paths` as an unprivileged user: in this process, or, as root (who writes through folder
// permissions, as CI runs), in a child that has become nobody. Returns the error, or "opened".
std::string OpenAsAnOrdinaryUser(const std::filesystem::path& tree, const ProfilePaths& paths) {
    std::string error;
    if (geteuid() != 0) return Profile::Open(paths, error) ? "opened" : error;
    const uid_t nobody = 65534;
    // Ownership moves to nobody so that the owner bits the test has set apply to the child; on
    // folders owned by root it would be judged by the bits for others. lchown changes a link
    // itself, not its target.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(tree))
        if (lchown(entry.path().c_str(), nobody, nobody) != 0) return "cannot hand the folder over";
    // The iterator visits what is inside the tree but not the tree's own folder.
    if (lchown(tree.c_str(), nobody, nobody) != 0) return "cannot hand the folder over";
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(pipeFds[0]);
        std::string result = "cannot become nobody";
        // The group goes first: once the user id is given up, the process may no longer change its
        // group.
        if (setgid(nobody) == 0 && setuid(nobody) == 0) result = Profile::Open(paths, error) ? "opened" : error;
        const ssize_t written = write(pipeFds[1], result.data(), result.size());
        // _exit ends the child here, without returning into the test runner or running exit
        // handlers and flushing buffers copied from the parent.
        _exit(written == static_cast<ssize_t>(result.size()) ? 0 : 1);
    }
    // The parent has to drop its copy of the write end, or read would wait forever for an end of
    // file.
    close(pipeFds[1]);
    std::string result;
    char chunk[512];
    // Reads until the child's end is closed, so a result longer than one chunk is joined. Draining
    // before waitpid also keeps the child from blocking on a full pipe.
    for (ssize_t n; (n = read(pipeFds[0], chunk, sizeof chunk)) > 0;) result.append(chunk, static_cast<std::size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return result;
}

TEST_F(ProfileTest, AFolderThatCannotBeWrittenIsNamedAndLeftEmpty) {
    std::filesystem::create_directories(paths.data);
    // Read and execute let the folder be entered and listed, so only creating files in it fails.
    std::filesystem::permissions(paths.data, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_EQ(OpenAsAnOrdinaryUser(dir.path(), paths), paths.data.string() + ": profile folder is not writable");
    EXPECT_TRUE(std::filesystem::is_empty(paths.data));
}

}  // namespace
}  // namespace lexiloop
