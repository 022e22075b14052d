#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>

#include "app/Game.h"
#include "platform/Log.h"
#include "support/Pump.h"
#include "support/QuietLog.h"
#include "support/TempDir.h"

extern char** environ;

namespace lexiloop {
namespace {

// The child's stdout, read line by line.
class LineReader {
public:
    explicit LineReader(int fd) : fd_(fd) {}
    // One read may bring several lines or part of one, so the rest stays in the buffer for the
    // next call. At end of file or on a read error an unfinished line is not reported, so a "saved
    // 12" cut to "saved 1" is never taken for a number.
    bool Next(std::string& line) {
        for (;;) {
            const auto end = buffer_.find('\n');
            if (end != std::string::npos) {
                line = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                return true;
            }
            char chunk[4096];
            const ssize_t n = ::read(fd_, chunk, sizeof chunk);
            if (n <= 0) return false;
            buffer_.append(chunk, static_cast<std::size_t>(n));
        }
    }

private:
    int fd_;
    std::string buffer_;
};

using testing::Pump;

TEST(SaveDurabilityTest, AGameSavedBeforeAKillLoadsAtTheNextStart) {
    testing::TempDir dir;
    const std::string database = (dir / "lexiloop.db").string();
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char* argv[] = {const_cast<char*>(LEXILOOP_SAVE_LOOP), const_cast<char*>(database.c_str()), nullptr};
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, LEXILOOP_SAVE_LOOP, &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);

    // A random moment: after some number of acknowledged saves, while the child goes on saving.
    std::random_device seed;
    const int killAfter = std::uniform_int_distribution<int>(3, 150)(seed);
    LineReader reader(out[0]);
    std::string line, userId;
    int acknowledged = 0;
    while (acknowledged < killAfter && reader.Next(line)) {
        if (line.rfind("user ", 0) == 0) userId = line.substr(5);
        if (line.rfind("saved ", 0) == 0) acknowledged = std::stoi(line.substr(6));
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    while (reader.Next(line)) {
        if (line.rfind("saved ", 0) == 0) acknowledged = std::stoi(line.substr(6));
    }
    ::close(out[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own with " << WEXITSTATUS(status);
    ASSERT_EQ(userId.size(), 28u);
    ASSERT_GE(acknowledged, killAfter);

    PlatformServices services = PlatformServices::ForTests();
    std::string error;
    services.database = Database::Open(database, error);
    ASSERT_NE(services.database, nullptr) << error;
    testing::QuietLog quiet;
    Game game(std::move(services));
    game.firebaseAuthManager->Init();
    game.firebaseAuthManager->InitialSignIn();
    Pump(game);
    game.firebaseDatabaseManager->Init();
    game.dataManager->Init();
    Pump(game);
    EXPECT_EQ(game.firebaseAuthManager->GetUserId(), userId);
    ASSERT_TRUE(game.dataManager->IsReady());
    EXPECT_FALSE(game.dataManager->savedGameWasUnreadable);
    const int coins = game.dataManager->GetInventoryValue(InventoryType::Coin);
    // The save after the last acknowledged one may have finished before the kill landed.
    EXPECT_TRUE(coins == acknowledged || coins == acknowledged + 1) << coins << " after " << acknowledged;
    EXPECT_EQ(game.dataManager->GetPlayData(GameMode::Progress)->letters.size(),
              static_cast<std::size_t>(coins < 40 ? coins : coins % 40 + 1));
}

}  // namespace
}  // namespace lexiloop
