#include "CurveChart.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

namespace lexiloop {
namespace {

constexpr int kWidth = 1400, kHeight = 1100;
constexpr int kDetailLevels = 200;
constexpr double kMarginLeft = 90, kMarginRight = 30, kMarginTop = 70, kMarginBottom = 60, kGap = 60, kRowGap = 38;

struct Measure {
  const char* name;
  std::function<double(const LevelMeasures&)> value;
  double low, high;  // the panel's value range
  double step;       // between grid lines
  const char* unit;  // "" or a suffix written after each grid label
  double scale;      // grid label = value / scale
  double r, g, b;
};

void Text(cairo_t* cr, double x, double y, const std::string& text, double size, bool bold = false,
          double alignX = 0.0) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  cairo_move_to(cr, x - alignX * e.x_advance, y);
  cairo_show_text(cr, text.c_str());
}

std::string Label(double v) {
  char buf[32];
  if (std::fabs(v - std::round(v)) < 1e-9) std::snprintf(buf, sizeof buf, "%.0f", v);
  else std::snprintf(buf, sizeof buf, "%.1f", v);
  return buf;
}

// One panel: axes, grid, and the line through (level, value) points.
void Panel(cairo_t* cr, double x0, double y0, double w, double h, const Measure& m, double firstLevel,
           double lastLevel, const std::vector<std::pair<double, double>>& points, const std::vector<double>& levelTicks,
           bool labelLevels) {
  auto px = [&](double level) { return x0 + (level - firstLevel) / (lastLevel - firstLevel) * w; };
  auto py = [&](double v) { return y0 + h - (std::clamp(v, m.low, m.high) - m.low) / (m.high - m.low) * h; };
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_rectangle(cr, x0, y0, w, h);
  cairo_fill(cr);
  cairo_set_line_width(cr, 1);
  for (double v = m.low; v <= m.high + 1e-9; v += m.step) {
    cairo_set_source_rgb(cr, 0.88, 0.88, 0.9);
    cairo_move_to(cr, x0, std::round(py(v)) + 0.5);
    cairo_line_to(cr, x0 + w, std::round(py(v)) + 0.5);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0.25, 0.25, 0.3);
    Text(cr, x0 - 8, py(v) + 5, Label(v / m.scale) + m.unit, 13, false, 1.0);
  }
  for (double t : levelTicks) {
    cairo_set_source_rgb(cr, 0.93, 0.93, 0.95);
    cairo_move_to(cr, std::round(px(t)) + 0.5, y0);
    cairo_line_to(cr, std::round(px(t)) + 0.5, y0 + h);
    cairo_stroke(cr);
    if (labelLevels) {
      cairo_set_source_rgb(cr, 0.25, 0.25, 0.3);
      Text(cr, px(t), y0 + h + 18, Label(t), 13, false, 0.5);
    }
  }
  cairo_set_source_rgb(cr, 0.55, 0.55, 0.6);
  cairo_rectangle(cr, x0 + 0.5, y0 + 0.5, w - 1, h - 1);
  cairo_stroke(cr);
  cairo_set_source_rgb(cr, m.r, m.g, m.b);
  cairo_set_line_width(cr, 2);
  for (size_t i = 0; i < points.size(); ++i) {
    if (i == 0) cairo_move_to(cr, px(points[i].first), py(points[i].second));
    else cairo_line_to(cr, px(points[i].first), py(points[i].second));
  }
  cairo_stroke(cr);
}

}  // namespace

bool CurveChart::Write(const std::vector<LevelMeasures>& levels, const std::vector<std::pair<int, int>>& sets,
                       const std::string& pngPath, std::string& error) {
  if (levels.empty()) {
    error = "no levels to draw";
    return false;
  }
  const int count = static_cast<int>(levels.size());
  const std::vector<Measure> measures{
      {"Wheel letters", [](const LevelMeasures& l) { return l.wheel; }, 2, 9, 1, "", 1, 0.12, 0.42, 0.8},
      {"Board words", [](const LevelMeasures& l) { return l.words; }, 1, 11, 2, "", 1, 0.85, 0.4, 0.1},
      {"Longest word (letters)", [](const LevelMeasures& l) { return l.longest; }, 2, 9, 1, "", 1, 0.2, 0.6, 0.3},
      {"Rarest word's rank", [](const LevelMeasures& l) { return l.rarestRank == 0 ? 45000 : l.rarestRank; }, 0,
       40000, 10000, "k", 1000, 0.6, 0.25, 0.7},
  };

  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 0.965, 0.965, 0.975);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0.1, 0.1, 0.15);
  Text(cr, kMarginLeft, 34, "Lexiloop difficulty curve of the committed progress levels", 22, true);

  const double panelW = (kWidth - kMarginLeft - kMarginRight - kGap) / 2;
  const double panelH = (kHeight - kMarginTop - kMarginBottom - kRowGap * static_cast<double>(measures.size())) /
                        static_cast<double>(measures.size());
  const int detail = std::min(kDetailLevels, count);
  std::vector<double> detailTicks, allTicks;
  for (int t = 0; t <= detail; t += 20) detailTicks.push_back(std::max(t, 1));
  for (int t = 0; t <= count; t += 1000) allTicks.push_back(std::max(t, 1));
  if (allTicks.back() != count) allTicks.push_back(count);

  for (size_t k = 0; k < measures.size(); ++k) {
    const Measure& m = measures[k];
    const double y0 = kMarginTop + static_cast<double>(k) * (panelH + kRowGap) + 22;
    std::vector<std::pair<double, double>> each, perSet;
    for (int no = 1; no <= detail; ++no) each.emplace_back(no, m.value(levels[static_cast<size_t>(no - 1)]));
    for (auto [first, last] : sets) {
      if (last > count) break;
      double sum = 0;
      for (int no = first; no <= last; ++no) sum += m.value(levels[static_cast<size_t>(no - 1)]);
      perSet.emplace_back((first + last) / 2.0, sum / (last - first + 1));
    }
    const bool bottom = k + 1 == measures.size();
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.15);
    Text(cr, kMarginLeft, y0 - 8, std::string(m.name) + ", levels 1-" + std::to_string(detail) + ", each level", 15, true);
    Text(cr, kMarginLeft + panelW + kGap, y0 - 8,
         std::string(m.name) + ", levels 1-" + std::to_string(count) + ", mean of each level set", 15, true);
    Panel(cr, kMarginLeft, y0, panelW, panelH, m, 1, detail, each, detailTicks, bottom);
    Panel(cr, kMarginLeft + panelW + kGap, y0, panelW, panelH, m, 1, count, perSet, allTicks, bottom);
  }
  cairo_set_source_rgb(cr, 0.25, 0.25, 0.3);
  Text(cr, kMarginLeft + panelW / 2, kHeight - 14, "level", 14, false, 0.5);
  Text(cr, kMarginLeft + panelW + kGap + panelW / 2, kHeight - 14, "level", 14, false, 0.5);

  cairo_destroy(cr);
  cairo_surface_flush(surface);
  const cairo_status_t status = cairo_surface_write_to_png(surface, pngPath.c_str());
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    error = "cannot write " + pngPath + ": " + cairo_status_to_string(status);
    return false;
  }
  return true;
}

}  // namespace lexiloop
