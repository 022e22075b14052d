#pragma once
// Draws into pixels in memory with our own compositor: no display, no GPU, and fast enough to
// render whole frames in benchmarks and tests. Used for screenshots, the shared puzzle picture
// and render tests. Owns its target, textures and glyph cache. Sampling is nearest-texel;
// untextured quads (lines, fills) get smooth edges. The quads are drawn in OffscreenQuad.cpp.

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/render/HaloPictures.h"
#include "platform/render/IRenderer.h"
#include "platform/render/PixelBox.h"
#include "platform/render/RasterImage.h"
#include "platform/render/ShapeCache.h"
#include "platform/render/ShapeRasterizer.h"
#include "platform/render/TtfFonts.h"

namespace lexiloop {

class OffscreenRenderer : public IRenderer {
public:
    // Null (with a log line) for a size without area.
    static std::unique_ptr<OffscreenRenderer> Create(int width, int height, FontLibrary fonts = FontLibrary());

    int Width() const override { return current_->width; }
    int Height() const override { return current_->height; }
    PointF ScreenToTarget(PointF screen) const override { return screen; }
    void BeginFrame(Color clear) override;
    void EndFrame() override;

    TextureHandle LoadImage(const std::string& path) override;  // cached per path
    TextureHandle LoadSvg(const std::string& path, int width, int height) override;
    TextureHandle MakeShape(const ShapeParams& shape) override;
    TextureHandle CreateTexture(const PixelBuffer& pixels) override;
    TextureHandle AdoptTexture(PixelBuffer&& pixels) override;
    TextureSize GetTextureSize(TextureHandle texture) const override;
    void ReleaseTexture(TextureHandle texture) override;

    using IRenderer::DrawTexture;
    void DrawTexture(TextureHandle texture, const RectF& dest, const DrawOptions& options) override;
    void FillRect(const RectF& rect, Color color) override;
    void DrawLine(PointF a, PointF b, float width, Color color) override;
    void DrawText(std::string_view utf8, PointF position, const TextStyle& style) override;
    // Each glyph's whole ring of copies is one picture (HaloPictures).
    void DrawTextHalo(std::string_view utf8, PointF position, const TextStyle& style, float radius) override;

    void PushClip(const RectF& rect) override;
    void PopClip() override;

    TextureHandle CreateRenderTarget(int width, int height) override;
    void SetRenderTarget(TextureHandle target) override;
    void Clear(Color color) override;
    PixelBuffer ReadPixels() override;

    ITextMetrics& TextMetrics() override { return fonts_; }

    // New size of the screen target (contents cleared); textures are kept. False for a bad size.
    bool Resize(int width, int height);
    // The screen target's pixels (RGBA bytes, Width() x Height()), for a window to show without
    // copying them out first.
    const std::uint32_t* ScreenPixels() const { return screen_.pixels.data(); }
    int ScreenWidth() const { return screen_.width; }
    int ScreenHeight() const { return screen_.height; }

    // For redrawing only part of a frame. Draws (and Clear) change only pixels inside `box`
    // (none: no limit), each to the value it gets without the limit.
    void LimitTo(std::optional<PixelBox> box) { limit_ = box; }
    // While set, draws change no pixel and add the pixels they would change to `*bounds`.
    void MeasureInto(PixelBox* bounds) { measure_ = bounds; }
    // While set too, a big shape or a turned quad also adds the bands of rows it draws in to
    // `*parts` (a shape's clear corners, a turned quad's box round it left out), so a change to
    // it need not redraw where it draws nothing.
    void MeasurePartsInto(std::vector<PixelBox>* parts) { measureParts_ = parts; }
    // Whether drawing `texture` at `dest` (unturned, untinted, ungraded) sets every pixel of
    // `box` whatever was there: what was drawn under it there need not be drawn.
    bool Replaces(TextureHandle texture, const RectF& dest, const DrawOptions& options, const PixelBox& box) const;
    // The clip in force (none when nothing is pushed), and putting one back in its place.
    std::optional<PixelBox> ClipBox() const;
    void RestoreClip(std::optional<PixelBox> clip);
    const std::vector<PixelBox>& ClipStack() const { return clips_; }
    void SetClipStack(const std::vector<PixelBox>& clips) { clips_ = clips; }
    // While on, released textures leave the caches at once but keep their pixels, so draws
    // recorded before still find them; turning it off frees them.
    void DeferReleases(bool on);

private:
    using Image = RasterImage;
    struct Glyph {
        Image image;  // empty for blank glyphs
        int xOffset = 0;
    };
    OffscreenRenderer(int width, int height, FontLibrary fonts);
    // A turn too small to move a pixel centre by a tenth of a pixel on any target (sums of parent
    // turns leave such, like 2e-6 degrees) is no turn: the straight paths draw it, much faster.
    static float Turn(float degrees) { return std::abs(degrees) < 3e-4f ? 0.0f : degrees; }
    static constexpr int MIN_RUN = 32;  // shorter runs of one texel are blended texel by texel
    TextureHandle Adopt(Image image);
    static Image FromPixels(const PixelBuffer& pixels);
    static bool AllOpaque(const Image& image);
    static void FindRuns(Image& image);
    static void GivePixels(Image& image);
    void Quad(const Image* texture, const RectF& source, const RectF& dest, float rotationDegrees, Color tint,
              const Gradient& gradient);
    void ShapeRowsQuad(const ShapeRows& shape, const int* cols, int from, int to, int ry0, int ry1, int x0,
                       float sourceY, float sv, int sy0, int sy1, float cy, float hh, float height, std::uint32_t tint,
                       bool white);
    const Glyph* GlyphFor(FontStyle style, int size, char32_t cp);
    // Calls `each` with every drawn glyph of a line, its cache key, pen position, the line's left
    // edge and width, and the glyphs' scale.
    template <class F>
    void LayOut(std::string_view utf8, PointF position, const TextStyle& style, F&& each);
    PixelBox CurrentClip() const;

    TtfFonts fonts_;
    Image screen_;
    Image* current_;
    TextureHandle target_;
    std::vector<PixelBox> clips_;
    std::optional<PixelBox> limit_;
    PixelBox* measure_ = nullptr;
    std::vector<PixelBox>* measureParts_ = nullptr;
    bool deferReleases_ = false;
    std::vector<TextureHandle> deferred_;
    std::unordered_map<std::uint32_t, Image> textures_;
    std::uint32_t nextId_ = 1;
    std::map<std::string, TextureHandle> fileCache_;
    ShapeCache shapes_;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    HaloPictures halos_;
    std::vector<std::uint32_t> columns_;  // scratch: per-column colours of a graded quad
    std::vector<int> texColumns_;         // scratch: texel index per column of the row being drawn
    std::vector<std::uint32_t> rimTexels_;  // scratch: a shape row's rim as texels
    std::vector<int> rimColumns_;           // 0, 1, 2, ... as long as rimTexels_
    // Large graded fills baked to images, newest last.
    std::vector<std::pair<std::tuple<int, int, int, std::uint32_t, std::uint32_t>, Image>> baked_;
};

}  // namespace lexiloop
