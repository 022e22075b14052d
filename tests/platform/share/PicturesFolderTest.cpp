/*
 * Checks which folder is picked for pictures and how child programs are run. PicturesFolder::Find
 * takes the home folder and a callable that supplies the lookup tool's answer, so its table of
 * cases starts no program. The ChildProcess tests do start real ones, so echo, false and true have
 * to be installed where they run.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/share/ChildProcess.h"
#include "platform/share/PicturesFolder.h"

namespace lexiloop {
namespace {

TEST(PicturesFolder, TakesWhatXdgNamesUnlessItNamesNothingBetterThanHome) {
    struct Case {
        std::optional<std::string> answer;
        const char* home;
        const char* expected;
    };
    // Answers carry the newline a command line tool prints: "/home/ada/Bilder\n" has to come back
    // without it.
    const Case cases[] = {
        {"/home/ada/Bilder\n", "/home/ada", "/home/ada/Bilder"},
        {"/home/ada/\n", "/home/ada", "/home/ada/Pictures"},  // the tool's answer when none is set
        {"Pictures\n", "/home/ada", "/home/ada/Pictures"},    // not absolute
        {"", "/home/ada", "/home/ada/Pictures"},
        {std::nullopt, "/home/ada", "/home/ada/Pictures"},    // the tool is missing
        {std::nullopt, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.value_or("(no answer)"));
        EXPECT_EQ(PicturesFolder::Find(c.home, [&] { return c.answer; }), std::filesystem::path(c.expected));
    }
}

TEST(ChildProcess, ReadsAProgramsOutputAndTellsAFailureFromAnEmptyAnswer) {
    std::string error;
    EXPECT_EQ(ChildProcess::Read({"echo", "one two; three"}, error), "one two; three\n") << "no shell reads it";
    // false prints nothing and exits with 1, so nullopt is what sets it apart from a program that
    // succeeded with empty output.
    EXPECT_EQ(ChildProcess::Read({"false"}, error), std::nullopt);
    EXPECT_NE(error.find("status 1"), std::string::npos) << error;
    EXPECT_EQ(ChildProcess::Read({"lexiloop-no-such-program"}, error), std::nullopt);
    EXPECT_NE(error.find("not found"), std::string::npos) << error;
}

TEST(ChildProcess, LaunchesWithoutWaitingAndReportsAProgramThatCannotStart) {
    std::string error;
    EXPECT_TRUE(ChildProcess::Launch({"true"}, error)) << error;
    EXPECT_FALSE(ChildProcess::Launch({"lexiloop-no-such-program"}, error));
    // Found but not executable: the start itself fails, in the detached child.
    EXPECT_FALSE(ChildProcess::Launch({"/etc/hostname"}, error));
    EXPECT_NE(error.find("/etc/hostname"), std::string::npos) << error;
}

}  // namespace
}  // namespace lexiloop
