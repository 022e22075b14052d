/*
 * Draws textures, rectangles, lines and text through an SDL_Renderer. Callers hold handles whose
 * ids look up textures_; images, SVGs and shapes are cached on top of that table, while glyph
 * textures sit in their own cache without handles. The drawing calls end in Quad, which picks a
 * plain copy or fill, or geometry when there is rotation or a gradient. BeginFrame starts on the
 * screen, SetRenderTarget may switch to a texture and back, and EndFrame presents. Each successful
 * switch empties the clip stack, and ApplyView and ApplyClip bring SDL's viewport and clip in line
 * with target_, screen_ and clips_.
 */
#include "platform/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/render/ImageFile.h"
#include "platform/render/ShapeRasterizer.h"
#include "platform/render/SvgRasterizer.h"
#include "platform/render/Utf8.h"
#include "platform/Log.h"

namespace lexiloop {

namespace {

constexpr std::size_t MAX_GLYPHS = 4096;  // past this the cache starts over rather than grow

SDL_Color ToSdl(Color c) { return {Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b), Color::ToByte(c.a)}; }

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Window* window, FontLibrary fonts)
    : renderer_(renderer), window_(window), fonts_(std::move(fonts)) {
    // Plain fills in Quad rely on this mode staying set, so Clear, which turns it off, has to put
    // it back.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    screen_ = {0, 0, w, h};
}

SdlRenderer::~SdlRenderer() {
    // Textures belong to the renderer, so they are destroyed before it, and the renderer before
    // its window. Without a window there is no video reference to give back here.
    DropGlyphs();
    for (auto& [id, t] : textures_) SDL_DestroyTexture(t.texture);
    textures_.clear();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

void SdlRenderer::SetScreenArea(int x, int y, int w, int h) {
    // The size is kept at 1 or more. While a texture is the target the area is only stored, and
    // the switch back to the screen applies it.
    screen_ = {x, y, std::max(1, w), std::max(1, h)};
    if (!target_) ApplyView();
}

int SdlRenderer::Width() const {
    if (target_) return GetTextureSize(target_).width;
    return screen_.w;
}

int SdlRenderer::Height() const {
    if (target_) return GetTextureSize(target_).height;
    return screen_.h;
}

// Scales window coordinates to output pixels, then subtracts the screen area's corner. With a
// window 800 wide, an output 1600 wide and screen_.x at 50, x = 100 becomes 100 * 2 - 50 = 150.
PointF SdlRenderer::ScreenToTarget(PointF screen) const {
    float sx = 1.0f, sy = 1.0f;
    if (window_) {
        // Window coordinates differ from output pixels on high-density displays.
        int ww = 0, wh = 0, ow = 0, oh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        SDL_GetRendererOutputSize(renderer_, &ow, &oh);
        if (ww > 0 && wh > 0) {
            sx = static_cast<float>(ow) / ww;
            sy = static_cast<float>(oh) / wh;
        }
    }
    return {screen.x * sx - screen_.x, screen.y * sy - screen_.y};
}

void SdlRenderer::BeginFrame(Color clear) {
    SetRenderTarget({});
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Black covers the whole output, including any margin outside screen_. Clear then paints only
    // the screen area, because ApplyView has set the viewport to it.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    ApplyView();
    Clear(clear);
}

void SdlRenderer::EndFrame() {
    SetRenderTarget({});
    Present();
}

// Takes ownership of the texture, which lives until ReleaseTexture or the destructor. Null gives
// an empty handle, so a failed SDL call's result can be passed straight in.
TextureHandle SdlRenderer::Adopt(SDL_Texture* texture, int width, int height) {
    if (!texture) return {};
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    TextureHandle h{nextId_++};
    textures_[h.id] = {texture, width, height};
    return h;
}

TextureHandle SdlRenderer::FromPixels(const PixelBuffer& pixels) {
    if (pixels.Empty()) return {};
    // The surface borrows the pixels without copying and is only read, hence the const_cast. The
    // buffer must stay alive until the texture has been made from it.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels.Data()), pixels.Width(),
                                                        pixels.Height(), 32, pixels.Width() * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!s) return {};
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
    if (!t) Log::Error(std::string("[SdlRenderer] Cannot make a texture: ") + std::string(SDL_GetError()));
    return Adopt(t, pixels.Width(), pixels.Height());
}

