#include "app/Launcher.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/Log.h"
#include "platform/storage/Database.h"
#include "support/LaunchOutcome.h"
#include "support/TempDir.h"

namespace lexiloop {
namespace {

using testing::Launch;

TEST(Launcher, UsageErrorsExitTwoBeforeTouchingTheProfile) {
    testing::TempDir dir;
    const auto r = Launch({"--data-dir", (dir / "p").string(), "--window", "huge"});
    EXPECT_EQ(r.code, 2);
    EXPECT_FALSE(std::filesystem::exists(dir / "p"));
}

TEST(Launcher, AnUnusableProfileExitsThreeWithOneLineNamingIt) {
    testing::TempDir dir;
    const auto db = dir / "lexiloop.db";
    {
        std::string error;
        auto newer = Database::Open(db, error);
        ASSERT_TRUE(newer) << error;
        // Marks the schema as version 999, far above what the launcher knows. The block then
        // closes the database, so the bytes read next are the finished file.
        ASSERT_TRUE(newer->Execute("PRAGMA user_version=999"));
    }
    std::ifstream before(db, std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(before), {});
    const auto r = Launch({"--data-dir", dir.path().string(), "--headless"});
    EXPECT_EQ(r.code, 3);
    EXPECT_EQ(r.err.rfind("lexiloop: " + db.string() + ": database was written by a newer version", 0), 0u) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);
    std::ifstream in(db, std::ios::binary);
    // Byte for byte the same: the refused profile was neither migrated nor otherwise written to.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
    EXPECT_FALSE(std::filesystem::exists(dir / "lexiloop.log"));
}

TEST(Launcher, TheBotPlaysOnTheProfileAndItsLogHoldsTheProfileOpening) {
    testing::TempDir dir;
    const auto r = Launch({"--data-dir", dir.path().string(), "--assets", LEXILOOP_SOURCE_ASSETS, "--bot", "2"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("{\"levels\":2,"), std::string::npos) << r.out;
    // The log file of the profile also holds what was logged while the profile was opened.
    std::ifstream in(dir / "lexiloop.log");
    // Schema steps run while the database is being opened, so finding one here shows that early
    // lines reach the file too.
    const std::string log(std::istreambuf_iterator<char>(in), {});
    EXPECT_NE(log.find("[Database] Schema step 1 "), std::string::npos) << log;
}

// A line of the config file that sets nothing would be passed over without a word.
TEST(Launcher, ConfigLinesThatSetNothingAreNamedAndTheGameRunsOnTheRest) {
    testing::TempDir dir;
    std::filesystem::create_directories(dir / "config");
    std::ofstream(dir / "config/lexiloop.conf") << "# the player's settings\nrenderer = software\nwindw = 720x1280\n"
                                                   "just some words\n\n[section]\n";
    const auto r = Launch({"--data-dir", dir.path().string(), "--assets", LEXILOOP_SOURCE_ASSETS, "--bot", "1"});
    EXPECT_EQ(r.code, 0) << r.err;
    const std::string file = (dir / "config/lexiloop.conf").string();
    EXPECT_NE(r.err.find(file + " line 3: \"windw = 720x1280\" is not a setting"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(file + " line 4: \"just some words\" is not a setting"), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 2) << "the setting and the comment are fine: " << r.err;
}

// Umask 000 would leave the folders of painted pictures open to every user of the machine.
TEST(Launcher, FoldersOfPaintedPicturesArePrivateWhateverTheUmask) {
    testing::TempDir dir;
    const mode_t before = umask(0);
    const auto r = Launch({"--data-dir", (dir / "p").string(), "--assets", LEXILOOP_SOURCE_ASSETS, "--window",
                           "1080x1920", "--screenshot", (dir / "shot.png").string(), "--after", "1"});
    umask(before);
    ASSERT_EQ(r.code, 0) << r.err;
    int folders = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir / "p")) {
        if (!entry.is_directory()) continue;
        ++folders;
        struct stat st {};
        ASSERT_EQ(stat(entry.path().c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u) << entry.path();
    }
    EXPECT_TRUE(std::filesystem::exists(dir / "p/cache/Backgrounds")) << "a painting was kept";
    EXPECT_GT(folders, 3);
}

// With no font the window would show a game without a word on it.
TEST(Launcher, WithoutAnyFontAWindowOrPictureIsRefusedSayingWhatToInstall) {
    testing::TempDir dir;
    std::ofstream(dir / "fonts.conf") << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
    const char* keptConfig = std::getenv("FONTCONFIG_FILE");
    const std::string kept = keptConfig ? keptConfig : "";
    const char* keptFont = std::getenv("LEXILOOP_FONT");
    const std::string font = keptFont ? keptFont : "";
    setenv("FONTCONFIG_FILE", (dir / "fonts.conf").c_str(), 1);
    unsetenv("LEXILOOP_FONT");
    const auto r = Launch({"--data-dir", (dir / "p").string(), "--screenshot", (dir / "shot.png").string()});
    const auto bot = Launch({"--data-dir", (dir / "q").string(), "--assets", LEXILOOP_SOURCE_ASSETS, "--bot", "1"});
    if (keptConfig) setenv("FONTCONFIG_FILE", kept.c_str(), 1);
    else unsetenv("FONTCONFIG_FILE");
    if (keptFont) setenv("LEXILOOP_FONT", font.c_str(), 1);
    EXPECT_EQ(r.code, 3);
    EXPECT_EQ(r.err.rfind("lexiloop: no font to draw the game's text with was found; install the fonts-comfortaa", 0), 0u)
        << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "p")) << "nothing made before the refusal";
    EXPECT_FALSE(std::filesystem::exists(dir / "shot.png"));
    EXPECT_EQ(bot.code, 0) << "a headless run draws no text: " << bot.err;
}

}  // namespace
}  // namespace lexiloop
