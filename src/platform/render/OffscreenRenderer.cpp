#include "platform/render/OffscreenRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "platform/Log.h"
#include "platform/render/PixelBlend.h"
#include "platform/render/ShapeRasterizer.h"
#include "platform/render/SvgRasterizer.h"
#include "platform/render/TextHalo.h"
#include "platform/render/Utf8.h"

namespace lexiloop {

namespace {

constexpr std::size_t MAX_GLYPHS = 4096;     // past this the glyph cache starts over
constexpr long ROWS_AREA = 128 * 128;  // filled shapes this big are kept by rows, not pixels

// Three fields in one number: the code point in the low 24 bits (Unicode needs 21), the size from
// bit 24 and the style from bit 48. A size of 2^24 would run into the style.
std::uint64_t GlyphKey(FontStyle style, int size, char32_t cp) {
    return (static_cast<std::uint64_t>(style) << 48) | (static_cast<std::uint64_t>(size) << 24) | cp;
}

using pixel_blend::Pack;
using pixel_blend::PackColor;

inline int Byte(float v) { return Color::ToByte(v); }

}  // namespace

OffscreenRenderer::OffscreenRenderer(int width, int height, FontLibrary fonts)
    : fonts_(std::move(fonts)), current_(&screen_) {
    screen_.width = width;
    screen_.height = height;
    screen_.pixels.assign(static_cast<std::size_t>(width) * height, Pack(0, 0, 0, 255));
    halos_.FitScreen(screen_.pixels.size());
}

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::Create(int width, int height, FontLibrary fonts) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        Log::Error("[OffscreenRenderer] Bad size " + std::to_string(width) + "x" + std::to_string(height));
        return nullptr;
    }
    return std::unique_ptr<OffscreenRenderer>(new OffscreenRenderer(width, height, std::move(fonts)));
}

bool OffscreenRenderer::Resize(int width, int height) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return false;
    if (width == screen_.width && height == screen_.height) return true;
    screen_.width = width;
    screen_.height = height;
    screen_.pixels.assign(static_cast<std::size_t>(width) * height, Pack(0, 0, 0, 255));
    halos_.FitScreen(screen_.pixels.size());
    return true;
}

void OffscreenRenderer::BeginFrame(Color clear) {
    FrameDone();
    SetRenderTarget({});
    Clear(clear);
}

void OffscreenRenderer::EndFrame() { SetRenderTarget({}); }

OffscreenRenderer::Image OffscreenRenderer::FromPixels(const PixelBuffer& pixels) {
    Image img;
    img.width = pixels.Width();
    img.height = pixels.Height();
    img.pixels.resize(static_cast<std::size_t>(img.width) * img.height);
    if (!img.pixels.empty()) std::memcpy(img.pixels.data(), pixels.Data(), img.pixels.size() * 4);
    return img;
}

bool OffscreenRenderer::AllOpaque(const Image& image) {
    return std::all_of(image.pixels.begin(), image.pixels.end(), [](std::uint32_t p) { return (p >> 24) == 255; });
}

void OffscreenRenderer::FindRuns(Image& image) {
    image.runs.clear();
    if (image.width < MIN_RUN * 2) return;
    image.runs.resize(static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        const std::uint32_t* row = image.pixels.data() + static_cast<std::size_t>(y) * image.width;
        Image::Run& best = image.runs[static_cast<std::size_t>(y)];
        // Walks from one run of equal texels to the next and keeps the longest opaque one, the
        // leftmost on a tie: of lengths 3, 5 and 5 it keeps the second.
        for (int x = 0; x < image.width;) {
            int end = x + 1;
            while (end < image.width && row[end] == row[x]) ++end;
            if ((row[x] >> 24) == 255 && end - x > best.to - best.from) best = {x, end, row[x]};
            x = end;
        }
    }
}

// Trades a shape kept by rows for real pixels, for good: from then on it is drawn as an ordinary
// picture. The pixels are made before the shape is let go.
void OffscreenRenderer::GivePixels(Image& image) {
    if (!image.shape) return;
    image.pixels = FromPixels(image.shape->ToPixels()).pixels;
    image.shape.reset();
    FindRuns(image);
}

TextureHandle OffscreenRenderer::AdoptTexture(PixelBuffer&& pixels) {
    Image img;
    // The size has to be read before the words are moved out.
    img.width = pixels.Width();
    img.height = pixels.Height();
    img.pixels = std::move(pixels).TakeWords();
    return Adopt(std::move(img));
}