// Loading a path again returns the same handle, so one ReleaseTexture ends it for everybody who
// loaded that file. Failures are not cached, and the next call tries again.
TextureHandle SdlRenderer::LoadImage(const std::string& path) {
    auto it = fileCache_.find(path);
    if (it != fileCache_.end()) return it->second;
    std::string error;
    const auto file = ImageFile::Inspect(path, error);
    if (!file) {
        Log::Error("[SdlRenderer] Cannot load " + error);
        return {};
    }
    SDL_Surface* s = file->Decode(path);
    if (!s) {
        Log::Error(std::string("[SdlRenderer] Cannot load ") + path + ": " + std::string(IMG_GetError()));
        return {};
    }
    TextureHandle h = Adopt(SDL_CreateTextureFromSurface(renderer_, s), s->w, s->h);
    SDL_FreeSurface(s);
    if (h) fileCache_[path] = h;
    return h;
}

TextureHandle SdlRenderer::LoadSvg(const std::string& path, int width, int height) {
    // The size is part of the key because each size is rasterised separately: "a.svg" at 32 by 16
    // is kept as "a.svg@32x16".
    const std::string key = path + "@" + std::to_string(width) + "x" + std::to_string(height);
    auto it = fileCache_.find(key);
    if (it != fileCache_.end()) return it->second;
    TextureHandle h = FromPixels(SvgRasterizer::Rasterize(path, width, height));
    if (h) fileCache_[key] = h;
    return h;
}

TextureHandle SdlRenderer::MakeShape(const ShapeParams& wanted) {
    // Find and Insert must both see the normalised form, so that requests which normalise alike
    // share one texture.
    const ShapeParams shape = ShapeCache::Normalise(wanted);
    if (TextureHandle cached = shapes_.Find(shape)) return cached;
    TextureHandle h = FromPixels(ShapeRasterizer::Render(shape));
    // Insert returns the handles the cache gives up, and their textures are destroyed here. A
    // shape handle kept for long may therefore stop drawing after later MakeShape calls.
    if (h)
        for (TextureHandle old : shapes_.Insert(shape, h)) ReleaseTexture(old);
    return h;
}

TextureHandle SdlRenderer::CreateTexture(const PixelBuffer& pixels) { return FromPixels(pixels); }

TextureSize SdlRenderer::GetTextureSize(TextureHandle texture) const {
    auto it = textures_.find(texture.id);
    return it == textures_.end() ? TextureSize{} : TextureSize{it->second.width, it->second.height};
}

void SdlRenderer::ReleaseTexture(TextureHandle texture) {
    auto it = textures_.find(texture.id);
    if (it == textures_.end()) return;
    // The target is left before its texture is destroyed. This also empties the clip stack.
    if (target_ == texture) SetRenderTarget({});
    SDL_DestroyTexture(it->second.texture);
    textures_.erase(it);
    // Both caches must forget the handle, or a later load would return one whose texture is gone.
    std::erase_if(fileCache_, [&](const auto& kv) { return kv.second == texture; });
    shapes_.Forget(texture);
}

