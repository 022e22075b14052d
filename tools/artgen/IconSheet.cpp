/*
 * Draws SVG icons into PNG files with librsvg on cairo image surfaces, either a whole folder on
 * one labelled sheet or a single icon at a given size. The two functions share no state: each
 * creates its surface and context, draws, writes the file and releases everything. Problems are
 * printed to stderr and turn the result false. A drawing error does not stop the PNG from being
 * written, so a false result can still leave a file behind.
 */
#include "IconSheet.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <iostream>
#include <vector>

namespace lexiloop::art {

bool IconSheet::Write(const std::filesystem::path& iconDir, const std::string& pngPath) {
  std::vector<std::filesystem::path> files;
  if (std::filesystem::is_directory(iconDir)) {
    for (const auto& entry : std::filesystem::directory_iterator(iconDir)) {
      if (entry.path().extension() == ".svg") files.push_back(entry.path());
    }
  }
  // A folder is listed in no fixed order; sorting puts the icons in the same cells each time.
  std::sort(files.begin(), files.end());
  if (files.empty()) {
    std::cerr << "No SVG files in " << iconDir << "\n";
    return false;
  }
  constexpr int kBig = 128, kSmall = 48, kCell = 200, kColumns = 5;
  // Rounds up so a part-filled last row gets its space: 11 icons in 5 columns give 15 / 5 = 3
  // rows.
  const int rows = static_cast<int>((files.size() + kColumns - 1) / kColumns);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kCell * kColumns, kCell * rows);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 0.36, 0.42, 0.62);
  cairo_paint(cr);
  bool ok = true;
  for (size_t i = 0; i < files.size(); ++i) {
    // Cells fill from left to right, then down: icon 7 is in column 2 of row 1, at x 400, y 200.
    const double x = static_cast<double>(i % kColumns) * kCell, y = static_cast<double>(i / kColumns) * kCell;
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(files[i].c_str(), &error);
    if (!handle) {
      std::cerr << files[i] << ": " << (error ? error->message : "unreadable") << "\n";
      if (error) g_error_free(error);
      ok = false;
      continue;
    }
    // Within the 200-pixel cell the large drawing covers 4 to 132 both ways. The small one covers
    // 140 to 188 across and 100 to 148 down, so they do not overlap.
    for (const auto& [size, ox, oy] : {std::tuple{kBig, 4.0, 4.0}, std::tuple{kSmall, 140.0, 100.0}}) {
      const RsvgRectangle viewport{x + ox, y + oy, static_cast<double>(size), static_cast<double>(size)};
      if (!rsvg_handle_render_document(handle, cr, &viewport, &error)) {
        std::cerr << files[i] << ": " << (error ? error->message : "cannot draw") << "\n";
        // Clearing also sets the pointer back to null, which GLib requires before it is passed to
        // the second drawing.
        if (error) g_clear_error(&error);
        ok = false;
      }
    }
    g_object_unref(handle);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 13);
    cairo_move_to(cr, x + 6, y + 150);
    cairo_show_text(cr, files[i].stem().c_str());
  }
  cairo_destroy(cr);
  // The write stands before "&& ok", so the sheet is saved even when an icon failed.
  ok = cairo_surface_write_to_png(surface, pngPath.c_str()) == CAIRO_STATUS_SUCCESS && ok;
  cairo_surface_destroy(surface);
  return ok;
}

bool IconSheet::Render(const std::filesystem::path& svg, int size, const std::string& pngPath) {
  GError* error = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_file(svg.c_str(), &error);
  if (!handle) {
    std::cerr << svg << ": " << (error ? error->message : "unreadable") << "\n";
    if (error) g_error_free(error);
    return false;
  }
  // A new image surface is fully transparent and nothing is painted first, so the icon keeps a
  // clear background, unlike on the sheet.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(surface);
  const RsvgRectangle viewport{0, 0, static_cast<double>(size), static_cast<double>(size)};
  bool ok = rsvg_handle_render_document(handle, cr, &viewport, &error);
  if (!ok) std::cerr << svg << ": " << (error ? error->message : "cannot draw") << "\n";
  if (error) g_clear_error(&error);
  g_object_unref(handle);
  cairo_destroy(cr);
  ok = cairo_surface_write_to_png(surface, pngPath.c_str()) == CAIRO_STATUS_SUCCESS && ok;
  cairo_surface_destroy(surface);
  return ok;
}

}  // namespace lexiloop::art
