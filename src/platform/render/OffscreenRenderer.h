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

    // How long the caches keep what no frame draws any more, in drawn frames (FrameDone).
    static constexpr std::uint64_t SWEEP_FRAMES = 30;
    static constexpr std::uint64_t UNUSED_FRAMES = 300;
    static constexpr std::uint64_t BIG_UNUSED_FRAMES = 30;
    static constexpr std::size_t BIG_SHAPE_PIXELS = 1 << 15;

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
        std::uint64_t usedAt = 0;  // the frame it was last drawn in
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
    // A large graded fill of a size: where along its ramp each texel lies, in RAMP_STEPS, so a
    // fill whose colours change from frame to frame (a fade) only looks its colours up anew. A
    // horizontal ramp keeps one row. Kept while drawn, let go after RAMP_KEEP_FRAMES without.
    struct Ramp {
        GradientKind kind = GradientKind::None;
        int width = 0, height = 0;
        std::vector<std::uint16_t> steps;
        std::uint64_t usedAt = 0;
    };
    static constexpr int RAMP_STEPS = 4095;
    static constexpr std::uint64_t RAMP_KEEP_FRAMES = 30;
    static constexpr std::size_t MAX_RAMPS = 4;
    void GradientFill(const RectF& dest, Color first, Color second, GradientKind kind);
    const Ramp& RampFor(GradientKind kind, int width, int height);
    // A frame has been drawn: ramps not drawn for a while go, and every SWEEP_FRAMES frames
    // the shapes, glyphs, halos and fonts no frame has used for UNUSED_FRAMES (the last level's
    // tile sizes, the results screen's once it has gone), their memory handed back to the
    // system. Big shapes go after BIG_UNUSED_FRAMES: most are the passing sizes of an outline
    // or a card that grows or shrinks, each used in one frame.
    void FrameDone();
    std::vector<Ramp> ramps_;
    std::vector<std::uint32_t> rampColors_;  // scratch: the colour of each ramp step
    std::uint64_t frames_ = 0;
    std::size_t fadingFreed_ = 0;  // bytes of fading halos dropped since the last sweep
};

}  // namespace lexiloop