void SdlRenderer::Quad(SDL_Texture* texture, int texW, int texH, const std::optional<RectF>& source,
                       const RectF& dest, float rotationDegrees, Color tint, const Gradient& gradient) {
    if (tint.a <= 0.0f || dest.w == 0.0f || dest.h == 0.0f) return;
    const RectF src = source ? *source : RectF{0, 0, static_cast<float>(texW), static_cast<float>(texH)};
    if (rotationDegrees == 0.0f && gradient.kind == GradientKind::None) {
        const SDL_Color c = ToSdl(tint);
        const SDL_FRect d{dest.x, dest.y, dest.w, dest.h};
        if (!texture) {
            SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
            SDL_RenderFillRectF(renderer_, &d);
            return;
        }
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
        // SDL_RenderCopyF takes a whole-pixel source, so fractions are rounded here: 3.6 becomes
        // 4. The geometry path below keeps them.
        const SDL_Rect s{static_cast<int>(std::lround(src.x)), static_cast<int>(std::lround(src.y)),
                         static_cast<int>(std::lround(src.w)), static_cast<int>(std::lround(src.h))};
        SDL_RenderCopyF(renderer_, texture, source ? &s : nullptr, &d);
        return;
    }
    // Rotated or graded quads go through geometry: a grid whose vertices carry the colour, fine
    // enough for a radial ramp to look round.
    int cells = 1;
    // A radial quad of 120 by 40 gets 16 cells a side, so 17 * 17 = 289 vertices; one of 96 by 40
    // gets 8. Anything else uses a single cell, which samples the gradient at the four corners
    // only.
    if (gradient.kind == GradientKind::Radial) cells = std::max(dest.w, dest.h) > 96.0f ? 16 : 8;
    const float rad = rotationDegrees * std::numbers::pi_v<float> / 180.0f;
    const float cs = std::cos(rad), sn = std::sin(rad);
    const PointF c = dest.Center();
    std::vector<SDL_Vertex> verts;
    verts.reserve(static_cast<std::size_t>((cells + 1) * (cells + 1)));
    for (int j = 0; j <= cells; ++j) {
        for (int i = 0; i <= cells; ++i) {
            const float u = static_cast<float>(i) / cells, v = static_cast<float>(j) / cells;
            // Offsets are taken from the centre, so the quad turns about its middle. With y
            // pointing down, positive angles turn clockwise: at 90 degrees the offset (10, 0)
            // becomes (0, 10).
            const float lx = dest.x + u * dest.w - c.x, ly = dest.y + v * dest.h - c.y;
            SDL_Vertex vx;
            vx.position = {c.x + lx * cs - ly * sn, c.y + lx * sn + ly * cs};
            vx.color = ToSdl(tint * gradient.At(u, v));
            vx.tex_coord = {texW > 0 ? (src.x + u * src.w) / texW : 0.0f, texH > 0 ? (src.y + v * src.h) / texH : 0.0f};
            verts.push_back(vx);
        }
    }
    std::vector<int> idx;
    idx.reserve(static_cast<std::size_t>(cells * cells * 6));
    for (int j = 0; j < cells; ++j) {
        for (int i = 0; i < cells; ++i) {
            // Corners of a cell: a with b to its right, d below a and e below b, split along a-e.
            // With 8 cells a side, i = 2 and j = 1 give a = 11, b = 12, d = 20, e = 21.
            const int a = j * (cells + 1) + i, b = a + 1, d = a + cells + 1, e = d + 1;
            idx.insert(idx.end(), {a, b, e, a, e, d});
        }
    }
    if (texture) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    SDL_RenderGeometry(renderer_, texture, verts.data(), static_cast<int>(verts.size()), idx.data(),
                       static_cast<int>(idx.size()));
}

void SdlRenderer::DrawTexture(TextureHandle texture, const RectF& dest, const DrawOptions& options) {
    SDL_Texture* t = nullptr;
    // An empty handle keeps the null texture and this 1 by 1 size, so Quad fills dest with the
    // tint. A handle that is set but unknown draws nothing.
    int w = 1, h = 1;
    if (texture) {
        auto it = textures_.find(texture.id);
        if (it == textures_.end()) return;
        t = it->second.texture;
        w = it->second.width;
        h = it->second.height;
    }
    Quad(t, w, h, options.source, dest, options.rotationDegrees, options.tint, options.gradient);
}

