/*
 * Saves a window placement and loads it back, then feeds Load files it must turn down. Load yields
 * an empty result when there is no usable size, while a bad position costs the position and not
 * the size.
 */
#include "platform/render/WindowGeometry.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/TempDir.h"

namespace lexiloop {
namespace {

TEST(WindowGeometry, TheWindowOpensWhereItWasLeft) {
    testing::TempDir dir;
    const auto file = dir / "config" / WindowGeometry::FILE_NAME;  // the folder is made when missing
    EXPECT_FALSE(WindowGeometry::Load(file));
    WindowPlacement p = WindowPlacement::Sized(720, 1280);
    // Negative positions are valid and must survive the round trip, unlike negative sizes.
    p.x = -40;  // on a second screen to the left
    p.y = 15;
    p.fullscreen = true;
    ASSERT_TRUE(WindowGeometry::Save(file, p));
    const auto back = WindowGeometry::Load(file);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 720);
    EXPECT_EQ(back->height, 1280);
    EXPECT_EQ(back->x, -40);
    EXPECT_EQ(back->y, 15);
    EXPECT_TRUE(back->fullscreen);
}

TEST(WindowGeometry, AnUnusableFileOpensTheDefaultWindow) {
    testing::TempDir dir;
    const auto file = dir / WindowGeometry::FILE_NAME;
    // Too little text, a width too small, a height too large and a negative width are each
    // refused.
    for (const char* text : {"", "garbage", "540", "50 960 0 0 0", "540 99999 0 0 0", "-540 960 0 0 0"}) {
        // The temporary stream replaces the old content and closes at the end of the statement, so
        // Load sees the finished file.
        std::ofstream(file) << text;
        EXPECT_FALSE(WindowGeometry::Load(file)) << text;
    }
    std::ofstream(file) << "540 960 999999 0 0\n";  // a size to keep, a place on no desktop
    const auto sized = WindowGeometry::Load(file);
    ASSERT_TRUE(sized);
    EXPECT_EQ(sized->width, 540);
    EXPECT_FALSE(sized->x);
}

}  // namespace
}  // namespace lexiloop
