#include "ChapterCatalogue.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace lexiloop {
namespace {

struct Rgba {
  double r, g, b, a;
};

// Kept to four decimals so the stored numbers stay short and readable.
nlohmann::ordered_json ColorJson(const Rgba& c) {
  auto q = [](double v) { return std::round(v * 10000.0) / 10000.0; };
  return {{"r", q(c.r)}, {"g", q(c.g)}, {"b", q(c.b)}, {"a", q(c.a)}};
}

// One picture per background id, and the colours that read well on it. The gradients colour the
// found tiles, which must stand out from the tiles' deep rim (and dark pictures) at 3:1.
struct Palette {
  int backgroundId;
  bool dark;
  Rgba left, right;
};

const std::array<Palette, 16>& Palettes() {
  static const std::array<Palette, 16> palettes{{
      {101, false, {1.0, 0.72, 0.2, 1}, {1.0, 0.36, 0.2, 1}},     // sunrise
      {102, false, {0.55, 0.85, 0.3, 1}, {0.15, 0.6, 0.35, 1}},   // spring green
      {103, false, {0.35, 0.75, 1.0, 1}, {0.2, 0.4, 0.95, 1}},    // sky
      {104, false, {0.75, 0.55, 1.0, 1}, {0.5, 0.3, 0.9, 1}},     // lavender
      {105, false, {1.0, 0.55, 0.55, 1}, {0.9, 0.25, 0.45, 1}},   // coral
      {106, false, {0.2, 0.85, 0.8, 1}, {0.1, 0.5, 0.7, 1}},      // lagoon
      {107, false, {0.95, 0.75, 0.45, 1}, {0.8, 0.5, 0.25, 1}},   // sand
      {108, false, {1.0, 0.6, 0.8, 1}, {0.85, 0.3, 0.6, 1}},      // blossom
      {109, true, {0.42, 0.55, 1.0, 1}, {0.64, 0.38, 0.92, 1}},   // midnight
      {110, true, {0.2, 0.7, 0.45, 1}, {0.05, 0.4, 0.35, 1}},     // night forest
      {111, true, {1.0, 0.5, 0.15, 1}, {0.8, 0.15, 0.2, 1}},      // embers
      {112, true, {0.2, 0.9, 0.7, 1}, {0.3, 0.4, 0.9, 1}},        // aurora
      {113, true, {0.2, 0.7, 0.95, 1}, {0.15, 0.45, 0.8, 1}},     // deep sea
      {114, true, {0.85, 0.4, 0.75, 1}, {0.6, 0.3, 0.72, 1}},     // plum
      {115, true, {0.95, 0.85, 0.4, 1}, {0.9, 0.55, 0.2, 1}},     // starlight
      {116, true, {0.98, 0.45, 0.25, 1}, {0.8, 0.22, 0.2, 1}},    // lava
  }};
  return palettes;
}

struct Chapter {
  const char* name;
  bool dark;
  int setSize;
  std::array<const char*, 8> sets;
};

// Short sets while a player learns the game, longer ones later.
const std::vector<Chapter>& Chapters() {
  static const std::vector<Chapter> chapters{
      {"First Light", false, 10, {"Dawn", "Sunrise", "Morning", "Daybreak", "Glow", "Spark", "Ember", "Beacon"}},
      {"Meadow", false, 10, {"Clover", "Daisy", "Buttercup", "Poppy", "Thistle", "Bluebell", "Heather", "Primrose"}},
      {"Orchard", false, 20, {"Apple", "Pear", "Plum", "Cherry", "Quince", "Apricot", "Peach", "Fig"}},
      {"Riverside", false, 20, {"Brook", "Stream", "Rapids", "Ford", "Delta", "Eddy", "Willow", "Reed"}},
      {"Deep Forest", true, 30, {"Fern", "Moss", "Oak", "Birch", "Pine", "Cedar", "Maple", "Acorn"}},
      {"Coast", false, 30, {"Shell", "Tide", "Dune", "Harbor", "Lagoon", "Reef", "Cove", "Pier"}},
      {"Highlands", false, 40, {"Ridge", "Glen", "Moor", "Crag", "Summit", "Valley", "Cairn", "Peak"}},
      {"Desert", false, 40, {"Mirage", "Oasis", "Canyon", "Mesa", "Sandstone", "Cactus", "Sirocco", "Caravan"}},
      {"Tundra", true, 50, {"Frost", "Glacier", "Aurora", "Snowfield", "Icicle", "Fjord", "Polar", "Blizzard"}},
      {"Jungle", false, 50, {"Vine", "Orchid", "Monsoon", "Canopy", "Mango", "Bamboo", "Lotus", "Parrot"}},
      {"Islands", false, 50, {"Atoll", "Coral", "Palm", "Breeze", "Lantern", "Sail", "Driftwood", "Coconut"}},
      {"Volcano", true, 50, {"Ash", "Basalt", "Magma", "Obsidian", "Cinder", "Lava", "Crater", "Geyser"}},
      {"Garden", false, 50, {"Rose", "Tulip", "Lilac", "Ivy", "Jasmine", "Peony", "Iris", "Dahlia"}},
      {"Harvest", false, 50, {"Wheat", "Barley", "Pumpkin", "Cider", "Hayfield", "Granary", "Maize", "Hearth"}},
      {"Autumn", false, 50, {"Amber", "Russet", "Chestnut", "Copper", "Hazel", "Bonfire", "Mist", "Rowan"}},
      {"Winter", true, 50, {"Snowfall", "Pinecone", "Candle", "Evergreen", "Holly", "Sleigh", "Hearthstone", "Starlight"}},
      {"Night Sky", true, 50, {"Moon", "Comet", "Nebula", "Orbit", "Zenith", "Meteor", "Eclipse", "Galaxy"}},
      {"City Lights", true, 50, {"Avenue", "Plaza", "Bridge", "Tower", "Skyline", "Arcade", "Boulevard", "Rooftop"}},
      {"Mountains", false, 50, {"Alpine", "Granite", "Pass", "Ledge", "Avalanche", "Quarry", "Overlook", "Pinnacle"}},
      {"Horizon", false, 50, {"Voyage", "Compass", "Lighthouse", "Anchor", "Skyward", "Odyssey", "Legend", "Infinity"}},
  };
  return chapters;
}

// Always coins first (the results screen submits the set's rewards when the first coin lands),
// more for longer sets.
nlohmann::ordered_json Rewards(int levelCount) {
  auto item = [](int type, int amount) { return nlohmann::ordered_json{{"type", type}, {"amount", amount}}; };
  constexpr int kCoin = 2, kHint = 4, kDart = 6;
  nlohmann::ordered_json rewards = nlohmann::ordered_json::array();
  rewards.push_back(item(kCoin, 25 + levelCount * 5 / 2));
  rewards.push_back(item(kHint, levelCount >= 40 ? 2 : 1));
  if (levelCount >= 30) rewards.push_back(item(kDart, 1));
  return rewards;
}

nlohmann::ordered_json LevelSet(const char* name, int levelCount, const Palette& p, int start) {
  const Rgba ink{0.1, 0.1, 0.15, 1}, white{1, 1, 1, 1};
  const Rgba plate = p.dark ? Rgba{0.08, 0.09, 0.16, 0.78} : Rgba{1, 1, 1, 180.0 / 255.0};
  // Pale tiles with dark letters on every picture: the tiles' deep rim gives them their edge, on
  // dark pictures the pale face stands out by itself.
  const Rgba hidden{1, 1, 1, 180.0 / 255.0};
  nlohmann::ordered_json set;
  set["levelCount"] = levelCount;
  set["name"] = name;
  set["rewards"] = Rewards(levelCount);
  set["backgroundId"] = p.backgroundId;
  set["swipeAreaBgColor"] = ColorJson(plate);
  set["tileHiddenBgColor"] = ColorJson(hidden);
  set["swipeAreaTextColor"] = ColorJson(p.dark ? white : ink);
  set["tileRevealedTextColor"] = ColorJson(white);
  set["tileHintTextColor"] = ColorJson(ink);
  set["gradientLeftColor"] = ColorJson(p.left);
  set["gradientRightColor"] = ColorJson(p.right);
  set["bgTransitionInsideColor"] = ColorJson(p.left);
  set["bgTransitionOutsideColor"] = ColorJson(p.right);
  set["isDarkTheme"] = p.dark;
  set["startLevelNo"] = start;
  set["endLevelNo"] = start + levelCount - 1;
  return set;
}

}  // namespace

