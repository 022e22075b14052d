#include "platform/render/TtfFonts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/Log.h"
#include "support/QuietLog.h"
#include "support/TempDir.h"

namespace lexiloop {
namespace {

// A chosen font file that is there but cannot be opened gives way to the packaged face, which
// measures the text as if the setting named it.
TEST(TtfFonts, AChosenFileThatCannotBeOpenedGivesWayToThePackagedFace) {
    const std::string packaged = FontLibrary::Find("Comfortaa", FontStyle::Regular);
    const std::string packagedBold = FontLibrary::Find("Comfortaa", FontStyle::Bold);
    ASSERT_FALSE(packaged.empty() || packagedBold.empty()) << "Comfortaa is not installed (fonts-comfortaa)";
    testing::TempDir dir;
    std::ifstream real(packaged, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(real), {}};
    std::ofstream(dir / "truncated.ttf", std::ios::binary) << bytes.substr(0, 2000);
    std::ofstream(dir / "text.ttf") << "this is not a font";
    std::ofstream(dir / "empty.ttf");
    std::filesystem::create_directory(dir / "folder.ttf");

    TtfFonts reference(FontLibrary({packaged, packagedBold}));
    const auto expected = reference.Advances(FontStyle::Regular, 40, "Lexiloop");
    ASSERT_GT(expected.at(0), 0.0f);
    testing::QuietLog quiet;
    for (const char* name : {"truncated.ttf", "text.ttf", "empty.ttf", "folder.ttf"}) {
        SCOPED_TRACE(name);
        const std::string damaged = (dir / name).string();
        TtfFonts fonts(FontLibrary({damaged, damaged}));
        EXPECT_NE(fonts.Font(FontStyle::Regular, 40), nullptr);
        EXPECT_NE(fonts.Font(FontStyle::Bold, 40), nullptr);
        EXPECT_EQ(fonts.Advances(FontStyle::Regular, 40, "Lexiloop"), expected);
        EXPECT_FLOAT_EQ(fonts.LineHeight(FontStyle::Regular, 40), reference.LineHeight(FontStyle::Regular, 40));
    }
}

}  // namespace
}  // namespace lexiloop
