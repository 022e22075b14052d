/*
 * Paints a Scene description onto a cairo RGB24 surface, in design units that the device scale
 * maps to the requested pixel size. Paint runs from the sky forward to the vignette, so depth
 * comes from drawing order alone. For solid ground, MakeRidge samples a skyline, RidgePath turns
 * it into a clip, and shading, rim and decor read heights from the same samples. Random placement
 * comes from generators seeded by the scene's own values, so repainting a scene repeats its
 * picture. FinishRgba reorders the finished pixels in place, which makes it the last step, after
 * any drawing and after WritePng.
 */
#include "platform/art/ScenePainter.h"

#include <cairo.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <numbers>

namespace lexiloop::art {
namespace {

constexpr double kPi = std::numbers::pi;

// Builds a fresh generator from the seed and the index, so a lattice point has a fixed value that
// can be asked for in any order without a stored table. A negative index wraps to a large unsigned
// number, which is well defined.
double Hash01(std::uint64_t seed, long long i) {
  Rng rng(seed ^ (static_cast<std::uint64_t>(i) * 0xD6E8FEB86659FD93ull));
  return rng.Unit();
}

// Smooth 1-D value noise in [0, 1).
double ValueNoise(std::uint64_t seed, double x) {
  // Rounding down rather than towards zero keeps f in [0, 1) left of the origin too: x = -0.25
  // gives i = -1 and f = 0.75.
  const double i = std::floor(x);
  const double f = x - i;
  // The cubic has zero slope at f = 0 and f = 1, so neighbouring cells join without a kink. For
  // example f = 0.25 gives t = 0.0625 * 2.5 = 0.156.
  const double t = f * f * (3 - 2 * f);
  const auto n = static_cast<long long>(i);
  return Hash01(seed, n) * (1 - t) + Hash01(seed, n + 1) * t;
}

// Adds octaves of noise, doubling the frequency and halving the weight from one to the next.
// Dividing by the sum of the weights (1.875 for four octaves) keeps the result in the range of a
// single octave, which is why callers can subtract 0.5 to centre it. The seed moves by 101 per
// octave so that the octaves are not scaled copies of one pattern. At least one octave is needed,
// or the division is 0 / 0.
double Fbm(std::uint64_t seed, double x, int octaves = 4) {
  double sum = 0, amp = 1, norm = 0, freq = 1;
  for (int o = 0; o < octaves; ++o) {
    sum += amp * ValueNoise(seed + static_cast<std::uint64_t>(o) * 101, x * freq);
    norm += amp;
    amp *= 0.5;
    freq *= 2;
  }
  return sum / norm;
}

void AddStop(cairo_pattern_t* p, double at, Rgb c, double alpha) {
  cairo_pattern_add_color_stop_rgba(p, at, c.r, c.g, c.b, alpha);
}

// Glow that fades smoothly instead of ending in a visible ring.
void SoftGlow(cairo_t* cr, double x, double y, double inner, double outer, Rgb c, double alpha) {
  // The alpha is constant out to inner and then falls to zero at outer, which must be greater than
  // zero. The arc below extends whatever path is current, so callers have to arrive with an empty
  // one.
  cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, outer);
  // The cap at 0.99 leaves room for the fading stops even when inner reaches or exceeds outer.
  const double start = std::clamp(inner / outer, 0.0, 0.99);
  AddStop(p, 0, c, alpha);
  AddStop(p, start, c, alpha);
  for (int k = 1; k <= 6; ++k) {
    // Six stops approximate a power curve that cairo's linear blending cannot give by itself. At k
    // = 3, s is 0.5 and the alpha is 0.5^2.2, about 0.22 of full; at k = 6 it is zero, so the disc
    // has no edge.
    const double s = k / 6.0;
    AddStop(p, start + (1 - start) * s, c, alpha * std::pow(1 - s, 2.2));
  }
  cairo_set_source(cr, p);
  cairo_arc(cr, x, y, outer, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

}  // namespace

// Expects six hex digits with or without a leading '#': "#ff6b6b" becomes 1.0, 0.42, 0.42. The
// text is read as one number, so a three-digit shorthand is not expanded: "#fff" is taken as
// 0x000fff. Text without a leading hex digit makes std::stoul throw.
Rgb Hex(const std::string& hex) {
  const auto v = std::stoul(hex.substr(hex[0] == '#' ? 1 : 0), nullptr, 16);
  return {((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0};
}

// Blends channel by channel, from a at t = 0 to b at t = 1. The value of t is not clamped, so
// callers keep it within that range.
Rgb Mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Interpolates linearly between samples that lie step apart. Positions outside the samples are
// clamped to the first or last one, so callers may ask for points beyond the canvas, such as a
// valley at w_ + 60. The ridge must hold at least one sample.
double ScenePainter::Ridge::At(double x) const {
  const double f = std::clamp(x / step, 0.0, static_cast<double>(y.size() - 1));
  const auto i = static_cast<size_t>(f);
  // At the last sample there is no right-hand neighbour to blend with, so reading y[i + 1] would
  // run off the end.
  if (i + 1 >= y.size()) return y.back();
  const double t = f - static_cast<double>(i);
  return y[i] * (1 - t) + y[i + 1] * t;
}

// With pixels given, cairo draws straight into the caller's buffer, which has to hold width * 4 *
// height bytes, stays owned by the caller and must outlive the painter. With null, cairo allocates
// and frees its own memory.
ScenePainter::ScenePainter(int width, int height, std::uint8_t* pixels)
    : w_(kDesignWidth), h_(kDesignHeight), pixelWidth_(width), pixelHeight_(height),
      surface_(pixels ? cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_RGB24, width, height, width * 4)
                      : cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height)),
      cr_(nullptr) {
  // From here on drawing code works in design units whatever the output size: twice the design
  // width gives a horizontal scale of 2. The two axes scale separately, so another aspect ratio
  // stretches the picture instead of cropping it.
  cairo_surface_set_device_scale(surface_, static_cast<double>(width) / w_, static_cast<double>(height) / h_);
  cr_ = cairo_create(surface_);
}

ScenePainter::~ScenePainter() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

// Cairo reads the surface in its own xRGB layout, so this has to run before FinishRgba changes the
// byte order. A failure of any kind, such as an unwritable path, comes back as false.
bool ScenePainter::WritePng(const std::string& path) const {
  cairo_surface_flush(surface_);
  return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

// Rewrites the surface in place as R, G, B, A bytes: the word 0x00112233 becomes 11 22 33 FF. Call
// it once, after the last drawing, because cairo would still treat the bytes as xRGB and a second
// pass would shuffle the channels again.
void ScenePainter::FinishRgba() {
  cairo_surface_flush(surface_);
  unsigned char* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  for (int y = 0; y < pixelHeight_; ++y) {
    std::uint8_t* out = data + static_cast<std::ptrdiff_t>(y) * stride;
    for (int x = 0; x < pixelWidth_; ++x, out += 4) {
      std::uint32_t word = 0;  // cairo's native-endian xRGB
      // The whole pixel is copied out before its bytes are overwritten, since input and output
      // share the same memory. Shifting the word, rather than indexing bytes, gives the right
      // channels on either endianness.
      std::memcpy(&word, out, 4);
      out[0] = static_cast<std::uint8_t>(word >> 16);
      out[1] = static_cast<std::uint8_t>(word >> 8);
      out[2] = static_cast<std::uint8_t>(word);
      // The top byte of an RGB24 pixel carries no meaning in cairo, so it is set to opaque here.
      out[3] = 0xFF;
    }
  }
  // Cairo has to be told that the pixels changed behind its back, or it may go on using cached
  // contents.
  cairo_surface_mark_dirty(surface_);
}

void ScenePainter::SetSource(Rgb c, double alpha) const {
  cairo_set_source_rgba(cr_, c.r, c.g, c.b, alpha);
}

void ScenePainter::Paint(const Scene& scene) {
  cairo_set_antialias(cr_, CAIRO_ANTIALIAS_BEST);
  PaintSky(scene);
  PaintStars(scene.stars);
  PaintAurora(scene.aurora);
  PaintLight(scene.sun);
  PaintLight(scene.moon);
  PaintClouds(scene.clouds);
  PaintBalloons(scene);
  PaintBirds(scene);
  PaintClouds(scene.lowClouds);
  PaintSmoke(scene);
  // Layers go down in list order, so distant ones must come first. The order also decides
  // reflections: a lake mirrors what has been painted before it, and later layers do not show up
  // in its water.
  for (const Layer& layer : scene.layers) PaintLayer(scene, layer);
  PaintPetals(scene);
  PaintFireflies(scene);
  PaintVignette(scene);
}

void ScenePainter::PaintSky(const Scene& scene) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h_);
  // Stop positions are fractions of the height from the top. Full alpha lets the sky replace
  // whatever the surface held, so no separate clearing step is needed.
  for (const auto& [at, c] : scene.sky) AddStop(p, at, c, 1);
  cairo_set_source(cr_, p);
  cairo_paint(cr_);
  cairo_pattern_destroy(p);
}

void ScenePainter::PaintStars(const Stars& stars) {
  // This test comes first, so a count of zero switches off the milky way as well.
  if (stars.count <= 0) return;
  Rng rng(stars.seed);
  const double yMax = stars.yMax * h_;
  if (stars.milkyWay) {
    // A diagonal band of faint light and crowded small stars.
    const double ax = -0.1 * w_, ay = 0.42 * h_, bx = 1.1 * w_, by = 0.02 * h_;
    const double len = std::hypot(bx - ax, by - ay);
    // Unit normal of the band, so that off below is a distance in design units measured straight
    // across it.
    const double nx = -(by - ay) / len, ny = (bx - ax) / len;
    for (int i = 0; i < 46; ++i) {
      const double t = rng.Unit();
      // The sum of two uniform draws peaks in the middle, so glows crowd towards the band's centre
      // line and thin out up to 45 units either side. The small stars below add three draws for a
      // rounder spread of up to 75 units.
      const double off = (rng.Unit() + rng.Unit() - 1) * 45;
      SoftGlow(cr_, ax + (bx - ax) * t + nx * off, ay + (by - ay) * t + ny * off, 0, rng.Range(40, 95),
               Rgb{0.85, 0.8, 1.0}, 0.07 * stars.brightness);
    }
    for (int i = 0; i < 900; ++i) {
      const double t = rng.Unit();
      const double off = (rng.Unit() + rng.Unit() + rng.Unit() - 1.5) * 50;
      const double x = ax + (bx - ax) * t + nx * off, y = ay + (by - ay) * t + ny * off;
      // Stars skipped here have not drawn their brightness and radius yet, so changing yMax also
      // changes the random sequence for the stars that follow.
      if (y > yMax) continue;
      SetSource({1, 1, 1}, rng.Range(0.15, 0.6) * stars.brightness);
      cairo_arc(cr_, x, y, rng.Range(0.35, 0.9), 0, 2 * kPi);
      cairo_fill(cr_);
    }
  }
  for (int i = 0; i < stars.count; ++i) {
    const double x = rng.Unit() * w_;
    // The exponent pulls stars towards the top of the sky: a draw of 0.5 lands at 0.38 of yMax
    // instead of half way.
    const double y = std::pow(rng.Unit(), 1.4) * yMax;
    // Sizes run from 0.5 to 2.4, but the fourth power makes large ones rare: a draw of 0.5 gives
    // 0.62.
    const double size = 0.5 + std::pow(rng.Unit(), 4) * 1.9;
    // Full brightness at the top, falling to a quarter at yMax, so the stars die away towards the
    // horizon.
    const double fade = 1 - 0.75 * y / yMax;
    const double alpha = std::min(1.0, (0.3 + 0.7 * rng.Unit()) * stars.brightness * fade);
    const Rgb tint = Mix({1, 0.93, 0.8}, {0.8, 0.88, 1}, rng.Unit());
    // Passing 1.6 takes a draw above about 0.87, so roughly one star in eight gets the glow and
    // the cross-shaped sparkle.
    if (size > 1.6) {
      SoftGlow(cr_, x, y, 0, size * 5, tint, 0.25 * alpha);
      SetSource(tint, 0.55 * alpha);
      cairo_set_line_width(cr_, 0.9);
      cairo_move_to(cr_, x - size * 4, y);
      cairo_line_to(cr_, x + size * 4, y);
      cairo_move_to(cr_, x, y - size * 4);
      cairo_line_to(cr_, x, y + size * 4);
      cairo_stroke(cr_);
    }
    SetSource(tint, alpha);
    cairo_arc(cr_, x, y, size, 0, 2 * kPi);
    cairo_fill(cr_);
  }
}

// Draws the curtain as thin vertical columns, each with its own gradient. Height, lower edge and
// brightness come from noise at different seeds and scales, so they vary independently along x.
void ScenePainter::PaintAurora(const Aurora& aurora) {
  if (!aurora.on) return;
  const double step = 2;
  const double phase = Hash01(aurora.seed, 3) * 2 * kPi;
  for (double x = 0; x < w_; x += step) {
    // The lower edge wanders by up to 0.05 of the height from noise, plus 0.045 from a sine that
    // makes 1.4 waves across the canvas.
    const double base = aurora.y * h_ + (Fbm(aurora.seed, x / 150) - 0.5) * 0.1 * h_ +
                        std::sin(x / w_ * 2 * kPi * 1.4 + phase) * 0.045 * h_;
    const double height = aurora.height * h_ * (0.45 + 0.9 * Fbm(aurora.seed + 5, x / 70));
    const double glow = 0.2 + 0.8 * std::pow(Fbm(aurora.seed + 9, x / 22), 1.6);
    // The curtain's lower hem is brightest and blurs out downwards.
    const double hem = 0.05 * h_;
    const double span = height + hem;
    // The gradient runs upwards, from below the hem to the top of the curtain, so offset hem /
    // span falls exactly on base. With a height of 0.2 and a hem of 0.05 of the canvas, the
    // brightest stop is at 0.2 and the blended one at 0.2 + 0.3 * 0.8 = 0.44.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, base + hem, 0, base - height);
    AddStop(p, 0, aurora.low, 0);
    AddStop(p, hem / span * 0.6, aurora.low, 0.25 * glow);
    AddStop(p, hem / span, aurora.low, 0.7 * glow);
    AddStop(p, hem / span + 0.3 * (1 - hem / span), Mix(aurora.low, aurora.high, 0.5), 0.3 * glow);
    AddStop(p, 1, aurora.high, 0);
    cairo_set_source(cr_, p);
    cairo_rectangle(cr_, x, base - height, step, span);
    cairo_fill(cr_);
    cairo_pattern_destroy(p);
  }
}

void ScenePainter::PaintLight(const Light& light) {
  if (!light.on) return;
  const double x = light.x * w_, y = light.y * h_, r = light.r * w_;
  // Drawn before the crescent clip is set, so the halo stays a full circle even around a thin
  // moon.
  SoftGlow(cr_, x, y, r, r * light.glowSize, light.glow, light.glowAlpha);
  cairo_save(cr_);
  if (light.crescent != 0) {
    // The dark part of the moon lets the sky through.
    cairo_rectangle(cr_, 0, 0, w_, h_);
    // The circle winds against the rectangle, so under the winding rule it becomes a hole in the
    // clip. The sign of crescent picks the side: 0.5 with r = 40 cuts a circle of radius 39.2
    // centred 20 to the right and 5 above the moon's centre.
    cairo_arc_negative(cr_, x + light.crescent * r, y - 0.25 * light.crescent * r, r * 0.98, 2 * kPi, 0);
    cairo_clip(cr_);
  }
  cairo_pattern_t* p = cairo_pattern_create_radial(x - 0.3 * r, y - 0.3 * r, 0, x, y, r);
  AddStop(p, 0, Mix(light.core, {1, 1, 1}, 0.5), 1);
  AddStop(p, 0.7, light.core, 1);
  AddStop(p, 1, Mix(light.core, light.glow, light.moon ? 0.25 : 0.5), 1);
  cairo_set_source(cr_, p);
  cairo_arc(cr_, x, y, r, 0, 2 * kPi);
  cairo_fill(cr_);
  cairo_pattern_destroy(p);
  if (light.moon) {
    // The spots are seeded from the light's position, so they stay put between paints but
    // rearrange when the moon is moved.
    Rng rng(static_cast<std::uint64_t>(x * 31 + y));
    for (int i = 0; i < 6; ++i) {
      // A spot reaches at most 0.65 + 0.2 = 0.85 of the radius from the centre, so it stays inside
      // the disc. The crescent clip is still active and cuts the spots as well.
      const double a = rng.Range(0, 2 * kPi), d = rng.Range(0.1, 0.65) * r;
      SetSource(Mix(light.core, light.glow, 0.8), 0.22);
      cairo_arc(cr_, x + std::cos(a) * d, y + std::sin(a) * d, rng.Range(0.08, 0.2) * r, 0, 2 * kPi);
      cairo_fill(cr_);
    }
  }
  cairo_restore(cr_);
}

void ScenePainter::Cloud(double cx, double cy, double w, const Clouds& style, Rng& rng) {
  cairo_save(cr_);
  // The clip box ends at cy, which is what makes the underside flat: the end circles and bumps are
  // drawn whole and lose everything below that line.
  cairo_rectangle(cr_, cx - w, cy - w, 2 * w, w);
  cairo_clip(cr_);
  const double hb = w * 0.16;
  cairo_new_path(cr_);
  // Flat-bottomed body with round ends, then bumps along the top.
  cairo_arc(cr_, cx - w / 2 + hb, cy, hb, 0, 2 * kPi);
  cairo_close_path(cr_);
  cairo_arc(cr_, cx + w / 2 - hb, cy, hb, 0, 2 * kPi);
  cairo_close_path(cr_);
  cairo_rectangle(cr_, cx - w / 2 + hb, cy - hb, w - 2 * hb, 2 * hb);
  const int bumps = rng.Int(3, 4);
  double top = cy;
  for (int k = 0; k < bumps; ++k) {
    // With three bumps t is 1/6, 1/2 and 5/6, and edge is 0.53, 1 and 0.53. Before jitter the
    // radii are then 0.17, 0.23 and 0.17 of the width, so the cloud is tallest in the middle.
    const double t = (k + 0.5) / bumps;
    const double bx = cx - w / 2 + w * (0.18 + 0.64 * t) + rng.Range(-0.04, 0.04) * w;
    const double edge = 1 - std::abs(t - 0.5) * 1.4;
    const double r = w * (0.1 + 0.13 * edge) * rng.Range(0.85, 1.15);
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, bx, cy - r * 0.45, r, 0, 2 * kPi);
    // A bump's highest point is its centre offset plus its radius, 0.45 r + r above cy. The
    // gradient starts at the highest bump so that the light colour meets the real top.
    top = std::min(top, cy - r * 1.45);
  }
  cairo_pattern_t* p = cairo_pattern_create_linear(0, top, 0, cy);
  AddStop(p, 0, style.light, style.alpha);
  AddStop(p, 0.55, Mix(style.light, style.shade, 0.3), style.alpha);
  AddStop(p, 1, style.shade, style.alpha);
  cairo_set_source(cr_, p);
  // The overlapping parts are filled as one path under the winding rule. Even-odd would leave
  // holes at the overlaps, and filling the parts one by one would make them denser there when
  // alpha is below 1.
  cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
  cairo_fill(cr_);
  cairo_pattern_destroy(p);
  cairo_restore(cr_);
}

