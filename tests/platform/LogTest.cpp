#include "platform/Log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "support/TempDir.h"

namespace lexiloop {
namespace {

struct Line {
    std::string message, context;
    LogKind kind;
};

class LogTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetStderrEnabled(false); }
    void TearDown() override {
        Log::CloseFile();
        Log::SetStderrEnabled(true);
    }
};

TEST_F(LogTest, SubscribersGetEveryKindUntilTheyLeave) {
    std::vector<Line> lines;
    {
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
    token = Log::Subscribe([&](std::string_view, std::string_view, LogKind) {
        ++calls;
        Log::Warning("[Sub] logged from inside");
        Log::Unsubscribe(token);
    });
    Log::Info("[A] first");
    Log::Info("[A] second");
    EXPECT_EQ(calls, 1);
}

TEST_F(LogTest, WorkerThreadsMayLogAtTheSameTime) {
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
    EXPECT_FALSE(Log::OpenFile(dir / "missing-folder" / "x.log"));
}

}  // namespace
}  // namespace lexiloop