TextureHandle OffscreenRenderer::Adopt(Image image) {
    if (image.width <= 0 || image.height <= 0) return {};
    // A shape by rows has no pixels to test, so it counts as not opaque. Runs are sought only in
    // mixed pictures, as an untinted opaque one is copied anyway.
    image.opaque = !image.shape && AllOpaque(image);
    if (!image.opaque && !image.shape) FindRuns(image);
    TextureHandle h{nextId_++};
    textures_.emplace(h.id, std::move(image));
    return h;
}

TextureHandle OffscreenRenderer::LoadImage(const std::string& path) {
    // A cached path is not read from disk again until its texture is released. A failed load is
    // not kept, so the next call tries again.
    auto it = fileCache_.find(path);
    if (it != fileCache_.end()) return it->second;
    std::string error;
    PixelBuffer px = PixelBuffer::LoadImage(path, &error);
    if (px.Empty()) {
        Log::Error("[OffscreenRenderer] Cannot load " + error);
        return {};
    }
    TextureHandle h = Adopt(FromPixels(px));
    if (h) fileCache_[path] = h;
    return h;
}

TextureHandle OffscreenRenderer::LoadSvg(const std::string& path, int width, int height) {
    const std::string key = path + "@" + std::to_string(width) + "x" + std::to_string(height);
    auto it = fileCache_.find(key);
    if (it != fileCache_.end()) return it->second;
    TextureHandle h = Adopt(FromPixels(SvgRasterizer::Rasterize(path, width, height)));
    if (h) fileCache_[key] = h;
    return h;
}

TextureHandle OffscreenRenderer::MakeShape(const ShapeParams& wanted) {
    const ShapeParams shape = ShapeCache::Normalise(wanted);
    if (TextureHandle cached = shapes_.Find(shape)) return cached;
    TextureHandle h;
    if (ShapeRasterizer::Filled(shape) && static_cast<long>(shape.width) * shape.height >= ROWS_AREA) {
        auto rows = std::make_shared<ShapeRows>(ShapeRasterizer::RenderRows(shape));
        Image img;
        img.width = rows->width;
        img.height = rows->height;
        img.shape = std::move(rows);
        h = Adopt(std::move(img));
    } else {
        h = Adopt(FromPixels(ShapeRasterizer::Render(shape)));
    }
    // Insert returns the handles it pushed out, and these are released here. A caller who kept
    // such a handle then draws nothing with it.
    if (h)
        for (TextureHandle old : shapes_.Insert(shape, h)) ReleaseTexture(old);
    return h;
}

TextureHandle OffscreenRenderer::CreateTexture(const PixelBuffer& pixels) { return Adopt(FromPixels(pixels)); }

TextureSize OffscreenRenderer::GetTextureSize(TextureHandle texture) const {
    auto it = textures_.find(texture.id);
    return it == textures_.end() ? TextureSize{} : TextureSize{it->second.width, it->second.height};
}

void OffscreenRenderer::ReleaseTexture(TextureHandle texture) {
    if (!textures_.count(texture.id)) return;
    // The caches forget the handle at once, even if the release itself is put off, so no later
    // lookup hands out a texture about to go.
    std::erase_if(fileCache_, [&](const auto& kv) { return kv.second == texture; });
    shapes_.Forget(texture);
    if (deferReleases_) {
        deferred_.push_back(texture);
        return;
    }
    // current_ would point into the erased image otherwise.
    if (target_ == texture) SetRenderTarget({});
    textures_.erase(texture.id);
}

void OffscreenRenderer::DeferReleases(bool on) {
    deferReleases_ = on;
    if (on) return;
    FrameDone();  // the end of a frame drawn by changes
    for (TextureHandle t : deferred_) ReleaseTexture(t);
    deferred_.clear();
}

PixelBox OffscreenRenderer::CurrentClip() const {
    const PixelBox whole{0, 0, current_->width, current_->height};
    // The top entry is already cut by those beneath it, so it is enough. It may still reach
    // outside the target, hence the cut to whole.
    return clips_.empty() ? whole : whole.Intersect(clips_.back());
}

bool OffscreenRenderer::Replaces(TextureHandle texture, const RectF& dest, const DrawOptions& options,
                                 const PixelBox& box) const {
    // Answers whether this draw overwrites each pixel of box, so that nothing beneath shows. That
    // takes an opaque, unturned, unramped and untinted picture. The clip is not looked at, so box
    // has to lie inside it.
    const auto it = textures_.find(texture.id);
    if (!texture || it == textures_.end() || !it->second.opaque || it->second.shape) return false;
    if (Turn(options.rotationDegrees) != 0.0f || options.gradient.kind != GradientKind::None ||
        PackColor(options.tint) != 0xFFFFFFFFu)
        return false;
    // Every pixel centre well inside the quad, as Quad tests them.
    constexpr float room = 0.01f;
    // A dest from 0 to 10 covers a box from 0 to 10, as 0.5 and 9.5 lie inside; a dest starting at
    // 0.6 does not. The room absorbs rounding.
    return box.x0 + 0.5f >= dest.x + room && box.x1 - 0.5f <= dest.x + dest.w - room && box.y0 + 0.5f >= dest.y + room &&
           box.y1 - 0.5f <= dest.y + dest.h - room;
}