void ScenePainter::PaintClouds(const Clouds& clouds) {
  Rng rng(clouds.seed);
  for (int i = 0; i < clouds.count; ++i) {
    // Gives each cloud its own slot with jitter inside it, stretched from -0.1 to 1.1 of the width
    // so that clouds can run off both sides. With five clouds, the first one with a draw of 0.5
    // sits at 0.1 * 1.2 - 0.1 = 0.02. A count of zero never reaches the division.
    const double cx = ((i + rng.Range(0.1, 0.9)) / clouds.count * 1.2 - 0.1) * w_;
    const double cy = rng.Range(clouds.yMin, clouds.yMax) * h_;
    const double w = rng.Range(clouds.sizeMin, clouds.sizeMax) * w_;
    Cloud(cx, cy, w, clouds, rng);
  }
}

// Samples the skyline of a layer from left to right, with y growing downwards as in cairo, so
// higher ground has smaller values. It also records summits and the valleys to their right.
// PaintLayer shades between them and finds valleys by binary search, so valleyXs has to be in
// ascending order.
ScenePainter::Ridge ScenePainter::MakeRidge(const Layer& layer) const {
  Ridge ridge;
  // The two extra samples carry the ridge past the right edge, so lines and lookups there have
  // real ground under them.
  const auto n = static_cast<size_t>(std::ceil(w_ / ridge.step)) + 2;
  ridge.y.resize(n);
  Rng rng(layer.seed);
  const double base = layer.baseY * h_, amp = layer.amplitude * h_;
  auto xAt = [&](size_t i) { return static_cast<double>(i) * ridge.step; };
  switch (layer.ground) {
    case Ground::Hills:
    case Ground::Dunes: {
      // Half of peaks is the number of waves across the width, so peaks = 4 gives two dunes, or
      // two main swells of a hill.
      const double f = layer.peaks * 0.5;
      const double p1 = rng.Range(0, 2 * kPi), p2 = rng.Range(0, 2 * kPi), p3 = rng.Range(0, 2 * kPi);
      double lastPhase = -1;
      for (size_t i = 0; i < n; ++i) {
        const double u = xAt(i) / w_;
        double h;
        if (layer.ground == Ground::Dunes) {
          // A long windward rise, a sharp crest and a short steep slip face.
          const double phase = f * u + p1 / (2 * kPi) - std::floor(f * u + p1 / (2 * kPi));
          const double crest = 0.8;
          // A crest is noted when the phase passes 0.8 and a valley when it wraps back from near 1
          // to near 0. The initial lastPhase of -1 keeps the first sample from counting as either.
          if (lastPhase >= 0 && lastPhase < crest && phase >= crest) ridge.peakXs.push_back(xAt(i));
          if (lastPhase >= 0 && phase < lastPhase) ridge.valleyXs.push_back(xAt(i));
          lastPhase = phase;
          // Climbs a quarter sine to 1 at the crest and drops to 0 over the last fifth of the
          // cycle: phase 0.4 gives 0.71, phase 0.9 gives 0.41.
          const double shape = phase < crest ? std::sin(kPi / 2 * phase / crest)
                                             : 1 - std::pow((phase - crest) / (1 - crest), 0.75);
          h = 0.8 * shape + 0.2 * (0.5 + 0.5 * std::sin(2 * kPi * 1.3 * u + p2));
        } else {
          // The three weights add up to 1, so h stays within 0 and 1 and the hills stay between
          // baseY and one amplitude above it.
          h = 0.5 + 0.5 * (0.62 * std::sin(2 * kPi * f * u + p1) + 0.28 * std::sin(2 * kPi * 2.1 * f * u + p2) +
                           0.1 * std::sin(2 * kPi * 4.3 * f * u + p3));
        }
        ridge.y[i] = base - amp * h;
      }
      // Gives the last crest a valley beyond the right edge to shade towards. Hills leave peakXs
      // empty and get their summits from the scan at the end.
      if (!ridge.peakXs.empty()) ridge.valleyXs.push_back(w_ + 60.0);
      break;
    }
    case Ground::Island: {
      const double a = layer.x0 * w_, b = layer.x1 * w_;
      for (size_t i = 0; i < n; ++i) {
        const double x = xAt(i);
        // Beyond the shores the sine below would turn negative, and a fractional power of that is
        // NaN, so those samples take the waterline height instead.
        if (x <= a || x >= b) {
          ridge.y[i] = base;
          continue;
        }
        const double t = (x - a) / (b - a);
        const double hump = std::pow(std::sin(kPi * t), 0.8) * (0.8 + 0.2 * Fbm(layer.seed, x / 40));
        ridge.y[i] = base - amp * hump;
      }
      break;
    }
    case Ground::Mountains: {
      // Summits and saddles joined by straight slopes, roughened by fractal noise.
      std::vector<std::pair<double, double>> ctrl;
      // The first and last control points lie outside the canvas, so slopes run off both sides
      // instead of ending at the edge.
      ctrl.push_back({-0.15 * w_, amp * rng.Range(0.1, 0.4)});
      for (int k = 0; k < layer.peaks; ++k) {
        // The jitter is at most 0.24 of a slot, so a summit stays in its own slot. With four peaks
        // the first one lies at 0.125 plus or minus 0.06 of the width.
        const double px = ((k + 0.5) / layer.peaks + rng.Range(-0.12, 0.12) / layer.peaks * 2) * w_;
        ctrl.push_back({px, amp * rng.Range(0.62, 1.0)});
        ridge.peakXs.push_back(px);
        if (k + 1 < layer.peaks) {
          const double vx = ((k + 1.0) / layer.peaks + rng.Range(-0.06, 0.06)) * w_;
          ctrl.push_back({vx, amp * rng.Range(0.12, 0.45)});
          ridge.valleyXs.push_back(vx);
        }
      }
      ctrl.push_back({1.15 * w_, amp * rng.Range(0.1, 0.4)});
      ridge.valleyXs.push_back(1.15 * w_);
      // The index c moves forwards along the control points together with x, so they must be in
      // ascending order. The segment found is then interpolated linearly.
      size_t c = 0;
      for (size_t i = 0; i < n; ++i) {
        const double x = xAt(i);
        while (c + 2 < ctrl.size() && x > ctrl[c + 1].first) ++c;
        const double t = std::clamp((x - ctrl[c].first) / (ctrl[c + 1].first - ctrl[c].first), 0.0, 1.0);
        const double h = ctrl[c].second * (1 - t) + ctrl[c + 1].second * t;
        // Noise is centred on zero and shifts the slope by at most 0.11 of the amplitude, times
        // jag. A jag of zero leaves straight lines.
        const double noise = (Fbm(layer.seed + 17, x / 55, 5) - 0.5) * 0.22 * amp * layer.jag;
        ridge.y[i] = base - h - noise;
      }
      break;
    }
    case Ground::Volcano: {
      const double mid = 0.5 * (layer.x0 + layer.x1) * w_, half = 0.5 * (layer.x1 - layer.x0) * w_;
      const double crater = 0.07 * w_;
      for (size_t i = 0; i < n; ++i) {
        const double x = xAt(i);
        const double d = std::abs(x - mid);
        double h;
        // The crater is a shallow dip, 0.94 in the middle and 1 at its rim. Outside it the flank
        // steepens towards the top: half way down, the height is 0.5^1.7, about 0.31. The layer
        // has to be wider than the crater, 0.14 of the canvas, for the flank formula to hold.
        if (d < crater) {
          h = 0.94 + 0.06 * std::pow(d / crater, 2);
        } else {
          const double t = std::min(1.0, (d - crater) / (half - crater));
          h = std::pow(1 - t, 1.7);
        }
        const double noise = (Fbm(layer.seed + 3, x / 30, 4) - 0.5) * 0.05 * amp;
        ridge.y[i] = base - amp * h - noise;
      }
      // The summit is recorded at the right-hand rim, so the shadow covers the right flank and
      // leaves the crater and left side lit.
      ridge.peakXs.push_back(mid + crater);
      ridge.valleyXs.push_back(mid + half + 40);
      break;
    }
    case Ground::Mesas: {
      // Flat tops on sheer cliffs that stand on sloping aprons of scree.
      std::vector<std::pair<double, double>> ctrl;
      double x = -0.1 * w_;
      bool high = rng.Unit() < 0.5;
      double prev = amp * 0.1;
      ctrl.push_back({x, prev});
      while (x < 1.1 * w_) {
        const double width = (high ? rng.Range(0.12, 0.28) : rng.Range(0.1, 0.35)) * w_;
        const double h = high ? amp * rng.Range(0.5, 1.0) : amp * rng.Range(0.05, 0.3);
        const double wall = rng.Range(6, 12), apron = rng.Range(18, 34);
        // The cliff stands on an apron that reaches 30% of the height difference. Going from 20 up
        // to 120, the foot is at 20 + 30 = 50: the apron climbs from 20 to 50 and the wall from 50
        // to 120.
        const double foot = std::min(prev, h) + 0.3 * std::abs(h - prev);
        if (h > prev) {
          ctrl.push_back({x - apron, prev});
          ctrl.push_back({x, foot});
          ctrl.push_back({x + wall, h});
        } else {
          ctrl.push_back({x + wall, foot});
          ctrl.push_back({x + wall + apron, h});
          // Drops to the right count as shaded faces, from the edge of the flat top to the end of
          // the scree. Rises face the light and are not recorded.
          ridge.peakXs.push_back(x);
          ridge.valleyXs.push_back(x + wall + apron);
        }
        ctrl.push_back({x + width, h * rng.Range(0.97, 1.0)});
        prev = h;
        x += width;
        high = !high;
      }
      // On a rise the apron starts left of x, before the end point of the previous stretch that
      // was already added, so the points need sorting before the walk below.
      std::sort(ctrl.begin(), ctrl.end());
      size_t c = 0;
      for (size_t i = 0; i < n; ++i) {
        const double xi = xAt(i);
        while (c + 2 < ctrl.size() && xi > ctrl[c + 1].first) ++c;
        // Two control points can share the same x where a stretch ends and a wall begins. The
        // minimum width avoids dividing by zero there.
        const double span = std::max(1e-6, ctrl[c + 1].first - ctrl[c].first);
        const double t = std::clamp((xi - ctrl[c].first) / span, 0.0, 1.0);
        const double h = ctrl[c].second * (1 - t) + ctrl[c + 1].second * t;
        ridge.y[i] = base - h - (Fbm(layer.seed + 5, xi / 20, 3) - 0.5) * 4;
      }
      break;
    }
    case Ground::Sea:
    case Ground::Lake:
      std::fill(ridge.y.begin(), ridge.y.end(), base);
      break;
  }
  if (ridge.peakXs.empty()) {
    // Summits of smooth ground: the local highs of the ridge.
    for (size_t i = 1; i + 1 < n; ++i) {
      // Smaller y is higher ground, so a local minimum is a summit. Strict on the left and not on
      // the right, the tests count a flat top once, at its left end.
      if (ridge.y[i] < ridge.y[i - 1] && ridge.y[i] <= ridge.y[i + 1]) ridge.peakXs.push_back(xAt(i));
      if (ridge.y[i] > ridge.y[i - 1] && ridge.y[i] >= ridge.y[i + 1]) ridge.valleyXs.push_back(xAt(i));
    }
    ridge.valleyXs.push_back(w_ + 60.0);
  }
  return ridge;
}