nlohmann::ordered_json ChapterCatalogue::Build(int levelCount) {
  nlohmann::ordered_json chapters = nlohmann::ordered_json::array();
  int n = 1;
  int chapterId = 1;
  for (const auto& c : Chapters()) {
    nlohmann::ordered_json sets = nlohmann::ordered_json::array();
    int m = n;
    for (size_t s = 0; s < c.sets.size(); ++s) {
      // Light chapters use the first eight pictures, dark ones the last eight, each set its own.
      const Palette& p = Palettes()[(c.dark ? 8 : 0) + (static_cast<size_t>(chapterId - 1) + s) % 8];
      sets.push_back(LevelSet(c.sets[s], c.setSize, p, m));
      m += c.setSize;
    }
    nlohmann::ordered_json chapter;
    chapter["chapterId"] = chapterId++;
    chapter["chapterName"] = c.name;
    chapter["levelSets"] = std::move(sets);
    chapter["startLevelNo"] = n;
    chapter["endLevelNo"] = m - 1;
    chapters.push_back(std::move(chapter));
    n = m;
  }
  if (n - 1 != levelCount) return {};
  return {{"chapters", std::move(chapters)}};
}

std::vector<int> ChapterCatalogue::BackgroundIds() {
  std::vector<int> ids;
  for (const auto& p : Palettes()) ids.push_back(p.backgroundId);
  return ids;
}

std::vector<std::pair<int, int>> ChapterCatalogue::LevelSetRanges() {
  std::vector<std::pair<int, int>> ranges;
  int n = 1;
  for (const auto& c : Chapters())
    for (size_t s = 0; s < c.sets.size(); ++s, n += c.setSize) ranges.emplace_back(n, n + c.setSize - 1);
  return ranges;
}

}  // namespace lexiloop
