#include "platform/render/FontLibrary.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace lexiloop {
namespace {

TEST(FontLibrary, ASettingWinsAndAMissingFileFallsBackToAnInstalledFont) {
    const std::string installed = FontLibrary::Find("DejaVu Sans", FontStyle::Regular);
    ASSERT_FALSE(installed.empty()) << "DejaVu Sans is not installed (fonts-dejavu-core)";
    setenv("LEXILOOP_FONT", installed.c_str(), 1);
    setenv("LEXILOOP_FONT_BOLD", "/no/such/font.ttf", 1);
    const FontLibrary fonts;
    unsetenv("LEXILOOP_FONT");
    unsetenv("LEXILOOP_FONT_BOLD");
    EXPECT_EQ(fonts.PathFor(FontStyle::Regular), installed);
    EXPECT_FALSE(fonts.PathFor(FontStyle::Bold).empty());
    EXPECT_NE(fonts.PathFor(FontStyle::Bold), "/no/such/font.ttf");
    EXPECT_TRUE(FontLibrary::Find("No Such Family Anywhere", FontStyle::Bold).empty());
}

}  // namespace
}  // namespace lexiloop
