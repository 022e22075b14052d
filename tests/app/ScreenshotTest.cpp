/*
 * Runs the launcher with --screenshot and reads the picture files back as pixels. Two runs, each
 * on its own data directory, differ in how long they wait before the picture, and one pixel tells
 * their screens apart. The second test covers a failed write, which must end in exit code 1 and an
 * error that names the path.
 */
#include "app/Launcher.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "platform/Log.h"
#include "platform/render/PixelBuffer.h"
#include "support/LaunchOutcome.h"
#include "support/TempDir.h"

namespace lexiloop {
namespace {

using testing::Launch;

TEST(Screenshot, RunsTheGameFromItsStartUpForTheAskedTimeWithoutADisplay) {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    testing::TempDir dir;
    const auto loading = dir / "loading.png", level = dir / "level.png";
    const auto a = Launch({"--data-dir", (dir / "a").string(), "--screenshot", loading.string(), "--after", "0.05"});
    const auto b = Launch({"--data-dir", (dir / "b").string(), "--screenshot", level.string(), "--after", "3"});
    // Both exit codes are asserted before any picture is loaded, so a failed run stops here and
    // shows its error output.
    ASSERT_EQ(a.code, 0) << a.err;
    ASSERT_EQ(b.code, 0) << b.err;

    const PixelBuffer early = PixelBuffer::LoadImage(loading.string());
    const PixelBuffer later = PixelBuffer::LoadImage(level.string());
    ASSERT_EQ(later.Width(), 540);
    ASSERT_EQ(later.Height(), 960);
    // The loading bar's filled fifth is amber while the services start; by then it has gone.
    const Rgba8 bar = early.At(120, 780), gone = later.At(120, 780);
    EXPECT_GT(bar.r, 230);
    EXPECT_GT(bar.g, 170);
    EXPECT_LT(bar.b, 110);
    // Amber means all three limits hold at once, so one of them failing is enough.
    EXPECT_FALSE(gone.r > 230 && gone.g > 170 && gone.b < 110);
}

TEST(Screenshot, AnUnwritablePathFailsWithAMessage) {
    testing::TempDir dir;
    const auto target = dir / "no-such-folder" / "shot.png";
    const auto r = Launch({"--data-dir", (dir / "p").string(), "--screenshot", target.string()});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("cannot write the screenshot to " + target.string()), std::string::npos) << r.err;
}

}  // namespace
}  // namespace lexiloop