// Leaves the closed outline as the current path for the caller to clip or fill. An island is
// closed just below its waterline, because there is water rather than land beneath it; other
// ground goes down past the bottom of the canvas.
void ScenePainter::RidgePath(const Ridge& ridge, const Layer& layer) const {
  cairo_new_path(cr_);
  if (layer.ground == Ground::Island) {
    const double bottom = layer.baseY * h_ + 2;
    cairo_move_to(cr_, layer.x0 * w_, bottom);
    for (size_t i = 0; i < ridge.y.size(); ++i) {
      const double x = static_cast<double>(i) * ridge.step;
      if (x > layer.x0 * w_ && x < layer.x1 * w_) cairo_line_to(cr_, x, ridge.y[i]);
    }
    cairo_line_to(cr_, layer.x1 * w_, bottom);
    cairo_close_path(cr_);
    return;
  }
  cairo_move_to(cr_, -2, h_ + 2);
  for (size_t i = 0; i < ridge.y.size(); ++i) cairo_line_to(cr_, static_cast<double>(i) * ridge.step, ridge.y[i]);
  cairo_line_to(cr_, w_ + 2, h_ + 2);
  cairo_close_path(cr_);
}

void ScenePainter::PaintLayer(const Scene& scene, const Layer& layer) {
  // Mist goes down before the ground, so it veils the layers behind while this one stands clear in
  // front. With baseY 0.6 and amplitude 0.1 the band runs from 0.41 to 0.62 of the height.
  if (layer.mist > 0) {
    const double top = (layer.baseY - layer.amplitude * 1.4 - 0.05) * h_;
    const double bottom = (layer.baseY + 0.02) * h_;
    cairo_pattern_t* p = cairo_pattern_create_linear(0, top, 0, bottom);
    AddStop(p, 0, layer.mistColour, 0);
    AddStop(p, 0.7, layer.mistColour, layer.mist * 0.7);
    AddStop(p, 1, layer.mistColour, layer.mist);
    cairo_set_source(cr_, p);
    cairo_rectangle(cr_, 0, top, w_, bottom - top);
    cairo_fill(cr_);
    cairo_pattern_destroy(p);
  }
  // Sea and lake share the mist but have no skyline, so they leave before the ridge, rim and decor
  // steps.
  if (layer.ground == Ground::Sea) return PaintSea(scene, layer);
  if (layer.ground == Ground::Lake) return PaintLake(scene, layer);

  const Ridge ridge = MakeRidge(layer);
  const double top = *std::min_element(ridge.y.begin(), ridge.y.end());
  const double bottom = layer.ground == Ground::Island ? layer.baseY * h_ : h_;
  cairo_save(cr_);
  RidgePath(ridge, layer);
  // Everything up to the matching restore is cut to the silhouette, which is why the snow, rows,
  // bands and shadows below can overshoot it freely.
  cairo_clip(cr_);
  {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, top, 0, bottom);
    AddStop(p, 0, layer.top, 1);
    AddStop(p, 1, layer.bottom, 1);
    cairo_set_source(cr_, p);
    cairo_paint(cr_);
    cairo_pattern_destroy(p);
  }
  if (layer.snowLine > 0) {
    const double line = layer.snowLine * h_;
    cairo_new_path(cr_);
    cairo_move_to(cr_, 0, 0);
    cairo_line_to(cr_, w_, 0);
    for (double x = w_; x >= 0; x -= 4) {
      const double zig = (Fbm(layer.seed + 29, x / 14, 3) - 0.5) * 0.05 * h_;
      // The lower edge of the snow is the jagged line or 0.09 of the height below the skyline,
      // whichever is higher up. Leaving out the zigzag, with h_ 1000 and a line at 400: ground at
      // 200 has snow down to 290, ground at 350 down to 400, and ground at 450 has none because
      // the clip hides it.
      cairo_line_to(cr_, x, std::min(line + zig, ridge.At(x) + 0.09 * h_ + zig));
    }
    cairo_close_path(cr_);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, top, 0, line + 0.03 * h_);
    AddStop(p, 0, {1, 1, 1}, 1);
    AddStop(p, 1, Mix(layer.top, {1, 1, 1}, 0.7), 1);
    cairo_set_source(cr_, p);
    cairo_fill(cr_);
    cairo_pattern_destroy(p);
  }
  if (layer.decor == Decor::Lavender) {
    // Rows running towards a point on the horizon.
    const double vx = 0.5 * w_, vy = top - 0.06 * h_;
    const int rows = 15;
    for (int k = -rows; k <= rows; ++k) {
      // Rows are 0.11 of the width apart at the bottom and 0.068 wide, so strips of plain ground
      // show between them. Their shared tip lies above the ridge, where the clip hides it.
      const double bx = vx + k * 0.11 * w_;
      const double half = 0.034 * w_;
      cairo_pattern_t* p = cairo_pattern_create_linear(0, top, 0, h_);
      AddStop(p, 0, Mix(layer.decorColour, layer.top, 0.6), 1);
      AddStop(p, 1, layer.decorColour, 1);
      cairo_set_source(cr_, p);
      cairo_move_to(cr_, vx, vy);
      cairo_line_to(cr_, bx - half, h_);
      cairo_line_to(cr_, bx + half, h_);
      cairo_close_path(cr_);
      cairo_fill(cr_);
      cairo_pattern_destroy(p);
    }
    Rng rng(layer.seed + 41);
    for (int i = 0; i < 700; ++i) {
      // The square root puts more flowers near the viewer, in step with the widening fan. The
      // sideways offset and the dot size grow with the same t, so flowers stay on their rows and
      // shrink with distance.
      const double t = std::sqrt(rng.Unit());
      const int k = rng.Int(-rows, rows);
      const double y = vy + (h_ - vy) * t;
      if (y < top) continue;
      const double x = vx + k * 0.11 * w_ * t + rng.Range(-0.03, 0.03) * w_ * t;
      SetSource(Mix(layer.decorColour, {1, 1, 1}, rng.Range(0.15, 0.45)), 0.9);
      cairo_arc(cr_, x, y, 0.6 + 2.6 * t * rng.Range(0.6, 1.0), 0, 2 * kPi);
      cairo_fill(cr_);
    }
  }
  if (layer.ground == Ground::Mesas) {
    Rng rng(layer.seed + 13);
    for (double y = top + 10; y < h_; y += rng.Range(12, 26)) {
      SetSource(Mix(layer.bottom, {0.3, 0.1, 0.05}, 0.3), 0.16);
      cairo_rectangle(cr_, 0, y, w_, rng.Range(2, 5));
      cairo_fill(cr_);
    }
  }
  const bool faceted = layer.ground == Ground::Mountains || layer.ground == Ground::Mesas ||
                       layer.ground == Ground::Volcano || layer.ground == Ground::Dunes;
  if (layer.shade > 0 && !faceted) {
    // Soft ground: each column darkens or lightens with the slope, fading downwards.
    const Rgb dark = Mix(layer.bottom, {0.05, 0.04, 0.18}, 0.55);
    const Rgb lit = Mix(layer.top, {1, 1, 0.9}, 0.6);
    const double depth = std::max(0.05 * h_, layer.amplitude * h_ * (layer.ground == Ground::Dunes ? 2.2 : 1.2));
    for (size_t i = 1; i + 1 < ridge.y.size(); ++i) {
      // Dunes keep their sharp crests; hills are smoothed so the light rolls over them.
      const size_t reach = layer.ground == Ground::Dunes ? 1 : 5;
      const size_t a0 = i < reach ? 0 : i - reach, a1 = std::min(ridge.y.size() - 1, i + reach);
      // With y growing downwards, a positive slope is ground falling to the right, which is
      // darkened; rising ground is lightened at 0.6 of the strength. A slope of 0.2 on a hill
      // gives f = 0.5, half the layer's shade.
      const double slope = (ridge.y[a1] - ridge.y[a0]) / (static_cast<double>(a1 - a0) * ridge.step);
      const double f = std::clamp(slope * (layer.ground == Ground::Dunes ? 5.0 : 2.5), -1.0, 1.0);
      if (std::abs(f) < 0.02) continue;
      // The column is centred on its sample and starts slightly above the ridge, leaving the clip
      // to form the actual edge.
      const double x = static_cast<double>(i) * ridge.step - ridge.step / 2, y = ridge.y[i] - 2;
      cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + depth);
      const Rgb c = f > 0 ? dark : lit;
      const double a = f > 0 ? layer.shade * f : layer.shade * 0.6 * -f;
      AddStop(p, 0, c, a);
      AddStop(p, 1, c, 0);
      cairo_set_source(cr_, p);
      cairo_rectangle(cr_, x, y, ridge.step, depth);
      cairo_fill(cr_);
      cairo_pattern_destroy(p);
    }
  }
  if (layer.shade > 0 && faceted) {
    const Rgb dark = Mix(layer.bottom, {0.05, 0.04, 0.18}, 0.55);
    for (double px : ridge.peakXs) {
      // Takes the first valley to the right of the summit; the added 1 passes over a valley at
      // practically the same spot. Without one, the shadow runs to a point beyond the right edge.
      auto next = std::upper_bound(ridge.valleyXs.begin(), ridge.valleyXs.end(), px + 1);
      const double vx = next == ridge.valleyXs.end() ? w_ + 60.0 : *next;
      const double py = ridge.At(px);
      cairo_new_path(cr_);
      cairo_move_to(cr_, px, py);
      for (double x = px; x <= std::min(vx, w_ + 3.0); x += ridge.step) cairo_line_to(cr_, x, ridge.At(x));
      if (layer.ground == Ground::Dunes) {
        // The slip face's shadow sweeps down and back under the crest.
        const double vy = ridge.At(vx);
        cairo_curve_to(cr_, vx, vy + 0.3 * (h_ - vy), vx - 0.04 * w_, h_, vx - 0.06 * w_, h_ + 2);
        cairo_line_to(cr_, px - 0.12 * w_, h_ + 2);
        cairo_curve_to(cr_, px - 0.06 * w_, py + 0.5 * (h_ - py), px, py + 0.08 * h_, px, py);
      } else {
        // Ends the shadow as a wedge leaning right. With a summit at 100 and a valley at 300, its
        // foot runs from 320 back to 156, so the left part of the mountain stays lit right down.
        cairo_line_to(cr_, vx + (vx - px) * 0.1, h_ + 2);
        cairo_line_to(cr_, px + (vx - px) * 0.28, h_ + 2);
      }
      cairo_close_path(cr_);
      SetSource(dark, layer.shade);
      cairo_fill(cr_);
    }
  }
  if (layer.ground == Ground::Volcano && layer.lava) {
    const double mid = 0.5 * (layer.x0 + layer.x1) * w_;
    const double crater = ridge.At(mid);
    // The clip is still on, so this glow lights the cone itself and does not spread into the sky.
    SoftGlow(cr_, mid, crater, 0, 0.16 * w_, layer.decorColour, 0.8);
    Rng rng(layer.seed + 7);
    for (int k = 0; k < 4; ++k) {
      const double sx = mid + rng.Range(-0.05, 0.05) * w_;
      const double ex = mid + rng.Range(-0.3, 0.3) * w_;
      const double ey = crater + rng.Range(0.1, 0.22) * h_;
      // Each stream is stroked twice along the same curve, first wide and faint for the heat, then
      // narrow and bright for the core.
      for (int pass = 0; pass < 2; ++pass) {
        cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr_, pass == 0 ? 12 : 3.5);
        SetSource(pass == 0 ? layer.decorColour : Mix(layer.decorColour, {1, 1, 0.7}, 0.6), pass == 0 ? 0.35 : 0.95);
        cairo_move_to(cr_, sx, crater + 4);
        cairo_curve_to(cr_, sx + (ex - sx) * 0.2, crater + (ey - crater) * 0.4, ex - (ex - sx) * 0.3,
                       crater + (ey - crater) * 0.6, ex, ey);
        cairo_stroke(cr_);
      }
    }
  }
  // Dropping the clip here lets the rim show its full width and lets trees and grass rise above
  // the skyline.
  cairo_restore(cr_);

  if (layer.rim > 0) {
    cairo_new_path(cr_);
    bool started = false;
    for (size_t i = 0; i < ridge.y.size(); ++i) {
      const double x = static_cast<double>(i) * ridge.step;
      // Samples outside an island's shores are flat placeholders at the waterline; stroking them
      // would draw a line across the water.
      if (layer.ground == Ground::Island && (x <= layer.x0 * w_ || x >= layer.x1 * w_)) continue;
      if (!started) cairo_move_to(cr_, x, ridge.y[i] + 1);
      else cairo_line_to(cr_, x, ridge.y[i] + 1);
      started = true;
    }
    SetSource(Mix(layer.top, {1, 1, 0.95}, 0.55), layer.rim);
    cairo_set_line_width(cr_, 2.2);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr_);
  }
  PaintDecor(layer, ridge);
}