std::optional<PixelBox> OffscreenRenderer::ClipBox() const {
    if (clips_.empty()) return std::nullopt;
    return clips_.back();
}

void OffscreenRenderer::RestoreClip(std::optional<PixelBox> clip) {
    clips_.clear();
    if (clip) clips_.push_back(*clip);
}

void OffscreenRenderer::DrawTexture(TextureHandle texture, const RectF& dest, const DrawOptions& options) {
    const Image* img = nullptr;
    RectF src{0, 0, 1, 1};
    if (texture) {
        auto it = textures_.find(texture.id);
        if (it == textures_.end() || &it->second == current_) return;  // never sample the target being drawn
        // Shapes by rows are drawn straight and plain; others need their pixels.
        if (Turn(options.rotationDegrees) != 0.0f || options.gradient.kind != GradientKind::None) GivePixels(it->second);
        img = &it->second;
        src = options.source ? *options.source
                             : RectF{0, 0, static_cast<float>(img->width), static_cast<float>(img->height)};
    }
    Quad(img, src, dest, options.rotationDegrees, options.tint, options.gradient);
}

void OffscreenRenderer::FillRect(const RectF& rect, Color color) { Quad(nullptr, {}, rect, 0.0f, color, {}); }

void OffscreenRenderer::DrawLine(PointF a, PointF b, float width, Color color) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float len = std::hypot(dx, dy);
    if (len <= 0.0f || width <= 0.0f) return;
    // A line is a fill of len by width, turned about its middle. From (0, 0) to (30, 40) with
    // width 2 it is 50 by 2 around (15, 20), turned by about 53 degrees.
    const RectF box = RectF::FromCenter({(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f}, len, width);
    Quad(nullptr, {}, box, std::atan2(dy, dx) * 180.0f / std::numbers::pi_v<float>, color, {});
}

const OffscreenRenderer::Glyph* OffscreenRenderer::GlyphFor(FontStyle style, int size, char32_t cp) {
    const std::uint64_t key = GlyphKey(style, size, cp);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) {
        it->second.usedAt = frames_;
        return &it->second;
    }
    if (glyphs_.size() >= MAX_GLYPHS) glyphs_.clear();
    TTF_Font* font = fonts_.FontFor(style, size, cp);
    if (!font) return nullptr;
    Glyph glyph;
    int minx = 0;
    if (cp != U' ' && TTF_GlyphMetrics32(font, cp, &minx, nullptr, nullptr, nullptr, nullptr) == 0) {
        if (SDL_Surface* s = TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255})) {
            if (SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0)) {
                glyph.image.width = rgba->w;
                glyph.image.height = rgba->h;
                glyph.image.pixels.resize(static_cast<std::size_t>(rgba->w) * rgba->h);
                SDL_LockSurface(rgba);
                for (int y = 0; y < rgba->h; ++y)
                    std::memcpy(glyph.image.pixels.data() + static_cast<std::size_t>(y) * rgba->w,
                                static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                                static_cast<std::size_t>(rgba->w) * 4);
                SDL_UnlockSurface(rgba);
                SDL_FreeSurface(rgba);
            }
            SDL_FreeSurface(s);
        }
        // A glyph reaching left of its origin is drawn from there.
        glyph.xOffset = std::min(0, minx);
    }
    glyph.usedAt = frames_;
    return &glyphs_.emplace(key, std::move(glyph)).first->second;
}

template <class F>
void OffscreenRenderer::LayOut(std::string_view utf8, PointF position, const TextStyle& style, F&& each) {
    const int size = TtfFonts::SnapSize(style.pixelSize);
    if (!fonts_.Font(style.font, size)) return;
    const float scale = style.pixelSize / static_cast<float>(size);
    const std::vector<char32_t> cps = Utf8::Decode(utf8);
    // Advances are asked for at the real size, so unlike the glyph pictures they need no scaling.
    // There has to be one per code point, as both lists share the index i.
    const std::vector<float> advances = fonts_.Advances(style.font, style.pixelSize, utf8);
    float width = 0.0f;
    for (float a : advances) width += a;
    float left = position.x;
    if (style.align == TextAlign::Center) left -= width * 0.5f;
    else if (style.align == TextAlign::Right) left -= width;
    float pen = left;
    for (std::size_t i = 0; i < cps.size(); ++i) {
        const Glyph* g = GlyphFor(style.font, size, cps[i]);
        if (g && !g->image.pixels.empty()) each(*g, GlyphKey(style.font, size, cps[i]), pen, left, width, scale);
        pen += advances[i];
    }
}

