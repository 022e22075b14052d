// lexiloop-artgen: draws every background picture the game loads and previews the icons.
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include <cairo.h>

#include "IconSheet.h"
#include "platform/art/SceneCatalogue.h"
#include "platform/art/ScenePainter.h"

namespace fs = std::filesystem;
using namespace lexiloop::art;

namespace {

// Pixels of a 5.12 x 10.24 picture: crisp in a 540 x 960 window, small on disk.
constexpr int kWidth = 540;
// Twice the width, the same 1:2 shape as 5.12 x 10.24. Both sizes divide by 3 without a remainder,
// so the preview sheet gets 180 x 360 thumbnails.
constexpr int kHeight = 1080;

// The home screen cycles through these pictures, one per day.
const std::vector<int> kHomeIds{199, 198, 197, 196, 192, 189, 188, 185, 178, 168, 163, 161};
// Daily puzzles always use the default level set, whose backgroundId is 1.
const std::vector<int> kDailyIds{1};

// Adds to `ids` and leaves what is there, so main can put the home screen's ids in first; the set
// merges ids that several level sets share.
bool ReadLevelSetIds(const fs::path& assets, std::set<int>& ids) {
  std::ifstream in(assets / "Chapters" / "ChapterCollection.json");
  if (!in) {
    std::cerr << "Cannot open " << (assets / "Chapters" / "ChapterCollection.json") << "\n";
    return false;
  }
  // With exceptions switched off, broken JSON comes back as a discarded value, which the next
  // check turns into a message.
  const auto json = nlohmann::json::parse(in, nullptr, false);
  if (json.is_discarded() || !json.contains("chapters")) {
    std::cerr << "ChapterCollection.json is not a chapter collection\n";
    return false;
  }
  // A chapter without levelSets adds nothing, and a level set without backgroundId counts as
  // picture 1.
  for (const auto& chapter : json["chapters"]) {
    for (const auto& set : chapter.value("levelSets", nlohmann::json::array())) ids.insert(set.value("backgroundId", 1));
  }
  return true;
}

// Every written picture at a third of its size, side by side, to judge the set as a whole.
bool WriteBackgroundSheet(const fs::path& root, const std::string& out) {
  std::vector<fs::path> files;
  for (const char* folder : {"Progress", "Daily"}) {
    const fs::path dir = root / "Backgrounds" / folder;
    // A folder not drawn yet is skipped, so the sheet also works with one of the two.
    if (!fs::is_directory(dir)) continue;
    for (const auto& e : fs::directory_iterator(dir)) {
      if (e.path().extension() == ".png") files.push_back(e.path());
    }
  }
  // Directory order is unspecified, so sorting keeps the sheet stable. The order is by text: Daily
  // comes before Progress, and 101 before 99.
  std::sort(files.begin(), files.end());
  if (files.empty()) return false;
  constexpr int kColumns = 6;
  constexpr double kScale = 1.0 / 3;
  // A cell is 186 x 382: the thumbnail, 3 pixels of margin on each side, and room below for the
  // label.
  const int cw = kWidth / 3 + 6, ch = kHeight / 3 + 22;
  // Rounds up so that a part-filled row still gets its height: 13 files give (13 + 5) / 6 = 3
  // rows.
  const int rows = static_cast<int>((files.size() + kColumns - 1) / kColumns);
  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, cw * kColumns, ch * rows);
  cairo_t* cr = cairo_create(sheet);
  cairo_set_source_rgb(cr, 0.15, 0.15, 0.18);
  cairo_paint(cr);
  for (size_t i = 0; i < files.size(); ++i) {
    cairo_surface_t* img = cairo_image_surface_create_from_png(files[i].c_str());
    // Cells fill row by row. Index 7 is column 1 of row 1, so its picture starts at x = 189, y =
    // 385.
    const double x = static_cast<double>(i % kColumns) * cw + 3, y = static_cast<double>(i / kColumns) * ch + 3;
    // Save and restore keep the move and the scale to the picture; the label after it is placed in
    // sheet pixels.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, kScale, kScale);
    cairo_set_source_surface(cr, img, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(img);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_font_size(cr, 13);
    cairo_move_to(cr, x, y + kHeight / 3.0 + 15);
    const std::string label = files[i].parent_path().filename().string() + "/" + files[i].stem().string();
    cairo_show_text(cr, label.c_str());
  }
  cairo_destroy(cr);
  const bool ok = cairo_surface_write_to_png(sheet, out.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(sheet);
  return ok;
}

// The full run relies on the default size; --only passes its own.
bool Draw(const std::string& folder, int id, const fs::path& file, int width = kWidth, int height = kHeight) {
  ScenePainter painter(width, height);
  painter.Paint(SceneCatalogue::For(folder, id));
  if (!painter.WritePng(file.string())) {
    std::cerr << "Cannot write " << file << "\n";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Draws the background pictures of every level set, the daily puzzles and the home screen."};
  std::string assets = LEXILOOP_ARTGEN_ASSETS;
  std::string sheet;
  std::string backgroundSheet;
  std::string only;
  std::string out;
  app.add_option("--assets", assets, "assets folder to write into")->capture_default_str();
  app.add_option("--icon-sheet", sheet, "write a preview of every SVG in <assets>/Icons to this PNG and stop");
  app.add_option("--background-sheet", backgroundSheet, "write a preview of the pictures already in <assets>/Backgrounds to this PNG and stop");
  std::string svg;
  int size = 0;
  // Parsing fails when --svg comes without --size, so the initial 0 never reaches Render.
  app.add_option("--svg", svg, "draw this SVG as a square PNG of --size pixels to --out and stop (the desktop icon)")
      ->needs(app.add_option("--size", size)->check(CLI::Range(16, 1024)));
  app.add_option("--only", only, "draw one picture, e.g. Progress/101, to --out")->needs(app.add_option("--out", out));
  int width = kWidth, height = kHeight;
  app.add_option("--width", width, "pixels across for --only (the game paints at its window's size)")
      ->check(CLI::Range(16, 8192))
      ->capture_default_str();
  app.add_option("--height", height, "pixels down for --only")->check(CLI::Range(16, 8192))->capture_default_str();
  CLI11_PARSE(app, argc, argv);
  const fs::path root(assets);

  // The modes are tried in this order and the first one given wins; with none of them, the full
  // set is drawn.
  if (!svg.empty()) return IconSheet::Render(svg, size, out) ? 0 : 1;
  if (!sheet.empty()) return IconSheet::Write(root / "Icons", sheet) ? 0 : 1;
  if (!backgroundSheet.empty()) return WriteBackgroundSheet(root, backgroundSheet) ? 0 : 1;
  if (!only.empty()) {
    const auto slash = only.find('/');
    if (slash == std::string::npos) {
      std::cerr << "--only wants Folder/id\n";
      return 2;
    }
    // Progress/101 splits into the folder Progress and the id 101.
    return Draw(only.substr(0, slash), std::stoi(only.substr(slash + 1)), out, width, height) ? 0 : 1;
  }

  // Home pictures live in Progress beside those of the level sets. The set draws a shared id once
  // and gives the ids in ascending order.
  std::set<int> progress(kHomeIds.begin(), kHomeIds.end());
  if (!ReadLevelSetIds(root, progress)) return 1;
  const auto start = std::chrono::steady_clock::now();
  std::uintmax_t bytes = 0;
  int count = 0;
  for (const auto& [folder, ids] : {std::pair{std::string("Progress"), std::vector<int>(progress.begin(), progress.end())},
                                    std::pair{std::string("Daily"), kDailyIds}}) {
    const fs::path dir = root / "Backgrounds" / folder;
    fs::create_directories(dir);
    for (int id : ids) {
      const fs::path file = dir / (std::to_string(id) + ".png");
      // The first failure ends the run; pictures written before it stay on disk.
      if (!Draw(folder, id, file)) return 1;
      if (!SceneCatalogue::IsHandTuned(folder, id)) std::cout << "note: " << folder << "/" << id << " is a variant\n";
      bytes += fs::file_size(file);
      ++count;
    }
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("wrote %d pictures (%.1f MB) in %.1f s\n", count, static_cast<double>(bytes) / 1e6, seconds);
  return 0;
}