void ScenePainter::PaintSea(const Scene& scene, const Layer& layer) {
  const double hz = layer.baseY * h_;
  cairo_pattern_t* p = cairo_pattern_create_linear(0, hz, 0, h_);
  AddStop(p, 0, layer.top, 1);
  AddStop(p, 1, layer.bottom, 1);
  cairo_set_source(cr_, p);
  cairo_rectangle(cr_, 0, hz, w_, h_ - hz);
  cairo_fill(cr_);
  cairo_pattern_destroy(p);
  SetSource(Mix(layer.top, {1, 1, 1}, 0.6), 0.6);
  cairo_rectangle(cr_, 0, hz, w_, 1.5);
  cairo_fill(cr_);

  Rng rng(layer.seed);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
  for (const Light* light : {&scene.sun, &scene.moon}) {
    // A light that is off or has sunk below the horizon casts no reflection.
    if (!light->on || light->y * h_ > hz) continue;
    const double lx = light->x * w_, r = light->r * w_;
    for (double y = hz + 3; y < h_; y += rng.Range(4, 8)) {
      // Strokes widen and fade towards the viewer: half way down, before jitter, the half-width is
      // 1.7 times the light's radius and the alpha about 0.3. The wavelets further down use the
      // same generator, so switching a light on or off moves them too.
      const double t = (y - hz) / (h_ - hz);
      const double width = r * (0.5 + 2.4 * t) * rng.Range(0.5, 1.1);
      const double alpha = 0.75 * std::pow(1 - t, 1.3) * rng.Range(0.5, 1.0);
      SetSource(Mix(light->glow, light->core, 0.5), alpha);
      cairo_set_line_width(cr_, 1.5 + 2.5 * t);
      const double x = lx + rng.Range(-0.3, 0.3) * r * (1 + t);
      cairo_move_to(cr_, x - width, y);
      cairo_line_to(cr_, x + width, y);
      cairo_stroke(cr_);
    }
  }
  for (int i = 0; i < 110; ++i) {
    // An exponent below 1 shifts wavelets towards the viewer: a draw of 0.5 gives 0.57.
    const double t = std::pow(rng.Unit(), 0.8);
    const double y = hz + 4 + (h_ - hz - 4) * t;
    const double x = rng.Unit() * w_;
    const double len = 6 + 46 * t * rng.Range(0.5, 1.0);
    SetSource(Mix(layer.top, {1, 1, 1}, 0.6), 0.28 * (1 - 0.4 * t));
    cairo_set_line_width(cr_, 1 + 1.8 * t);
    cairo_move_to(cr_, x - len / 2, y);
    cairo_line_to(cr_, x + len / 2, y);
    cairo_stroke(cr_);
  }
}

