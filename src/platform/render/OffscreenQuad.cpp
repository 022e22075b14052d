// The compositor's quads: every textured, filled and turned draw comes down to Quad, and a big
// shape kept by rows to ShapeRowsQuad. Measuring (for drawing by changes) runs the same paths.
#include "platform/render/OffscreenRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <numeric>
#include <utility>

#include "platform/MemoryRelease.h"
#include "platform/render/PixelBlend.h"

namespace lexiloop {

namespace {

constexpr float BAKE_AREA = 16384.0f;  // larger graded fills are drawn from a kept ramp
constexpr int PART_ROWS = 16;
constexpr std::size_t RELEASE_AFTER_BYTES = 256 * 1024;  // freed by a sweep before the heap is trimmed
constexpr std::size_t FONT_BYTES = 64 * 1024;            // about what an opened font holds  // a measured draw's parts are bands of this many rows

using pixel_blend::Blend;
using pixel_blend::BlendRow;
using pixel_blend::CompositeRow;
using pixel_blend::Div255;
using pixel_blend::Modulate;
using pixel_blend::Pack;
using pixel_blend::PackColor;

inline int Byte(float v) { return Color::ToByte(v); }

// The k in [0, n) for which lo <= start + k * step < hi, as a half-open range.
void Span(float start, float step, float lo, float hi, int n, int& from, int& to) {
    // A start that barely moves gives the same answer for every k, and dividing by such a step
    // would blow up. from and to are only narrowed here, so callers must set them to the full
    // range first.
    if (std::abs(step) < 1e-7f) {
        if (start >= lo && start < hi) return;  // every k
        from = to = 0;
        return;
    }
    // With start 0.5, step 1, lo 0, hi 10 and n 20, a is -0.5 and b is 9.5, so from stays 0 and to
    // becomes 10. A negative step yields them in falling order, hence the swap. The slack keeps a
    // k that rounding would drop at a bound and may let in one lying on it, so callers still clamp
    // what they read.
    float a = (lo - start) / step, b = (hi - start) / step;
    if (a > b) std::swap(a, b);
    from = std::max(from, static_cast<int>(std::ceil(a - 1e-4f)));
    to = std::min(to, static_cast<int>(std::ceil(b + 1e-4f)));
    to = std::min(to, n);
}

// While measuring: a draw's pixels row by row, kept as bands of PART_ROWS rows.
struct PartBands {
    explicit PartBands(std::vector<PixelBox>* parts) : out(parts) {}
    std::vector<PixelBox>* out;
    PixelBox band;
    int at = -1;  // the band's index
    // Rows must come in rising order, since a band is closed as soon as a row of another one
    // arrives. Rows 30 to 33 give two boxes: 30 and 31 in band 1, 32 and 33 in band 2. The last
    // band is only written by a final Flush.
    void Add(int y, int x0, int x1) {
        if (y / PART_ROWS != at) {
            Flush();
            at = y / PART_ROWS;
        }
        band = band.Union({x0, y, x1, y + 1});
    }
    void Flush() {
        if (!band.Empty()) out->push_back(band);
        band = {};
    }
};

}  // namespace

void OffscreenRenderer::Quad(const Image* texture, const RectF& source, const RectF& dest, float rotationDegrees,
                             Color tint, const Gradient& gradient) {
    rotationDegrees = Turn(rotationDegrees);
    // A tint whose alpha rounds to nothing changes no pixel.
    if (Byte(tint.a) == 0 || !(dest.w > 0.0f) || !(dest.h > 0.0f)) return;
    const bool solid = texture == nullptr;
    const bool graded = gradient.kind != GradientKind::None;

    // Big graded fills (backgrounds, the level-set change's fading base) look their colours up
    // along a ramp kept per size.
    if (solid && graded && rotationDegrees == 0.0f && dest.w * dest.h > BAKE_AREA && !measure_) {
        GradientFill(dest, tint * gradient.first, tint * gradient.second, gradient.kind);
        return;
    }

    const PixelBox clip = CurrentClip();
    const float rad = rotationDegrees * std::numbers::pi_v<float> / 180.0f;
    const float cs = rotationDegrees == 0.0f ? 1.0f : std::cos(rad);
    const float sn = rotationDegrees == 0.0f ? 0.0f : std::sin(rad);
    const PointF c = dest.Center();
    const float hw = dest.w * 0.5f, hh = dest.h * 0.5f;
    // Solid and turned quads fade over their edge pixel; unturned pictures end on pixel edges.
    const float margin = solid || rotationDegrees != 0.0f ? 1.0f : 0.0f;
    const float ex = std::abs(hw * cs) + std::abs(hh * sn) + margin;
    const float ey = std::abs(hw * sn) + std::abs(hh * cs) + margin;
    const int x0 = std::max(clip.x0, static_cast<int>(std::floor(c.x - ex)));
    const int x1 = std::min(clip.x1, static_cast<int>(std::ceil(c.x + ex)));
    const int y0 = std::max(clip.y0, static_cast<int>(std::floor(c.y - ey)));
    const int y1 = std::min(clip.y1, static_cast<int>(std::ceil(c.y + ey)));
    if (x0 >= x1 || y0 >= y1) return;
    const bool turned = sn != 0.0f || cs != 1.0f;
    if (measure_) {
        *measure_ = measure_->Union({x0, y0, x1, y1});
        // The parts of a big shape, and of a turned quad, whose boxes hold much they leave
        // untouched, are found row by row below.
        if (!measureParts_ || graded || !(turned || (texture && texture->shape))) return;
    }
    // Under a limit the pixel grid stays x0's, so each pixel comes out as it would unlimited.
    int ry0 = y0, ry1 = y1, kx0 = 0, kx1 = x1 - x0;
    if (limit_ && !measure_) {
        ry0 = std::max(y0, limit_->y0);
        ry1 = std::min(y1, limit_->y1);
        kx0 = std::max(0, limit_->x0 - x0);
        kx1 = std::min(x1 - x0, limit_->x1 - x0);
        if (ry0 >= ry1 || kx0 >= kx1) return;
    }

    const int tr = Byte(tint.r), tg = Byte(tint.g), tb = Byte(tint.b), ta = Byte(tint.a);
    const bool white = tr == 255 && tg == 255 && tb == 255 && ta == 255;
    int sx0 = 0, sy0 = 0, sx1 = 1, sy1 = 1;
    float su = 0, sv = 0;  // texels per local pixel
    if (!solid) {
        sx0 = std::clamp(static_cast<int>(std::floor(source.x)), 0, texture->width - 1);
        sy0 = std::clamp(static_cast<int>(std::floor(source.y)), 0, texture->height - 1);
        sx1 = std::clamp(static_cast<int>(std::ceil(source.x + source.w)), sx0 + 1, texture->width);
        sy1 = std::clamp(static_cast<int>(std::ceil(source.y + source.h)), sy0 + 1, texture->height);
        su = source.w / dest.w;
        sv = source.h / dest.h;
    }
    const int width = x1 - x0;
    if (!solid && (!graded || (!turned && gradient.kind == GradientKind::Horizontal))) {
        // Textured quads, the bulk of a frame: fixed-point texel steps and packed blending.
        const std::uint32_t tintPacked = Pack(tr, tg, tb, ta);
        if (graded) {
            // Axis-aligned horizontal ramp: one modulation colour per column.
            columns_.resize(static_cast<std::size_t>(width));
            for (int k = 0; k < width; ++k) {
                const float lx = x0 + k + 0.5f - c.x + hw;
                columns_[static_cast<std::size_t>(k)] = PackColor(tint * gradient.At(lx / dest.w, 0.5f));
            }
        }
        const std::uint32_t* texels = texture->pixels.data();
        const int texW = texture->width;
        if (!turned) {
            // Columns map to the same texels on every row: work them out once.
            int from = 0, to = width;
            Span(x0 + 0.5f - c.x + hw, 1.0f, 0.0f, dest.w, width, from, to);
            from = std::max(from, kx0);
            to = std::min(to, kx1);
            if (from >= to) return;
            texColumns_.resize(static_cast<std::size_t>(width));
            for (int k = from; k < to; ++k) {
                const float lx = x0 + k + 0.5f - c.x + hw;
                texColumns_[static_cast<std::size_t>(k)] =
                    std::clamp(static_cast<int>(source.x + lx * su), sx0, sx1 - 1);
            }
            const int* cols = texColumns_.data();
            if (texture->shape) {
                ShapeRowsQuad(*texture->shape, cols, from, to, ry0, ry1, x0, source.y, sv, sy0, sy1, c.y, hh, dest.h,
                              white ? 0xFFFFFFFFu : tintPacked, white);
                return;
            }
            const bool plainCopy = texture->opaque && white && !graded;
            // Columns never step back, so this many apart means one texel each: whole runs copy.
            const bool unscaled = cols[to - 1] - cols[from] == to - 1 - from;
            for (int y = ry0; y < ry1; ++y) {
                const float ly = y + 0.5f - c.y + hh;
                if (ly < 0.0f || ly >= dest.h) continue;
                const std::uint32_t* trow =
                    texels + static_cast<std::size_t>(std::clamp(static_cast<int>(source.y + ly * sv), sy0, sy1 - 1)) * texW;
                std::uint32_t* row = current_->pixels.data() + static_cast<std::size_t>(y) * current_->width + x0;
                if (plainCopy && unscaled) {
                    std::memcpy(row + from, trow + cols[from], static_cast<std::size_t>(to - from) * 4);
                    continue;
                }
                if (plainCopy) {
                    for (int k = from; k < to; ++k) row[k] = trow[cols[k]];
                    continue;
                }
                int runFrom = to, runTo = to;
                if (!graded && !texture->runs.empty()) {
                    const Image::Run& run = texture->runs[static_cast<std::size_t>(trow - texels) / texW];
                    runFrom = static_cast<int>(std::lower_bound(cols + from, cols + to, run.from) - cols);
                    runTo = static_cast<int>(std::lower_bound(cols + runFrom, cols + to, run.to) - cols);
                    if (runTo - runFrom < MIN_RUN) runFrom = runTo = to;
                }
                if (runFrom > from)
                    CompositeRow(row + from, trow, cols + from, runFrom - from, graded ? columns_.data() + from : nullptr,
                                 tintPacked, graded || !white);
                if (runTo > runFrom) {
                    const std::uint32_t t = texture->runs[static_cast<std::size_t>(trow - texels) / texW].texel;
                    BlendRow(row + runFrom, runTo - runFrom, white ? t : Modulate(t, tintPacked));
                    if (to > runTo) CompositeRow(row + runTo, trow, cols + runTo, to - runTo, nullptr, tintPacked, !white);
                }
            }
            return;
        }
        PartBands parts(measureParts_);
        const std::int32_t dfx = static_cast<std::int32_t>(cs * su * 65536.0f);
        const std::int32_t dfy = static_cast<std::int32_t>(-sn * sv * 65536.0f);
        for (int y = ry0; y < ry1; ++y) {
            const float dx = x0 + 0.5f - c.x, dy = y + 0.5f - c.y;
            const float lx0 = dx * cs + dy * sn + hw;
            const float ly0 = -dx * sn + dy * cs + hh;
            int from = 0, to = width;
            Span(lx0, cs, -margin, dest.w + margin, width, from, to);
            Span(ly0, -sn, -margin, dest.h + margin, width, from, to);
            if (from >= to) continue;
            if (measure_) {
                parts.Add(y, x0 + from, x0 + to);
                continue;
            }
            std::uint32_t* row = current_->pixels.data() + static_cast<std::size_t>(y) * current_->width + x0;
            std::int32_t fx = static_cast<std::int32_t>((source.x + (lx0 + from * cs) * su) * 65536.0f);
            std::int32_t fy = static_cast<std::int32_t>((source.y + (ly0 - from * sn) * sv) * 65536.0f);
            if (from < kx0) {
                fx += (kx0 - from) * dfx;
                fy += (kx0 - from) * dfy;
                from = kx0;
            }
            to = std::min(to, kx1);
            if (from >= to) continue;
            texColumns_.resize(static_cast<std::size_t>(width));
            columns_.resize(static_cast<std::size_t>(width));
            for (int k = from; k < to; ++k, fx += dfx, fy += dfy) {
                const int tx = std::min(std::max(fx >> 16, sx0), sx1 - 1);
                const int ty = std::min(std::max(fy >> 16, sy0), sy1 - 1);
                texColumns_[static_cast<std::size_t>(k)] = ty * texW + tx;
                // The tint, with its alpha cut where the turned edge crosses the pixel.
                const float lx = lx0 + k * cs, ly = ly0 - k * sn;
                const float edge = std::clamp(std::min(std::min(lx, dest.w - lx), std::min(ly, dest.h - ly)) + 0.5f, 0.0f, 1.0f);
                columns_[static_cast<std::size_t>(k)] =
                    (tintPacked & 0x00FFFFFFu) | (static_cast<std::uint32_t>(ta * edge + 0.5f) << 24);
            }
            CompositeRow(row + from, texels, texColumns_.data() + from, to - from, columns_.data() + from, tintPacked,
                         true);
        }
        if (measure_) parts.Flush();
        return;
    }

    if (solid && !graded) {
        // Fills and lines: one colour, faded over the edge pixel. Each row is blended as a white
        // texel modulated by the pixels' colours, so the vector path does the sums.
        static const std::uint32_t whiteTexel = 0xFFFFFFFFu;
        const std::uint32_t rgb = Pack(tr, tg, tb, 0);
        texColumns_.assign(static_cast<std::size_t>(width), 0);
        columns_.resize(static_cast<std::size_t>(width));
        PartBands parts(measureParts_);
        for (int y = ry0; y < ry1; ++y) {
            const float dx = x0 + 0.5f - c.x, dy = y + 0.5f - c.y;
            const float lx0 = dx * cs + dy * sn + hw;
            const float ly0 = -dx * sn + dy * cs + hh;
            int from = 0, to = width;
            Span(lx0, cs, -margin, dest.w + margin, width, from, to);
            Span(ly0, -sn, -margin, dest.h + margin, width, from, to);
            from = std::max(from, kx0);
            to = std::min(to, kx1);
            if (from >= to) continue;
            if (measure_) {
                parts.Add(y, x0 + from, x0 + to);
                continue;
            }
            std::uint32_t* row = current_->pixels.data() + static_cast<std::size_t>(y) * current_->width + x0;
            for (int k = from; k < to; ++k) {
                const float lx = lx0 + k * cs, ly = ly0 - k * sn;
                const float edge =
                    std::clamp(std::min(std::min(lx, dest.w - lx), std::min(ly, dest.h - ly)) + 0.5f, 0.0f, 1.0f);
                columns_[static_cast<std::size_t>(k)] = rgb | (static_cast<std::uint32_t>(ta * edge + 0.5f) << 24);
            }
            CompositeRow(row + from, &whiteTexel, texColumns_.data() + from, to - from, columns_.data() + from, 0, true);
        }
        if (measure_) parts.Flush();
        return;
    }

    // The rest (graded fills, turned graded textures): per-pixel colour in floats.
    for (int y = ry0; y < ry1; ++y) {
        const float dx = x0 + 0.5f - c.x, dy = y + 0.5f - c.y;
        // Local position (from the unturned quad's top-left) at the first pixel of the row.
        const float lx0 = dx * cs + dy * sn + hw;
        const float ly0 = -dx * sn + dy * cs + hh;
        int from = 0, to = width;
        Span(lx0, cs, -margin, dest.w + margin, width, from, to);
        Span(ly0, -sn, -margin, dest.h + margin, width, from, to);
        from = std::max(from, kx0);
        to = std::min(to, kx1);
        if (from >= to) continue;
        std::uint32_t* row = current_->pixels.data() + static_cast<std::size_t>(y) * current_->width + x0;
        for (int k = from; k < to; ++k) {
            const float lx = lx0 + k * cs, ly = ly0 - k * sn;
            int r, g, b, a;
            if (solid) {
                r = tr;
                g = tg;
                b = tb;
                a = ta;
            } else {
                const int tx = std::clamp(sx0 + static_cast<int>(lx * su + (source.x - sx0)), sx0, sx1 - 1);
                const int ty = std::clamp(sy0 + static_cast<int>(ly * sv + (source.y - sy0)), sy0, sy1 - 1);
                const std::uint32_t t = texture->pixels[static_cast<std::size_t>(ty) * texture->width + tx];
                a = static_cast<int>(t >> 24);
                if (a == 0) continue;
                r = static_cast<int>(t & 255);
                g = static_cast<int>((t >> 8) & 255);
                b = static_cast<int>((t >> 16) & 255);
                if (!white) {
                    r = Div255(r * tr);
                    g = Div255(g * tg);
                    b = Div255(b * tb);
                    a = Div255(a * ta);
                }
            }
            if (graded) {
                const Color m = gradient.At(lx / dest.w, ly / dest.h);
                r = Div255(r * Byte(m.r));
                g = Div255(g * Byte(m.g));
                b = Div255(b * Byte(m.b));
                a = Div255(a * Byte(m.a));
            }
            if (solid) {
                const float cover = std::clamp(std::min(std::min(lx, dest.w - lx), std::min(ly, dest.h - ly)) + 0.5f, 0.0f, 1.0f);
                if (cover < 1.0f) a = static_cast<int>(a * cover + 0.5f);
            }
            Blend(row[k], r, g, b, a);
        }
    }
}

// A straight, plain draw of a shape kept by rows: its clear spans are skipped, its full span is
// blended as one colour and its rim texel by texel, each pixel as its picture would give it.
void OffscreenRenderer::ShapeRowsQuad(const ShapeRows& shape, const int* cols, int from, int to, int ry0, int ry1,
                                      int x0, float sourceY, float sv, int sy0, int sy1, float cy, float hh, float height,
                                      std::uint32_t tint, bool white) {
    // cols must not fall from one column to the next, as the spans are found by binary search.
    // Both halves of a row are alike, so clearTo and fullFrom, counted from the left, also serve
    // from the right as w - clearTo and w - fullFrom.
    const int w = shape.width;
    const std::uint32_t full = white ? 0xFFFFFFFFu : Modulate(0xFFFFFFFFu, tint);
    const auto at = [&](int lo, int hi, int texel) {
        return static_cast<int>(std::lower_bound(cols + lo, cols + hi, texel) - cols);
    };
    PartBands parts(measureParts_);
    for (int y = ry0; y < ry1; ++y) {
        const float ly = y + 0.5f - cy + hh;
        if (ly < 0.0f || ly >= height) continue;
        const int ty = std::clamp(static_cast<int>(sourceY + ly * sv), sy0, sy1 - 1);
        const ShapeRows::Row& r = shape.rows[static_cast<std::size_t>(ty)];
        // Unscaled, with w 200, clearTo 10 and fullFrom 30, these are 10, 30, 170 and 190: rim,
        // full span, rim. If fullFrom is 150 the row has no full span; the search for 50 stops at
        // once at b, c equals b and the two rims meet.
        const int a = at(from, to, r.clearTo);
        const int b = at(a, to, r.fullFrom);
        const int c = std::max(b, at(b, to, w - r.fullFrom));
        const int d = std::max(c, at(c, to, w - r.clearTo));
        if (measure_) {
            if (a < d) parts.Add(y, x0 + a, x0 + d);
            continue;
        }
        std::uint32_t* row = current_->pixels.data() + static_cast<std::size_t>(y) * current_->width + x0;
        // The rim's texels gathered, then blended as a picture's row is (a soft shadow is
        // nearly all rim).
        const auto rim = [&](int k0, int k1) {
            if (k0 >= k1) return;
            // Both buffers only grow, and rimColumns_ counts 0, 1, 2 and on, so a shorter rim can
            // use what is there without refilling it.
            if (rimTexels_.size() < static_cast<std::size_t>(k1 - k0)) {
                rimTexels_.resize(static_cast<std::size_t>(k1 - k0));
                rimColumns_.resize(rimTexels_.size());
                std::iota(rimColumns_.begin(), rimColumns_.end(), 0);
            }
            for (int k = k0; k < k1; ++k)
                rimTexels_[static_cast<std::size_t>(k - k0)] = 0x00FFFFFFu | (std::uint32_t{shape.AlphaAt(cols[k], ty)} << 24);
            CompositeRow(row + k0, rimTexels_.data(), rimColumns_.data(), k1 - k0, nullptr, tint, !white);
        };
        // The three pieces share no column, so a translucent colour is never blended twice on one
        // pixel.
        rim(a, b);
        if (c > b) BlendRow(row + b, c - b, full);
        rim(c, d);
    }
    if (measure_) parts.Flush();
}

const OffscreenRenderer::Ramp& OffscreenRenderer::RampFor(GradientKind kind, int width, int height) {
    for (Ramp& ramp : ramps_) {
        if (ramp.kind == kind && ramp.width == width && ramp.height == height) {
            ramp.usedAt = frames_;
            return ramp;
        }
    }
    if (ramps_.size() >= MAX_RAMPS) {
        ramps_.erase(std::min_element(ramps_.begin(), ramps_.end(),
                                      [](const Ramp& a, const Ramp& b) { return a.usedAt < b.usedAt; }));
    }
    Ramp ramp{kind, width, height, {}, frames_};
    // Texel centres, as the ramp's colours fall on them (Gradient::At).
    const auto step = [](float t) { return static_cast<std::uint16_t>(std::lround(std::clamp(t, 0.0f, 1.0f) * RAMP_STEPS)); };
    if (kind == GradientKind::Horizontal) {
        ramp.steps.resize(static_cast<std::size_t>(width));
        for (int x = 0; x < width; ++x) ramp.steps[static_cast<std::size_t>(x)] = step((x + 0.5f) / width);
    } else {
        ramp.steps.resize(static_cast<std::size_t>(width) * height);
        std::uint16_t* out = ramp.steps.data();
        for (int y = 0; y < height; ++y) {
            const float dy = ((y + 0.5f) / height - 0.5f) * 2.0f;
            for (int x = 0; x < width; ++x) {
                const float dx = ((x + 0.5f) / width - 0.5f) * 2.0f;
                *out++ = step(std::sqrt(dx * dx + dy * dy));
            }
        }
    }
    ramps_.push_back(std::move(ramp));
    return ramps_.back();
}

void OffscreenRenderer::GradientFill(const RectF& dest, Color first, Color second, GradientKind kind) {
    const int w = std::max(1, static_cast<int>(std::lround(dest.w))), h = std::max(1, static_cast<int>(std::lround(dest.h)));
    const Ramp& ramp = RampFor(kind, w, h);
    rampColors_.resize(RAMP_STEPS + 1);
    bool opaque = true;
    for (int i = 0; i <= RAMP_STEPS; ++i) {
        const std::uint32_t c = PackColor(Color::Lerp(first, second, static_cast<float>(i) / RAMP_STEPS));
        rampColors_[static_cast<std::size_t>(i)] = c;
        opaque = opaque && (c >> 24) == 255;
    }
    // Pixels map to ramp texels as a picture of w x h drawn over `dest` maps to its texels.
    const PixelBox clip = CurrentClip();
    int x0 = std::max(clip.x0, static_cast<int>(std::floor(dest.x)));
    int x1 = std::min(clip.x1, static_cast<int>(std::ceil(dest.x + dest.w)));
    int y0 = std::max(clip.y0, static_cast<int>(std::floor(dest.y)));
    int y1 = std::min(clip.y1, static_cast<int>(std::ceil(dest.y + dest.h)));
    if (limit_) {
        x0 = std::max(x0, limit_->x0);
        x1 = std::min(x1, limit_->x1);
        y0 = std::max(y0, limit_->y0);
        y1 = std::min(y1, limit_->y1);
    }
    const float su = static_cast<float>(w) / dest.w, sv = static_cast<float>(h) / dest.h;
    texColumns_.clear();
    int from = x1;
    for (int x = x0; x < x1; ++x) {
        const float lx = x + 0.5f - dest.x;
        if (lx < 0.0f || lx >= dest.w) continue;
        if (from == x1) from = x;
        texColumns_.push_back(std::clamp(static_cast<int>(lx * su), 0, w - 1));
    }
    const int n = static_cast<int>(texColumns_.size());
    if (n == 0) return;
    const int* cols = texColumns_.data();
    const std::uint32_t* colors = rampColors_.data();
    for (int y = y0; y < y1; ++y) {
        const float ly = y + 0.5f - dest.y;
        if (ly < 0.0f || ly >= dest.h) continue;
        const int ty = kind == GradientKind::Horizontal ? 0 : std::clamp(static_cast<int>(ly * sv), 0, h - 1);
        const std::uint16_t* steps = ramp.steps.data() + static_cast<std::size_t>(ty) * (kind == GradientKind::Horizontal ? 0 : w);
        std::uint32_t* row = current_->pixels.data() + static_cast<std::size_t>(y) * current_->width + from;
        if (opaque) {
            for (int k = 0; k < n; ++k) row[k] = colors[steps[cols[k]]];
        } else {
            for (int k = 0; k < n; ++k) pixel_blend::BlendPacked(row[k], colors[steps[cols[k]]]);
        }
    }
}

void OffscreenRenderer::FrameDone() {
    ++frames_;
    shapes_.SetFrame(frames_);
    halos_.SetFrame(frames_);
    fonts_.SetFrame(frames_);
    std::erase_if(ramps_, [this](const Ramp& r) { return frames_ - r.usedAt > RAMP_KEEP_FRAMES; });
    fadingFreed_ += halos_.DropFading(1);
    if (frames_ % SWEEP_FRAMES != 0) return;
    std::size_t freed = std::exchange(fadingFreed_, 0);
    const auto keep = [this](TextureHandle shape) {
        const auto it = textures_.find(shape.id);
        const bool big = it != textures_.end() &&
                         static_cast<std::size_t>(it->second.width) * static_cast<std::size_t>(it->second.height) >= BIG_SHAPE_PIXELS;
        return big ? BIG_UNUSED_FRAMES : UNUSED_FRAMES;
    };
    for (TextureHandle unused : shapes_.TakeUnused(keep)) {
        if (auto it = textures_.find(unused.id); it != textures_.end()) freed += it->second.pixels.size() * 4 + 4096;
        ReleaseTexture(unused);
    }
    for (auto it = glyphs_.begin(); it != glyphs_.end();) {
        if (frames_ - it->second.usedAt <= UNUSED_FRAMES) {
            ++it;
            continue;
        }
        freed += it->second.image.pixels.size() * 4;
        it = glyphs_.erase(it);
    }
    freed += halos_.DropUnused(UNUSED_FRAMES);
    freed += static_cast<std::size_t>(fonts_.CloseUnused(UNUSED_FRAMES)) * FONT_BYTES;
    if (freed >= RELEASE_AFTER_BYTES) ReleaseFreedMemory();
}

}  // namespace lexiloop
