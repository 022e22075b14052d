/*
 * Checks asset loading against a small folder tree that is written to a temporary directory before
 * each test. The loads go through one loader rooted in that tree, while a log capture counts
 * errors, which is how the tests tell a quiet miss from a reported failure. JSON assets are asked
 * for without their extension and raw ones with it, but an override is registered under the full
 * file name.
 */
#include "platform/assets/AssetLoader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "platform/Log.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace lexiloop {
namespace {

class AssetLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Write("Levels/en/Progress/Level-7.json", R"({"id":7,"b":1,"a":2})");
        Write("Levels/en/Progress/Level-8.json", R"({"id":8,)");
        // The explicit length of 3 keeps the zero byte in the middle; read as a C string, the text
        // would end after its first byte.
        Write("Audio/beep.raw", std::string("\x01\x00\x02", 3));
        Write("outside.json", R"({"secret":true})");
    }
    void Write(const std::string& rel, const std::string& text) {
        const auto file = dir_ / ("root/" + rel);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    testing::TempDir dir_;
    // Must stay below dir_: members are built in declaration order and this initializer reads that
    // path.
    AssetLoader loader_{dir_ / "root"};
    testing::LogCapture log_;
};

TEST_F(AssetLoaderTest, LoadsDataAssetsByPathKeepingKeyOrder) {
    const auto level = loader_.LoadJson("Levels/en/Progress/Level-7");
    ASSERT_TRUE(level);
    EXPECT_EQ((*level)["id"], 7);
    // Sorted keys would give a, b, id; the file's own order is id, b, a.
    EXPECT_EQ(level->begin().key(), "id");
    EXPECT_EQ(std::next(level->begin()).key(), "b");
    EXPECT_EQ(log_.Count(LogKind::Error), 0u);
}

TEST_F(AssetLoaderTest, MissingIsAbsentQuietlyAndMalformedIsAbsentWithFileAndReason) {
    EXPECT_FALSE(loader_.LoadJson("Levels/en/Progress/Level-9999"));
    EXPECT_EQ(log_.Count(LogKind::Error), 0u);
    EXPECT_FALSE(loader_.LoadJson("Levels/en/Progress/Level-8"));
    // Asserted, not just expected, because back() below needs at least one line.
    ASSERT_EQ(log_.Count(LogKind::Error), 1u);
    const std::string& line = log_.lines.back().message;
    EXPECT_NE(line.find((dir_ / "root/Levels/en/Progress/Level-8.json").string()), std::string::npos) << line;
    EXPECT_NE(line.find("parse error"), std::string::npos) << line;
}

TEST_F(AssetLoaderTest, RawAssetsByPathWithExtension) {
    const auto bytes = loader_.LoadBytes("Audio/beep.raw");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, (std::vector<std::uint8_t>{1, 0, 2}));
    EXPECT_EQ(loader_.Locate("Audio/beep.raw"), dir_ / "root/Audio/beep.raw");
    EXPECT_FALSE(loader_.LoadText("Audio"));  // a folder is not an asset
}

TEST_F(AssetLoaderTest, PathsThatLeaveTheRootAreRefused) {
    for (const char* bad : {"../outside", "/etc/passwd", "Levels/../../outside", "Levels//x", "./Levels", "", "a\\b"})
        EXPECT_FALSE(loader_.LoadJson(bad)) << bad;
    // A missing file logs nothing, so one error for each of the seven paths shows that they were
    // refused as paths and not merely looked up and not found.
    EXPECT_EQ(log_.Count(LogKind::Error), 7u);
}

TEST_F(AssetLoaderTest, AnOverrideWinsOverTheFile) {
    loader_.AddOverride("Levels/en/Progress/Level-7.json", R"({"id":70})");
    EXPECT_EQ((*loader_.LoadJson("Levels/en/Progress/Level-7"))["id"], 70);
}

}  // namespace
}  // namespace lexiloop