// Mirrors the picture painted so far about the shoreline, then tints it and adds glints. The
// reflection is laid down in strips two units high, each shifted sideways by its own amount to
// look like ripples.
void ScenePainter::PaintLake(const Scene& scene, const Layer& layer) {
  const double y0 = layer.baseY * h_;
  cairo_surface_flush(surface_);
  double scaleX = 1, scaleY = 1;
  cairo_surface_get_device_scale(surface_, &scaleX, &scaleY);
  // Only the rows the reflection reads are copied (the shore's mirror image of the lake, and two
  // more each side for the filter): a full copy is another whole picture of memory.
  const int first = std::clamp(static_cast<int>(std::floor((2 * y0 - h_) * scaleY)) - 2, 0, pixelHeight_ - 1);
  // With h_ 1000, the shore at 700 and a scale of 1, the bottom row mirrors row 400, so rows 398
  // to 701 are copied. The lower bound of first + 1 keeps the copy at least one row high.
  const int last = std::clamp(static_cast<int>(std::ceil(y0 * scaleY)) + 2, first + 1, pixelHeight_);
  const double top = first / scaleY;
  cairo_surface_t* snap = cairo_image_surface_create(CAIRO_FORMAT_RGB24, pixelWidth_, last - first);
  cairo_surface_set_device_scale(snap, scaleX, scaleY);
  {
    cairo_t* c = cairo_create(snap);
    cairo_set_source_surface(c, surface_, 0, -top);
    cairo_paint(c);
    cairo_destroy(c);
  }
  for (double y = y0; y < h_; y += 2) {
    const double t = (y - y0) / (h_ - y0);
    // The sideways shift grows from at most 0.6 units at the shore to 5.6 at the bottom, and the
    // seed sets where the wave starts.
    const double dx = std::sin(y * 0.45 + layer.seed) * (0.6 + 5 * t);
    cairo_save(cr_);
    cairo_rectangle(cr_, 0, y, w_, 2);
    cairo_clip(cr_);
    cairo_pattern_t* p = cairo_pattern_create_for_surface(snap);
    cairo_matrix_t m;
    // The matrix takes canvas positions to positions in the copy: y becomes 2 * y0 - top - y. With
    // the shore at 700 and top 398, row 750 reads row 252 of the copy, which is canvas row 650, as
    // far above the shore as 750 is below.
    cairo_matrix_init(&m, 1, 0, 0, -1, -dx, 2 * y0 - top);
    cairo_pattern_set_matrix(p, &m);
    // When the lake fills more than half the height, the mirror image would reach above the
    // canvas. Padding repeats the edge row there instead of leaving it empty.
    cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
    cairo_set_source(cr_, p);
    cairo_paint(cr_);
    cairo_pattern_destroy(p);
    cairo_restore(cr_);
  }
  cairo_surface_destroy(snap);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, h_);
  // The tint thickens from 0.3 to 0.85, so the reflection is clearest at the shore and sinks into
  // the water colour near the viewer.
  AddStop(p, 0, layer.top, 0.3);
  AddStop(p, 0.5, layer.bottom, 0.6);
  AddStop(p, 1, layer.bottom, 0.85);
  cairo_set_source(cr_, p);
  cairo_rectangle(cr_, 0, y0, w_, h_ - y0);
  cairo_fill(cr_);
  cairo_pattern_destroy(p);
  SetSource({1, 1, 1}, 0.35);
  cairo_rectangle(cr_, 0, y0, w_, 1.2);
  cairo_fill(cr_);
  Rng rng(layer.seed);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 70; ++i) {
    const double t = rng.Unit();
    const double y = y0 + 4 + (h_ - y0) * t;
    const double x = rng.Unit() * w_;
    const double len = 8 + 40 * t;
    SetSource({1, 1, 1}, 0.18);
    cairo_set_line_width(cr_, 1 + 1.5 * t);
    cairo_move_to(cr_, x - len / 2, y);
    cairo_line_to(cr_, x + len / 2, y);
    cairo_stroke(cr_);
  }
  (void)scene;
}

