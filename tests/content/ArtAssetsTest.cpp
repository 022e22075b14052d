// The committed pictures: every background the game can ask for exists at full size, and every
// icon is SVG that librsvg draws on the shared 128 x 128 canvas.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content/AssetFiles.h"
#include "core/flow/LevelSetData.h"
#include "platform/render/PixelBuffer.h"
#include "platform/render/SvgRasterizer.h"
#include "shell/background/BackgroundController.h"

namespace lexiloop {
namespace {

namespace fs = std::filesystem;

// The tests work on the source asset tree itself, without starting the game. The first merges the
// home screen's background ids with those named by the chapter collection, then passes each one
// through Picture to ExpectFullSizePicture. The second walks the icon folder, draws each SVG at
// half the canvas size and strikes its name off a list of required ones, so whatever stays on the
// list is missing.
constexpr int kBackgroundWidth = 540;
constexpr int kBackgroundHeight = 1080;
const std::vector<int> kHomeIds(BackgroundController::mainBgIds.begin(), BackgroundController::mainBgIds.end());

fs::path Picture(const std::string& folder, int id) {
  return fs::path(LEXILOOP_SOURCE_ASSETS) / "Backgrounds" / folder / (std::to_string(id) + ".png");
}

// An ASSERT leaves only this function, so a missing or unreadable picture is reported under its
// path and the caller's loop goes on to the next id.
void ExpectFullSizePicture(const fs::path& file) {
  SCOPED_TRACE(file.string());
  ASSERT_TRUE(fs::exists(file));
  const PixelBuffer picture = PixelBuffer::LoadImage(file.string());
  ASSERT_FALSE(picture.Empty()) << "not a readable image";
  EXPECT_EQ(picture.Width(), kBackgroundWidth);
  EXPECT_EQ(picture.Height(), kBackgroundHeight);
}

TEST(ArtAssets, EveryLevelSetHomeAndDailyBackgroundIsCommittedAtFullSize) {
  const auto collection = content::ReadAsset("Chapters/ChapterCollection");
  ASSERT_TRUE(collection.has_value());
  // A set, so that a background shared by several level sets is loaded once.
  std::set<int> progress(kHomeIds.begin(), kHomeIds.end());
  for (const auto& chapter : (*collection)["chapters"]) {
    for (const auto& set : chapter["levelSets"]) progress.insert(set["backgroundId"].get<int>());
  }
  // Passes only when the collection adds an id that is not a home id. Without it, an empty chapter
  // list would leave the loop below checking home pictures alone.
  ASSERT_GT(progress.size(), kHomeIds.size()) << "the collection names no backgrounds";
  for (int id : progress) ExpectFullSizePicture(Picture("Progress", id));
  // Daily puzzles always play in a default level set.
  ExpectFullSizePicture(Picture("Daily", LevelSetData{}.backgroundId));
}

TEST(ArtAssets, EveryIconIsSvgThatDrawsOnTheSharedCanvas) {
  const fs::path dir = fs::path(LEXILOOP_SOURCE_ASSETS) / "Icons";
  // The pictures the screens ask for by name, including at least five gift boxes.
  std::set<std::string> missing{"Coin", "Hint", "Dart", "MultipleHint", "Wisdom", "Candy", "Flower", "Gem",
                                "GiftBox0", "GiftBox1", "GiftBox2", "GiftBox3", "GiftBox4", "Back", "Shuffle",
                                "Settings", "Play", "Close", "Lock", "Star", "Check", "Home"};
  ASSERT_TRUE(fs::is_directory(dir));
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().extension() != ".svg") continue;
    SCOPED_TRACE(entry.path().string());
    missing.erase(entry.path().stem().string());
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("viewBox=\"0 0 128 128\""), std::string::npos);
    const PixelBuffer pixels = SvgRasterizer::Rasterize(entry.path().string(), 64, 64);
    if (pixels.Empty()) {
      ADD_FAILURE() << "librsvg cannot read it";
      continue;
    }
    int opaque = 0;
    for (int y = 0; y < pixels.Height(); ++y) {
      for (int x = 0; x < pixels.Width(); ++x) opaque += pixels.At(x, y).a > 128 ? 1 : 0;
    }
    EXPECT_GT(opaque, 64 * 64 / 10) << "draws next to nothing";
  }
  std::string names;
  for (const auto& name : missing) names += " " + name;
  EXPECT_TRUE(missing.empty()) << "missing icons:" << names;
}

}  // namespace
}  // namespace lexiloop
