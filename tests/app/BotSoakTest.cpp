#include "app/Bot.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include <nlohmann/json.hpp>

#include "core/data/DataModelDocument.h"
#include "platform/Log.h"
#include "support/QuietLog.h"
#include "support/ScopedTimeZone.h"
#include "support/TempDir.h"

namespace lexiloop {
namespace {

// A failed open becomes an exception, which PlayUntilKilled turns into exit code 4 in the child.
std::unique_ptr<HeadlessSession> OpenSession(const std::filesystem::path& dir) {
    HeadlessSession::Options options;
    options.dataDir = dir;
    options.assetsDir = LEXILOOP_SOURCE_ASSETS;
    options.clock = DateTime(2026, 3, 2, 9, 30, 0, DateTimeKind::Local);
    std::string error;
    auto session = HeadlessSession::Open(options, error);
    if (!session) throw std::runtime_error(error);
    return session;
}

int SavedLevel(const std::string& document) {
    const auto model = DataModelDocument::Read(document);
    return model->GetInventoryValue(InventoryType::Level);
}

class BotSoak : public ::testing::Test {
protected:
    testing::QuietLog quiet;
    testing::ScopedTimeZone zone{"Europe/Berlin"};
    testing::TempDir dir;
};

TEST_F(BotSoak, TwoHundredLevelsWithARestartEveryFiftyKeepTheSavedGameSound) {
    auto session = OpenSession(dir.path());
    std::string error;
    ASSERT_TRUE(session->Start(error)) << error;
    Bot bot(*session, 7);
    for (int level = 1; level <= 200; ++level) {
        // True at levels 51, 101 and 151, so there are three restarts; level 1 also leaves
        // remainder 1 and is ruled out by the first condition.
        if (level > 1 && level % 50 == 1) {
            const auto saved = session->SavedDocument();
            ASSERT_TRUE(saved);
            ASSERT_TRUE(session->Restart(error)) << error;
            EXPECT_EQ(session->loadedDocument(), *saved)
                << "after level " << level - 1;
        }
        ASSERT_TRUE(bot.PlayLevel(error)) << "level " << level << ": " << error;
        const auto saved = session->SavedDocument();
        ASSERT_TRUE(saved);
        ASSERT_EQ(SavedLevel(*saved), level + 1);
        const DataManager& data = *session->game().dataManager;
        for (const auto* model : {data.dataModel.get(), data.preSubmitDataModel.get()}) {
            for (const InventoryData& entry : model->inventory) {
                ASSERT_GE(entry.amount, 0) << ToString(entry.type) << " after level " << level;
            }
        }
    }
    // These counts guard the test itself: a bot that no longer did these things would still pass
    // 200 levels while exercising less.
    EXPECT_GT(bot.tally().extraWords, 0);
    EXPECT_GT(bot.tally().misses, 0);
    EXPECT_GT(bot.tally().repeats, 0);
    EXPECT_GT(bot.tally().shuffles, 0);
}

// Frames between two of the child's frame reports.
constexpr int REPORT_FRAMES = 20;

// The child plays until it is killed, telling the parent of every REPORT_FRAMES frames ('F')
// and of every finished level ('L').
[[noreturn]] void PlayUntilKilled(const std::filesystem::path& dir, int reportFd, std::uint32_t seed) {
    try {
        const auto report = [reportFd](char what) {
            // _exit skips the exit handlers and the flushing of stdio buffers that the child
            // inherited from the test process through fork.
            if (write(reportFd, &what, 1) != 1) _exit(3);
        };
        auto session = OpenSession(dir);
        session->afterFrame = [&session, report] {
            if (session->frames() % REPORT_FRAMES == 0) report('F');
        };
        std::string error;
        if (!session->Start(error)) _exit(2);
        Bot bot(*session, seed);
        while (bot.PlayLevel(error)) report('L');
    } catch (...) {
    }
    _exit(4);
}

TEST_F(BotSoak, AKilledGameRestartsOnAValidSavedGameThatNeverLosesALevel) {
    std::mt19937 random(2024);
    int lastLevel = 1;
    for (int round = 0; round < 10; ++round) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            PlayUntilKilled(dir.path(), pipeFds[1], static_cast<std::uint32_t>(round));
        }
        // While the parent held its own copy of the write end, the pipe would not reach end of
        // file at the child's death, and the draining loop below would block.
        close(pipeFds[1]);
        // The kill lands at a random frame from the start-up to a few levels in, while the child
        // runs on: in a start-up, a word, a save or a screen change.
        const int reports = std::uniform_int_distribution<int>(1, 60)(random);
        // Only 'F' bytes count towards the target, so 1 to 60 reports mean a kill after roughly 20
        // to 1200 frames.
        int frames = 0;
        int levels = 0;
        char report;
        while (frames < reports) {
            ASSERT_EQ(read(pipeFds[0], &report, 1), 1) << "the child stopped playing";
            (report == 'L' ? levels : frames) += 1;
        }
        kill(child, SIGKILL);
        // Levels the child finished before the kill landed count too.
        while (read(pipeFds[0], &report, 1) == 1) levels += report == 'L';
        int status = 0;
        waitpid(child, &status, 0);
        close(pipeFds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own, status " << status;

        auto session = OpenSession(dir.path());
        std::string error;
        ASSERT_TRUE(session->Start(error)) << "after kill " << round << ": " << error;
        const auto saved = session->SavedDocument();
        ASSERT_TRUE(saved);
        EXPECT_TRUE(nlohmann::json::accept(*saved));
        std::vector<std::string> problems;
        DataModelDocument::Read(*saved, &problems);
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // vector.
        EXPECT_TRUE(problems.empty()) << problems.front();
        const int level = SavedLevel(*saved);
        // A lower bound, because the kill may land after a level is saved but before its 'L' is
        // written. With lastLevel 4 and three 'L' bytes, the saved level must be at least 7.
        EXPECT_GE(level, lastLevel + levels) << "after kill " << round;
        lastLevel = level;
    }
}

}  // namespace
}  // namespace lexiloop