// The base is the y of the foot and h the full height. Three overlapping tiers are drawn from the
// top down, widening as they go: the first spans 1.0 to 0.58 of h above the base, the last 0.52 to
// 0.10, where it covers the top of the trunk.
void ScenePainter::Pine(double x, double base, double h, Rgb colour) {
  SetSource(Mix(colour, {0.15, 0.08, 0.05}, 0.5));
  cairo_rectangle(cr_, x - h * 0.035, base - h * 0.16, h * 0.07, h * 0.16);
  cairo_fill(cr_);
  for (int i = 0; i < 3; ++i) {
    const double apex = base - h + i * 0.24 * h;
    const double low = apex + 0.42 * h;
    const double half = (0.16 + 0.07 * i) * h;
    cairo_move_to(cr_, x, apex);
    cairo_line_to(cr_, x + half, low);
    cairo_curve_to(cr_, x + half * 0.4, low - 0.05 * h, x - half * 0.4, low - 0.05 * h, x - half, low);
    cairo_close_path(cr_);
    SetSource(colour);
    // The path is kept because the clip below needs the same tier outline; the clip then uses it
    // up, leaving an empty path for the next tier.
    cairo_fill_preserve(cr_);
    // A lit flank makes the silhouette read as a tree, not a spike.
    cairo_save(cr_);
    cairo_clip(cr_);
    cairo_rectangle(cr_, x - half, apex, half, low - apex);
    SetSource(Mix(colour, {1, 1, 0.9}, 0.5), 0.12);
    cairo_fill(cr_);
    cairo_restore(cr_);
  }
}

void ScenePainter::RoundTree(double x, double base, double h, Rgb colour) {
  SetSource(Mix(colour, {0.25, 0.12, 0.05}, 0.65));
  cairo_move_to(cr_, x - h * 0.04, base);
  cairo_line_to(cr_, x - h * 0.02, base - h * 0.55);
  cairo_line_to(cr_, x + h * 0.02, base - h * 0.55);
  cairo_line_to(cr_, x + h * 0.04, base);
  cairo_close_path(cr_);
  cairo_fill(cr_);
  // The top of the crown comes out at 0.62 + 1.25 * 0.3 = 0.995 of h, so h is close to the full
  // height of the tree.
  const double cy = base - h * 0.62, r = h * 0.3;
  cairo_new_path(cr_);
  cairo_arc(cr_, x, cy - r * 0.25, r, 0, 2 * kPi);
  // Starts a separate circle; without it cairo would draw a line from the previous arc to this
  // one.
  cairo_new_sub_path(cr_);
  cairo_arc(cr_, x - r * 0.6, cy + r * 0.25, r * 0.72, 0, 2 * kPi);
  cairo_new_sub_path(cr_);
  cairo_arc(cr_, x + r * 0.62, cy + r * 0.22, r * 0.75, 0, 2 * kPi);
  SetSource(colour);
  cairo_fill_preserve(cr_);
  cairo_save(cr_);
  cairo_clip(cr_);
  SetSource(Mix(colour, {1, 0.95, 0.6}, 0.35), 0.25);
  cairo_arc(cr_, x - r * 0.35, cy - r * 0.55, r * 0.75, 0, 2 * kPi);
  cairo_fill(cr_);
  SetSource(Mix(colour, {0.05, 0.05, 0.15}, 0.5), 0.25);
  cairo_arc(cr_, x + r * 0.6, cy + r * 0.8, r * 0.9, 0, 2 * kPi);
  cairo_fill(cr_);
  cairo_restore(cr_);
}

