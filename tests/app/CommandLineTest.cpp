/*
 * Feeds argument lists to the command line parser and checks what comes back: the parsed options,
 * or a request to exit with a code and text for one of the two outputs. Most cases need nothing
 * but the arguments. Where the result depends on the disk, as with a scenario file or a profile's
 * config, the test first writes the file into a temporary directory.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "support/TempDir.h"

namespace lexiloop {
namespace {

// Puts a program name in front, as argv[0] would be. No null pointer follows the last argument, so
// the parser has to stop at the count.
CommandLine Parse(std::initializer_list<const char*> args) {
    std::vector<const char*> argv{"lexiloop"};
    argv.insert(argv.end(), args);
    return CommandLine::Parse(static_cast<int>(argv.size()), argv.data());
}

TEST(CommandLine, HelpAndVersionPrintAndExitZero) {
    const auto help = Parse({"--help"});
    EXPECT_TRUE(help.exit);
    EXPECT_EQ(help.exitCode, 0);
    for (const char* flag : {"--data-dir", "--headless", "--script", "--bot", "--screenshot", "--after", "--window", "--clock",
                             "--offline", "--deliver-notifications", "--version"})
        EXPECT_NE(help.out.find(flag), std::string::npos) << flag;
    const auto version = Parse({"--version"});
    EXPECT_TRUE(version.exit);
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "lexiloop " LEXILOOP_VERSION "\n");
}

TEST(CommandLine, ValuesAreParsedAndScriptedModesAreHeadless) {
    testing::TempDir dir;
    const std::string scenario = (dir / "s.jsonl").string();
    // An empty file is enough here, but it must exist: a script path that names no file is
    // refused, as the bad input list below shows.
    std::FILE* f = std::fopen(scenario.c_str(), "w");
    std::fclose(f);
    const auto r = Parse({"--data-dir", "/tmp/p", "--window", "720x1280", "--clock", "2024-03-05T14:00", "--offline",
                          "--script", scenario.c_str(), "--deliver-notifications"});
    ASSERT_FALSE(r.exit) << r.err;
    const auto& o = r.options;
    EXPECT_EQ(o.dataDir, std::filesystem::path("/tmp/p"));
    EXPECT_EQ(o.windowWidth, 720);
    EXPECT_EQ(o.windowHeight, 1280);
    EXPECT_EQ(o.clock, DateTime(2024, 3, 5, 14, 0, 0));
    EXPECT_EQ(o.clock->Kind(), DateTimeKind::Local);
    // No --headless was passed; it follows from --script here, and from --bot below.
    EXPECT_TRUE(o.offline && o.deliverNotifications && o.headless);
    EXPECT_EQ(o.script, scenario);

    const auto bot = Parse({"--bot", "5", "--screenshot", "out.png", "--after", "2.5"});
    ASSERT_FALSE(bot.exit) << bot.err;
    EXPECT_EQ(bot.options.bot, 5);
    EXPECT_TRUE(bot.options.headless);
    EXPECT_DOUBLE_EQ(bot.options.screenshotAfter, 2.5);
    EXPECT_EQ(Parse({"--script", "-"}).options.script, "-");

    const auto plain = Parse({});
    ASSERT_FALSE(plain.exit);
    EXPECT_FALSE(plain.options.headless);
    EXPECT_EQ(plain.options.windowWidth, 540);
    EXPECT_EQ(plain.options.windowHeight, 960);
}

// Stored timestamps are 32-bit seconds on the local clock and the timed features reach weeks
// around now, so the clock is held a little inside 1970 .. 2038.
TEST(CommandLine, TheClockIsTakenOnlyWhereStoredTimestampsCanCarryIt) {
    // The first and last values are the exact ends of the accepted range, both included. A signed
    // 32-bit count of seconds runs out at 2038-01-19T03:14:07, about 18 days after the upper end.
    for (const char* inside : {"1970-01-15T00:00", "2024-03-05T14:00", "2037-12-31T23:59:59"}) {
        const auto r = Parse({"--clock", inside});
        EXPECT_FALSE(r.exit) << inside << ": " << r.err;
        EXPECT_EQ(r.options.clock, DateTime::ParseIso(inside, DateTimeKind::Local)) << inside;
    }
    const auto r = Parse({"--clock", "9999-12-31T23:59:59"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("from 1970-01-15T00:00:00 to 2037-12-31T23:59:59, got 9999-12-31T23:59:59"), std::string::npos)
        << r.err;
}

// The cloud server may come from the flag or from the profile's config file; the flag wins.
TEST(CommandLine, TheCloudServerComesFromTheFlagOrTheProfilesConfigFile) {
    testing::TempDir dir;
    const std::string profile = (dir / "p").string();
    // Parsed before the config file is written, so this shows the default; the same arguments give
    // the file's address further down.
    EXPECT_EQ(Parse({"--data-dir", profile.c_str()}).options.cloud, "") << "local unless asked";
    std::filesystem::create_directories(dir / "p/config");
    std::FILE* f = std::fopen((dir / "p/config/lexiloop.conf").c_str(), "w");
    std::fputs("cloud = \"http://192.168.1.5:8470\"\n", f);
    std::fclose(f);
    EXPECT_EQ(Parse({"--data-dir", profile.c_str()}).options.cloud, "http://192.168.1.5:8470");
    EXPECT_EQ(Parse({"--data-dir", profile.c_str(), "--cloud", "https://cloud.example:8443"}).options.cloud,
              "https://cloud.example:8443");
}

TEST(CommandLine, BadInputGivesOneErrorLineThenUsageAndExitTwo) {
    // Each entry is a whole command line. Some sit right beside a limit: 2038-01-01T00:00 and
    // 1970-01-14T23:59:59 are one second outside the clock's range. Others use flags that are
    // valid elsewhere but not in this combination, such as --after without --screenshot, or
    // --script together with --bot.
    const std::vector<std::vector<const char*>> bad = {
        {"--frobnicate"},
        {"stray"},
        {"--window", "540"},
        {"--window", "540x"},
        {"--window", "-540x960"},
        {"--window", "50x960"},
        {"--window", "540x960x2"},
        {"--clock", "yesterday"},
        {"--clock", "2024-02-30T10:00"},
        {"--clock", "9999-12-31T23:59:59"},
        {"--clock", "2038-01-19T03:14:07"},
        {"--clock", "2038-01-01T00:00"},
        {"--clock", "0001-01-01"},
        {"--clock", "1970-01-01T00:00"},
        {"--clock", "1970-01-14T23:59:59"},
        {"--bot", "0"},
        {"--bot", "many"},
        {"--after", "3"},
        {"--screenshot", "a.png", "--after", "-1"},
        {"--script", "/no/such/scenario.jsonl"},
        {"--script", "-", "--bot", "2"},
        {"--data-dir"},
        {"--data-dir", ""},
        {"--screenshot", ""},
        {"--cloud", "ftp://example.org"},
        {"--cloud", "http://"},
        {"--cloud-ca", "/no/such/ca.pem"},
    };
    for (const auto& args : bad) {
        // Built by hand because the Parse helper takes an initializer_list, which cannot be made
        // from a vector.
        std::vector<const char*> argv{"lexiloop"};
        argv.insert(argv.end(), args.begin(), args.end());
        const auto r = CommandLine::Parse(static_cast<int>(argv.size()), argv.data());
        SCOPED_TRACE(args.front());
        EXPECT_TRUE(r.exit);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.out.empty());
        const auto firstLineEnd = r.err.find('\n');
        ASSERT_NE(firstLineEnd, std::string::npos);
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test.
        EXPECT_EQ(r.err.rfind("lexiloop: ", 0), 0u) << r.err;
        // Everything after the first newline must equal the usage text, so an error message that
        // spread over two lines would fail here.
        EXPECT_EQ(r.err.substr(firstLineEnd + 1), CommandLine::Usage());
    }
}

}  // namespace
}  // namespace lexiloop