void OffscreenRenderer::DrawText(std::string_view utf8, PointF position, const TextStyle& style) {
    if (utf8.empty() || style.color.a <= 0.0f) return;
    LayOut(utf8, position, style, [&](const Glyph& g, std::uint64_t, float pen, float left, float width, float scale) {
        const RectF d{pen + g.xOffset * scale, position.y, g.image.width * scale, g.image.height * scale};
        Gradient part;
        // The line's ramp, cut to this glyph's span.
        if (width > 0.0f) part = style.gradient.Part((d.x - left) / width, (d.x + d.w - left) / width);
        Quad(&g.image, {0, 0, static_cast<float>(g.image.width), static_cast<float>(g.image.height)}, d, 0.0f,
             style.color, part);
    });
}

void OffscreenRenderer::DrawTextHalo(std::string_view utf8, PointF position, const TextStyle& style, float radius) {
    const std::uint32_t alpha = static_cast<std::uint32_t>(Byte(style.color.a));
    if (utf8.empty() || alpha == 0) return;
    const int copies = TextHalo::Copies(radius);
    // The halo's alpha is in its picture, which then goes on in its colour alone.
    const Color rgb = style.color.WithAlpha(1.0f);
    LayOut(utf8, position, style, [&](const Glyph& g, std::uint64_t key, float pen, float, float, float scale) {
        // The radius in quarter pixels of the glyph's rendered size: radius 3 at scale 0.75 gives
        // 16. Rounding lets nearby radii share a halo picture.
        const int quarters = static_cast<int>(std::lround(std::max(0.0f, radius / scale) * 4.0f));
        const HaloPictures::Halo* halo = &halos_.Get(g.image, key, quarters, copies, alpha, measure_ != nullptr);
        const Image& img = halo->image;
        // The halo picture is wider by pad on each side, so it starts that far up and to the left,
        // and the glyph inside lands where DrawText puts it.
        const float pad = static_cast<float>(halo->pad) * scale;
        const RectF d{pen + g.xOffset * scale - pad, position.y - pad, img.width * scale, img.height * scale};
        Quad(&img, {0, 0, static_cast<float>(img.width), static_cast<float>(img.height)}, d, 0.0f, rgb, {});
    });
}

void OffscreenRenderer::PushClip(const RectF& rect) {
    PixelBox c{static_cast<int>(std::floor(rect.x)), static_cast<int>(std::floor(rect.y)),
           static_cast<int>(std::ceil(rect.x + rect.w)), static_cast<int>(std::ceil(rect.y + rect.h))};
    if (!clips_.empty()) {
        c = c.Intersect(clips_.back());
    }
    clips_.push_back(c);
}

void OffscreenRenderer::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
}

TextureHandle OffscreenRenderer::CreateRenderTarget(int width, int height) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return {};
    Image img;
    img.width = width;
    img.height = height;
    // All pixels start clear, so Adopt marks the target as not opaque and it is blended when
    // drawn.
    img.pixels.assign(static_cast<std::size_t>(width) * height, 0u);
    return Adopt(std::move(img));
}

void OffscreenRenderer::SetRenderTarget(TextureHandle target) {
    auto it = textures_.find(target.id);
    if (target && it != textures_.end()) {
        // Drawing needs pixels to write to, and a shape by rows has none.
        GivePixels(it->second);
        current_ = &it->second;
        target_ = target;
    } else {
        current_ = &screen_;
        target_ = {};
    }
    clips_.clear();
}

// Writes the colour without blending and pays no heed to the clip stack; only a limit narrows it.
void OffscreenRenderer::Clear(Color color) {
    const std::uint32_t packed = Pack(Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
    if (measure_) {
        *measure_ = measure_->Union({0, 0, current_->width, current_->height});
        return;
    }
    if (!limit_) {
        std::fill(current_->pixels.begin(), current_->pixels.end(), packed);
        return;
    }
    const PixelBox box = limit_->Intersect({0, 0, current_->width, current_->height});
    if (box.Empty()) return;
    for (int y = box.y0; y < box.y1; ++y) {
        std::uint32_t* row = current_->pixels.data() + static_cast<std::size_t>(y) * current_->width;
        std::fill(row + box.x0, row + box.x1, packed);
    }
}

PixelBuffer OffscreenRenderer::ReadPixels() {
    // Reads the current target, which is the screen only while no render target is set.
    PixelBuffer out(current_->width, current_->height);
    std::memcpy(out.Data(), current_->pixels.data(), current_->pixels.size() * 4);
    return out;
}

}  // namespace lexiloop