// Draws its lean and leaves from the caller's generator, so a palm also affects the placement and
// size of the decor that comes after it.
void ScenePainter::Palm(double x, double base, double h, Rgb colour, Rng& rng) {
  const double lean = rng.Range(-0.25, 0.25) * h;
  const double tx = x + lean, ty = base - h;
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
  SetSource(colour);
  cairo_move_to(cr_, x - h * 0.035, base);
  cairo_curve_to(cr_, x - h * 0.02, base - h * 0.5, tx - lean * 0.2 - h * 0.02, ty + h * 0.3, tx - h * 0.018, ty);
  cairo_line_to(cr_, tx + h * 0.018, ty);
  cairo_curve_to(cr_, tx - lean * 0.2 + h * 0.02, ty + h * 0.3, x + h * 0.02, base - h * 0.5, x + h * 0.035, base);
  cairo_close_path(cr_);
  cairo_fill(cr_);
  const int leaves = 7;
  for (int k = 0; k < leaves; ++k) {
    // Angles from pi to 2 pi point upwards, because y grows downwards. The middle leaf, k = 3,
    // goes straight up before jitter.
    const double a = kPi + (k + 0.5) / leaves * kPi + rng.Range(-0.15, 0.15);
    const double len = h * rng.Range(0.38, 0.5);
    // Flattening the fan and adding 0.45 of the length makes the outer leaves droop: without
    // jitter the middle leaf ends 0.1 len above the crown and the first about 0.33 len below it.
    const double ex = tx + std::cos(a) * len, ey = ty + std::sin(a) * len * 0.55 + len * 0.45;
    const double mx = (tx + ex) / 2, my = (ty + ey) / 2 - len * 0.3;
    const double nx = -(ey - ty) / len, ny = (ex - tx) / len;
    const double wdt = len * 0.12;
    cairo_move_to(cr_, tx, ty);
    cairo_curve_to(cr_, mx + nx * wdt, my + ny * wdt, mx + nx * wdt, my + ny * wdt, ex, ey);
    cairo_curve_to(cr_, mx - nx * wdt, my - ny * wdt, mx - nx * wdt, my - ny * wdt, tx, ty);
    cairo_close_path(cr_);
    SetSource(k % 2 ? colour : Mix(colour, {1, 1, 0.8}, 0.12));
    cairo_fill(cr_);
  }
}

void ScenePainter::Lighthouse(double x, double base, double h) {
  const double bw = 0.13 * h, tw = 0.085 * h, top = base - 0.78 * h;
  SoftGlow(cr_, x, top - 0.08 * h, 0, 0.55 * h, {1, 0.95, 0.6}, 0.5);
  // Gives the x of the tapering wall at height t, from 0 at the foot to 1 at the gallery, with
  // side -1 for left and 1 for right. The red bands use it too, so they follow the taper.
  auto edge = [&](double t, double side) { return x + side * (bw + (tw - bw) * t); };
  cairo_move_to(cr_, edge(0, -1), base);
  cairo_line_to(cr_, edge(1, -1), top);
  cairo_line_to(cr_, edge(1, 1), top);
  cairo_line_to(cr_, edge(0, 1), base);
  cairo_close_path(cr_);
  SetSource({0.97, 0.96, 0.93});
  cairo_fill(cr_);
  for (double band : {0.18, 0.55}) {
    const double t0 = band, t1 = band + 0.17;
    cairo_move_to(cr_, edge(t0, -1), base - (base - top) * t0);
    cairo_line_to(cr_, edge(t1, -1), base - (base - top) * t1);
    cairo_line_to(cr_, edge(t1, 1), base - (base - top) * t1);
    cairo_line_to(cr_, edge(t0, 1), base - (base - top) * t0);
    cairo_close_path(cr_);
    SetSource({0.86, 0.24, 0.24});
    cairo_fill(cr_);
  }
  SetSource({0.25, 0.22, 0.3});
  cairo_rectangle(cr_, x - tw * 1.25, top - 0.02 * h, tw * 2.5, 0.03 * h);
  cairo_fill(cr_);
  SetSource({1, 0.93, 0.55});
  cairo_rectangle(cr_, x - tw * 0.8, top - 0.13 * h, tw * 1.6, 0.11 * h);
  cairo_fill(cr_);
  cairo_move_to(cr_, x - tw * 1.1, top - 0.13 * h);
  cairo_line_to(cr_, x, top - 0.22 * h);
  cairo_line_to(cr_, x + tw * 1.1, top - 0.13 * h);
  cairo_close_path(cr_);
  SetSource({0.86, 0.24, 0.24});
  cairo_fill(cr_);
}

void ScenePainter::PaintDecor(const Layer& layer, const Ridge& ridge) {
  // Lavender is handled in PaintLayer, where the clip is still in place to cut its rows.
  if (layer.decor == Decor::None || layer.decor == Decor::Lavender) return;
  Rng rng(layer.seed + 97);
  const double size = layer.decorSize * h_;
  if (layer.decor == Decor::Lighthouse) {
    double best = layer.x0 * w_ + 20, bestY = 1e9;
    // Looks for the highest ground, meaning the smallest y, keeping 20 units away from both
    // shores.
    for (double x = layer.x0 * w_ + 20; x < layer.x1 * w_ - 20; x += 2) {
      if (ridge.At(x) < bestY) bestY = ridge.At(x), best = x;
    }
    Lighthouse(best, bestY + size * 0.05, size);
    return;
  }
  if (layer.decor == Decor::Grass) {
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    for (double x = 0; x < w_; x += rng.Range(3, 9)) {
      // Slow noise compared with the cover leaves whole patches bare rather than thinning the
      // blades evenly. A higher decorCover means more grass.
      if (Fbm(layer.seed + 61, x / 60) > layer.decorCover) continue;
      const double base = ridge.At(x) + 3;
      const double len = size * rng.Range(0.4, 1.0);
      SetSource(Mix(layer.decorColour, layer.top, rng.Range(0, 0.5)));
      cairo_set_line_width(cr_, 1.6);
      cairo_move_to(cr_, x, base);
      cairo_curve_to(cr_, x, base - len * 0.5, x + rng.Range(-4, 4), base - len * 0.8, x + rng.Range(-6, 6), base - len);
      cairo_stroke(cr_);
    }
    return;
  }
  // On an island the plants keep 15% of its width away from each shore: from 0.2 to 0.6 of the
  // canvas they stand between 0.26 and 0.54. Elsewhere they start and end just outside the canvas.
  const double from = layer.ground == Ground::Island ? layer.x0 * w_ + 0.15 * (layer.x1 - layer.x0) * w_ : -10;
  const double to = layer.ground == Ground::Island ? layer.x1 * w_ - 0.15 * (layer.x1 - layer.x0) * w_ : w_ + 10;
  const double spacing = layer.decorSpacing * w_;
  // The spacing is what moves x forwards, so decorSpacing must be greater than zero or the loop
  // would not end.
  for (double x = from + rng.Range(0, spacing); x < to; x += spacing * rng.Range(0.6, 1.4)) {
    const bool skip = Fbm(layer.seed + 61, x / 70) > layer.decorCover;
    const double h = size * rng.Range(0.7, 1.3);
    Rgb colour = layer.decorColour;
    if (!layer.decorPalette.empty()) {
      colour = layer.decorPalette[static_cast<size_t>(rng.Int(0, static_cast<int>(layer.decorPalette.size()) - 1))];
    }
    colour = Mix(colour, {0, 0, 0}, rng.Range(0, 0.12));
    // Skipping after the size and colour draws keeps the sequence the same for skipped and planted
    // spots. For pines and round trees, changing decorCover therefore leaves the remaining ones
    // where they were.
    if (skip) continue;
    // The foot is sunk by 12% of the plant's height, so that none of it hangs in the air on
    // sloping ground.
    const double base = ridge.At(x) + h * 0.12;
    switch (layer.decor) {
      case Decor::Pines: Pine(x, base, h, colour); break;
      case Decor::RoundTrees: RoundTree(x, base, h, colour); break;
      case Decor::Palms: Palm(x, base, h, colour, rng); break;
      default: break;
    }
  }
}

