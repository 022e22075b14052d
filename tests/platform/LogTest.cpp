#include "platform/Log.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>

#include <fstream>
#include <sstream>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "support/QuietLog.h"
#include "support/TempDir.h"

namespace lexiloop {
namespace {

struct Line {
    std::string message, context;
    LogKind kind;
};

class LogTest : public ::testing::Test {
protected:
    void TearDown() override {
        Log::CloseFile();
        Log::SetMaxFileBytes(Log::kDefaultMaxFileBytes);
    }
    testing::QuietLog quiet;
};

TEST(QuietLog, PutsBackTheSettingItFound) {
    ASSERT_TRUE(Log::IsStderrEnabled());
    {
        testing::QuietLog outer;
        EXPECT_FALSE(Log::IsStderrEnabled());
        {
            testing::QuietLog inner;
            EXPECT_FALSE(Log::IsStderrEnabled());
        }
        EXPECT_FALSE(Log::IsStderrEnabled()) << "the inner guard turned stderr back on inside the outer one";
    }
    EXPECT_TRUE(Log::IsStderrEnabled());
}

TEST_F(LogTest, SubscribersGetEveryKindUntilTheyLeave) {
    std::vector<Line> lines;
    {
        // The subscription lasts as long as this object, so leaving the block ends it before the
        // line that must not arrive.
        LogSubscription sub([&](std::string_view m, std::string_view c, LogKind k) {
            lines.push_back({std::string(m), std::string(c), k});
        });
        Log::Info("[GameLoader] Game Ready");
        Log::Warning("[A] w");
        Log::Error("[A] e");
        Log::Exception("[A] boom", "at Step()");
    }
    Log::Info("[A] after unsubscribing");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].message, "[GameLoader] Game Ready");
    EXPECT_EQ(lines[0].kind, LogKind::Log);
    EXPECT_EQ(lines[1].kind, LogKind::Warning);
    EXPECT_EQ(lines[2].kind, LogKind::Error);
    EXPECT_EQ(lines[3].kind, LogKind::Exception);
    EXPECT_EQ(lines[3].context, "at Step()");
}

TEST_F(LogTest, ASubscriberMayLogAndUnsubscribeFromItsCallbackWithoutLooping) {
    int calls = 0;
    Log::Token token = 0;
    // The token is captured by reference because its value is known only once Subscribe returns,
    // before the first line is logged.
    token = Log::Subscribe([&](std::string_view, std::string_view, LogKind) {
        ++calls;
        Log::Warning("[Sub] logged from inside");
        Log::Unsubscribe(token);
    });
    Log::Info("[A] first");
    Log::Info("[A] second");
    // The warning logged inside is not handed back to the callback, and the second line finds it
    // gone, so the count stays at 1.
    EXPECT_EQ(calls, 1);
}

TEST_F(LogTest, WorkerThreadsMayLogAtTheSameTime) {
    // Atomic, since the callback may run on several worker threads at once; 4 threads with 100
    // lines each make 400.
    std::atomic<int> seen{0};
    LogSubscription sub([&](std::string_view, std::string_view, LogKind) { ++seen; });
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t)
        workers.emplace_back([] {
            for (int i = 0; i < 100; ++i) Log::Info("[Worker] line");
        });
    for (auto& w : workers) w.join();
    EXPECT_EQ(seen.load(), 400);
}

TEST_F(LogTest, LinesGoToTheOpenedFile) {
    testing::TempDir dir;
    ASSERT_TRUE(Log::OpenFile(dir / "earlier.log"));  // takes the lines other tests left waiting
    Log::CloseFile();
    Log::Info("[Profile] before the file was open");
    ASSERT_TRUE(Log::OpenFile(dir / "lexiloop.log"));
    Log::Error("[Database] disk full");
    Log::CloseFile();
    Log::Info("[A] not in the file");
    std::ifstream in(dir / "lexiloop.log");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("log: [Profile] before the file was open\n"), std::string::npos);
    EXPECT_LT(text.str().find("before the file"), text.str().find("error: [Database] disk full"));
    EXPECT_EQ(text.str().find("not in the file"), std::string::npos);
    // Opening fails when the folder does not exist; it is not created.
    EXPECT_FALSE(Log::OpenFile(dir / "missing-folder" / "x.log"));
}

// A file that is missing reads as empty text.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(LogTest, AFullFileMovesAsideKeepingOnePreviousFile) {
    testing::TempDir dir;
    const auto path = dir / "lexiloop.log";
    ASSERT_TRUE(Log::OpenFile(dir / "earlier.log"));
    Log::CloseFile();
    {
        std::ofstream old(path);
        old << std::string(900, 'x') << '\n';  // left by an earlier run
    }
    // The earlier 901 bytes count towards the limit: another line of over 200 would pass 1000, so
    // the old file moves aside before the first line is written.
    Log::SetMaxFileBytes(1000);
    ASSERT_TRUE(Log::OpenFile(path));
    Log::Info(std::string(200, 'a'));  // does not fit beside the earlier run's lines
    Log::Info(std::string(200, 'b'));
    EXPECT_EQ(ReadAll(path.string() + ".1").find('a'), std::string::npos);
    // At most four such lines fit in 1000 bytes, so the ten written need at least three files, and
    // a later move replaces the one holding the earlier run.
    for (int i = 0; i < 8; ++i) Log::Info(std::string(200, 'c'));
    Log::CloseFile();
    const std::string current = ReadAll(path), previous = ReadAll(path.string() + ".1");
    EXPECT_LE(current.size(), 1000u);
    EXPECT_LE(previous.size(), 1000u);
    EXPECT_NE(current.find("ccc"), std::string::npos);
    EXPECT_EQ(previous.find('x'), std::string::npos) << "only one earlier file is kept";
}

// The log holds saved games and the player's id: a file it makes, at the start or when a full one
// moves aside, is the player's alone whatever the umask.
TEST_F(LogTest, FilesTheLogMakesArePrivateWhateverTheUmask) {
    // Mask 0000 would leave a default file open to everyone, and 0277 would take away the owner's
    // own write permission.
    for (const mode_t mask : {0000, 0022, 0277}) {
        SCOPED_TRACE(mask);
        testing::TempDir dir;
        const auto path = dir / "lexiloop.log";
        const mode_t old = umask(mask);
        // Two lines of over 200 bytes cannot share 300, so the log has to move aside and both
        // files checked below exist.
        Log::SetMaxFileBytes(300);
        const bool opened = Log::OpenFile(path);
        for (int i = 0; i < 3; ++i) Log::Info(std::string(200, 'a'));
        Log::CloseFile();
        // The umask belongs to the whole process, so it is restored before an assertion can leave
        // the test.
        umask(old);
        ASSERT_TRUE(opened);
        for (const auto& file : {path, dir / "lexiloop.log.1"})
            EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
                      std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
                << file;
    }
}

}  // namespace
}  // namespace lexiloop
