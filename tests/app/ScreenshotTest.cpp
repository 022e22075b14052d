#include "app/Launcher.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <vector>

#include "platform/Log.h"
#include "platform/render/PixelBuffer.h"
#include "support/TempDir.h"

namespace lexiloop {
namespace {

struct Outcome {
    int code;
    std::string out, err;
};

Outcome Launch(std::vector<std::string> args) {
    std::vector<const char*> argv{"lexiloop"};
    for (const auto& a : args) argv.push_back(a.c_str());
    std::ostringstream out, err;
    Log::SetStderrEnabled(false);
    const int code = Launcher::Run(static_cast<int>(argv.size()), argv.data(), out, err);
    Log::SetStderrEnabled(true);
    return {code, out.str(), err.str()};
}

TEST(Screenshot, WritesThePictureAtTheAskedGameTimeWithoutADisplay) {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    testing::TempDir dir;
    const auto early = dir / "early.png", late = dir / "late.png";
    const auto a = Launch({"--data-dir", (dir / "p").string(), "--screenshot", early.string(), "--after", "0.5"});
    const auto b = Launch({"--data-dir", (dir / "p").string(), "--screenshot", late.string(), "--after", "2.5"});
    ASSERT_EQ(a.code, 0) << a.err;
    ASSERT_EQ(b.code, 0) << b.err;

    const PixelBuffer before = PixelBuffer::LoadImage(early.string());
    const PixelBuffer after = PixelBuffer::LoadImage(late.string());
    ASSERT_EQ(after.Width(), 540);
    ASSERT_EQ(after.Height(), 960);
    // The last tile of the top word is revealed one second in: pale before, warm after.
    const Rgba8 hidden = before.At(372, 288), shown = after.At(372, 288);
    EXPECT_GT(hidden.b, 200) << int(hidden.r) << "," << int(hidden.g) << "," << int(hidden.b);
    EXPECT_GT(shown.r, 200);
    EXPECT_LT(shown.b, 150);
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