void ScenePainter::PaintPetals(const Scene& scene) {
  // The different offsets on scene.seed give petals, fireflies, birds and smoke their own
  // sequences, so changing the number of one does not move the others.
  Rng rng(scene.seed + 300);
  for (int i = 0; i < scene.petals; ++i) {
    const double x = rng.Unit() * w_, y = rng.Unit() * h_;
    // Keep the middle, where the board sits, mostly clear.
    if (x > 0.18 * w_ && x < 0.82 * w_ && y > 0.12 * h_ && y < 0.62 * h_ && rng.Unit() < 0.85) continue;
    const double r = rng.Range(3.5, 7.5);
    cairo_save(cr_);
    cairo_translate(cr_, x, y);
    cairo_rotate(cr_, rng.Range(0, kPi));
    cairo_scale(cr_, 1, 0.55);
    cairo_arc(cr_, 0, 0, r, 0, 2 * kPi);
    // The path keeps its squashed, rotated shape after the restore, since it is not part of
    // cairo's saved state. The fill then runs with the normal transform.
    cairo_restore(cr_);
    SetSource(Mix(scene.petalColour, {1, 1, 1}, rng.Range(0, 0.45)), 0.85);
    cairo_fill(cr_);
  }
}

void ScenePainter::PaintFireflies(const Scene& scene) {
  Rng rng(scene.seed + 400);
  for (int i = 0; i < scene.fireflies; ++i) {
    const double x = rng.Unit() * w_, y = rng.Range(0.58, 0.98) * h_;
    const double r = rng.Range(1.2, 2.4);
    SoftGlow(cr_, x, y, 0, r * 7, scene.fireflyColour, 0.35);
    SetSource(Mix(scene.fireflyColour, {1, 1, 1}, 0.5), 0.95);
    cairo_arc(cr_, x, y, r, 0, 2 * kPi);
    cairo_fill(cr_);
  }
}

void ScenePainter::PaintBalloons(const Scene& scene) {
  struct Spot {
    double x, y, r;
    Rgb a, b;
  };
  // Clear of the top bar (title and buttons), the board and the wheel: at the sides in the
  // strip of sky between the board and the hills, and far off over the horizon.
  const Spot spots[] = {
      {0.075, 0.515, 0.042, Hex("#ff6b6b"), Hex("#ffd93d")},
      {0.925, 0.53, 0.034, Hex("#4d96ff"), Hex("#ffffff")},
      {0.8, 0.575, 0.016, Hex("#6bcb77"), Hex("#fff3b0")},
      {0.22, 0.58, 0.013, Hex("#c77dff"), Hex("#ffd6ff")},
  };
  // The cap matches the number of spots, so a larger count in the scene cannot read past the
  // array.
  for (int i = 0; i < std::min(scene.balloons, 4); ++i) {
    const Spot& s = spots[i];
    const double cx = s.x * w_, cy = s.y * h_, r = s.r * w_;
    // A function rather than one path, because the outline is needed twice: the fill discards it,
    // and the clip for the stripes has to build it again.
    auto envelope = [&] {
      cairo_new_path(cr_);
      cairo_move_to(cr_, cx - r, cy);
      cairo_arc(cr_, cx, cy, r, kPi, 2 * kPi);
      cairo_curve_to(cr_, cx + r, cy + 0.6 * r, cx + 0.36 * r, cy + 1.0 * r, cx + 0.28 * r, cy + 1.3 * r);
      cairo_line_to(cr_, cx - 0.28 * r, cy + 1.3 * r);
      cairo_curve_to(cr_, cx - 0.36 * r, cy + 1.0 * r, cx - r, cy + 0.6 * r, cx - r, cy);
      cairo_close_path(cr_);
    };
    SetSource({0.35, 0.25, 0.2}, 0.8);
    cairo_set_line_width(cr_, std::max(0.8, r * 0.03));
    cairo_move_to(cr_, cx - 0.26 * r, cy + 1.3 * r);
    cairo_line_to(cr_, cx - 0.17 * r, cy + 1.55 * r);
    cairo_move_to(cr_, cx + 0.26 * r, cy + 1.3 * r);
    cairo_line_to(cr_, cx + 0.17 * r, cy + 1.55 * r);
    cairo_stroke(cr_);
    SetSource(Hex("#8d5a3b"));
    cairo_rectangle(cr_, cx - 0.18 * r, cy + 1.55 * r, 0.36 * r, 0.26 * r);
    cairo_fill(cr_);
    envelope();
    SetSource(s.a);
    cairo_fill(cr_);
    cairo_save(cr_);
    envelope();
    cairo_clip(cr_);
    SetSource(s.b);
    for (double gx : {-0.62, 0.0, 0.62}) {
      cairo_save(cr_);
      cairo_translate(cr_, cx + gx * r, cy + 0.1 * r);
      // Squeezes a circle into a stripe 0.24 r either side of its middle and 1.5 r up and down.
      // The clip trims it to the envelope.
      cairo_scale(cr_, 0.16, 1.0);
      cairo_arc(cr_, 0, 0, r * 1.5, 0, 2 * kPi);
      cairo_restore(cr_);
      cairo_fill(cr_);
    }
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - 0.4 * r, cy - 0.45 * r, 0, cx, cy, 1.4 * r);
    AddStop(p, 0, {1, 1, 1}, 0.45);
    AddStop(p, 0.5, {1, 1, 1}, 0);
    AddStop(p, 0.8, {0.1, 0.05, 0.2}, 0.1);
    AddStop(p, 1, {0.1, 0.05, 0.2}, 0.3);
    cairo_set_source(cr_, p);
    cairo_paint(cr_);
    cairo_pattern_destroy(p);
    cairo_restore(cr_);
  }
}

void ScenePainter::PaintBirds(const Scene& scene) {
  Rng rng(scene.seed + 500);
  // One centre for the whole flock; the birds scatter around it and so stay between 0.48 and 0.94
  // of the width.
  const double gx = rng.Range(0.62, 0.8) * w_, gy = rng.Range(0.1, 0.16) * h_;
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
  for (int i = 0; i < scene.birds; ++i) {
    const double x = gx + rng.Range(-0.14, 0.14) * w_, y = gy + rng.Range(-0.04, 0.04) * h_;
    const double s = rng.Range(5, 9);
    cairo_move_to(cr_, x - s, y - s * 0.2);
    cairo_curve_to(cr_, x - s * 0.6, y - s * 0.6, x - s * 0.2, y - s * 0.4, x, y);
    cairo_curve_to(cr_, x + s * 0.2, y - s * 0.4, x + s * 0.6, y - s * 0.6, x + s, y - s * 0.2);
    SetSource(scene.birdColour, 0.75);
    cairo_set_line_width(cr_, 1.7);
    cairo_stroke(cr_);
  }
}

void ScenePainter::PaintSmoke(const Scene& scene) {
  Rng rng(scene.seed + 600);
  // Puffs grow and drift to the right as they rise, fading into the sky.
  for (int i = scene.smoke - 1; i >= 0; --i) {
    // Counting down paints the old, large puffs first and the fresh ones at the source on top. The
    // maximum avoids 0 / 0 for a single puff, which then sits at t = 0. With five puffs, the
    // middle one has t = 0.5 and lies 0.045 of the width to the right and 0.13 of the height up.
    const double t = static_cast<double>(i) / std::max(1, scene.smoke - 1);
    const double x = (scene.smokeX + 0.18 * t * t + rng.Range(-0.02, 0.02)) * w_;
    const double y = (scene.smokeY - 0.26 * t) * h_;
    const double r = (0.04 + 0.09 * t) * w_ * rng.Range(0.85, 1.15);
    const Rgb c = Mix({0.42, 0.26, 0.26}, {0.28, 0.16, 0.19}, t);
    SoftGlow(cr_, x, y, r * 0.7, r * 1.2, c, 0.55 * (1 - 0.55 * t));
  }
}

void ScenePainter::PaintVignette(const Scene& scene) {
  if (scene.vignette <= 0) return;
  // The centre stays clear out to 0.3 of the height. The tint reaches 35% of its strength at 0.54
  // and full strength at 0.78, and cairo carries that last stop on into the corners.
  cairo_pattern_t* p = cairo_pattern_create_radial(w_ * 0.5, h_ * 0.45, h_ * 0.3, w_ * 0.5, h_ * 0.45, h_ * 0.78);
  AddStop(p, 0, scene.vignetteColour, 0);
  AddStop(p, 0.5, scene.vignetteColour, scene.vignette * 0.35);
  AddStop(p, 1, scene.vignetteColour, scene.vignette);
  cairo_set_source(cr_, p);
  cairo_paint(cr_);
  cairo_pattern_destroy(p);
}

}  // namespace lexiloop::art