void SdlRenderer::FillRect(const RectF& rect, Color color) { Quad(nullptr, 1, 1, std::nullopt, rect, 0, color, {}); }

void SdlRenderer::DrawLine(PointF a, PointF b, float width, Color color) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float len = std::hypot(dx, dy);
    if (len <= 0.0f || width <= 0.0f) return;
    // A level box as long as the line, centred on its midpoint, is then turned to the line's
    // angle. From (0, 0) to (0, 10) at width 2 it spans x -5 to 5 and y 4 to 6, turned by 90
    // degrees.
    const RectF box = RectF::FromCenter({(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f}, len, width);
    Quad(nullptr, 1, 1, std::nullopt, box, std::atan2(dy, dx) * 180.0f / std::numbers::pi_v<float>, color, {});
}

// The result points into glyphs_, and a later miss may empty that cache, so use it before the next
// call. Null means no font was found.
const SdlRenderer::Glyph* SdlRenderer::GlyphFor(FontStyle style, int size, char32_t cp) {
    // Code points need 21 bits, so they stay below the size at bit 24; the style starts at bit 48.
    const std::uint64_t key = (static_cast<std::uint64_t>(style) << 48) | (static_cast<std::uint64_t>(size) << 24) | cp;
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return &it->second;
    if (glyphs_.size() >= MAX_GLYPHS) DropGlyphs();
    TTF_Font* font = fonts_.FontFor(style, size, cp);
    if (!font) return nullptr;
    Glyph g;
    int minx = 0;
    // A space, or a code point without metrics, is cached with no texture. DrawText then draws
    // nothing for it but still moves the pen.
    if (TTF_GlyphMetrics32(font, cp, &minx, nullptr, nullptr, nullptr, nullptr) == 0 && cp != U' ') {
        // Rendered in white so that the tint alone gives the colour, and one cached texture serves
        // every text colour.
        SDL_Surface* s = TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255});
        if (s) {
            g.texture = SDL_CreateTextureFromSurface(renderer_, s);
            g.width = s->w;
            g.height = s->h;
            SDL_FreeSurface(s);
            if (g.texture) SDL_SetTextureBlendMode(g.texture, SDL_BLENDMODE_BLEND);
        }
        // A glyph reaching left of its origin is drawn from there.
        g.xOffset = std::min(0, minx);
    }
    return &glyphs_.emplace(key, g).first->second;
}

void SdlRenderer::DropGlyphs() {
    for (auto& [key, g] : glyphs_)
        if (g.texture) SDL_DestroyTexture(g.texture);
    glyphs_.clear();
}

void SdlRenderer::DrawText(std::string_view utf8, PointF position, const TextStyle& style) {
    if (utf8.empty() || style.color.a <= 0.0f) return;
    const int size = TtfFonts::SnapSize(style.pixelSize);
    if (!fonts_.Font(style.font, size)) return;
    // Glyphs are rasterised at the snapped size and scaled when drawn. If 24 snaps to 32, the
    // scale is 0.75 and a glyph 20 pixels wide is drawn 15 wide.
    const float scale = style.pixelSize / static_cast<float>(size);
    const std::vector<char32_t> cps = Utf8::Decode(utf8);
    // These are measured at the requested size, so they are not multiplied by scale. The loop
    // below indexes them by code point and needs one entry for each.
    scratchAdvances_ = fonts_.Advances(style.font, style.pixelSize, utf8);
    float width = 0.0f;
    for (float a : scratchAdvances_) width += a;
    float left = position.x;
    if (style.align == TextAlign::Center) left -= width * 0.5f;
    else if (style.align == TextAlign::Right) left -= width;
    float pen = left;
    for (std::size_t i = 0; i < cps.size(); ++i) {
        const Glyph* g = GlyphFor(style.font, size, cps[i]);
        if (g && g->texture) {
            const RectF d{pen + g->xOffset * scale, position.y, g->width * scale, g->height * scale};
            Gradient part;
            // The line's ramp, cut to this glyph's span.
            if (width > 0.0f) part = style.gradient.Part((d.x - left) / width, (d.x + d.w - left) / width);
            Quad(g->texture, g->width, g->height, std::nullopt, d, 0.0f, style.color, part);
        }
        pen += scratchAdvances_[i];
    }
}

// On the screen the viewport makes (0, 0) the corner of screen_. SDL takes the clip relative to
// the viewport, so the clip is set after it.
void SdlRenderer::ApplyView() {
    if (target_) {
        SDL_RenderSetViewport(renderer_, nullptr);
    } else {
        const SDL_Rect r{screen_.x, screen_.y, screen_.w, screen_.h};
        SDL_RenderSetViewport(renderer_, &r);
    }
    ApplyClip();
}

void SdlRenderer::ApplyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const Area& a = clips_.back();
    const SDL_Rect r{a.x, a.y, a.w, a.h};
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderer::PushClip(const RectF& rect) {
    // Edges round outwards so that partly covered pixels stay drawable: x = 10.4 with w = 5.2
    // becomes 10 to 16.
    Area a{static_cast<int>(std::floor(rect.x)), static_cast<int>(std::floor(rect.y)), 0, 0};
    a.w = std::max(0, static_cast<int>(std::ceil(rect.x + rect.w)) - a.x);
    a.h = std::max(0, static_cast<int>(std::ceil(rect.y + rect.h)) - a.y);
    if (!clips_.empty()) {
        // Each entry is already cut to those under it, so intersecting with the top one is enough.
        // 0 to 100 and 80 to 150 leave 80 to 100; areas that do not meet get size 0.
        const Area& o = clips_.back();
        const int x0 = std::max(a.x, o.x), y0 = std::max(a.y, o.y);
        const int x1 = std::min(a.x + a.w, o.x + o.w), y1 = std::min(a.y + a.h, o.y + o.h);
        a = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    clips_.push_back(a);
    ApplyClip();
}

void SdlRenderer::PopClip() {
    // An extra pop is ignored, as happens when a target switch has already emptied the stack.
    if (!clips_.empty()) clips_.pop_back();
    ApplyClip();
}

// The texture's contents are undefined at first, so Clear it before blending onto it.
TextureHandle SdlRenderer::CreateRenderTarget(int width, int height) {
    if (width <= 0 || height <= 0) return {};
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!t) Log::Error(std::string("[SdlRenderer] Cannot make a render target: ") + std::string(SDL_GetError()));
    return Adopt(t, width, height);
}

// An empty or unknown handle selects the screen. If SDL refuses the texture, the old target and
// its clips stay in force.
void SdlRenderer::SetRenderTarget(TextureHandle target) {
    auto it = textures_.find(target.id);
    if (target && it != textures_.end()) {
        if (SDL_SetRenderTarget(renderer_, it->second.texture) != 0) {
            Log::Error(std::string("[SdlRenderer] Not a render target: ") + std::string(SDL_GetError()));
            return;
        }
        target_ = target;
    } else {
        SDL_SetRenderTarget(renderer_, nullptr);
        target_ = {};
    }
    // Clips are in the old target's coordinates, so they are dropped, and returning to that target
    // does not bring them back.
    clips_.clear();
    ApplyView();
}

void SdlRenderer::Clear(Color color) {
    const SDL_Color c = ToSdl(color);
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Without blending the colour replaces what is there, alpha included, so a transparent clear
    // really empties the target. The clip is lifted for the fill and restored afterwards.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    ApplyClip();
}

// Reads the current target, or the screen area when there is none, as tightly packed R, G, B, A
// bytes. Failure gives an empty buffer.
PixelBuffer SdlRenderer::ReadPixels() {
    PixelBuffer out(Width(), Height());
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.Data(), out.Width() * 4) != 0) {
        Log::Error(std::string("[SdlRenderer] Cannot read pixels: ") + std::string(SDL_GetError()));
        return {};
    }
    return out;
}

}  // namespace lexiloop
