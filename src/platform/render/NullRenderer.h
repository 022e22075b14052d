#pragma once
// A renderer that draws nothing, for headless runs and tests. It still hands out (and caches, as
// the real ones do) texture handles with the right sizes, PNG sizes read from the file header,
// and counts the draw calls of the last frame, so layout and draw passes run as with a target.

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/FixedTextMetrics.h"
#include "platform/render/IRenderer.h"
#include "platform/render/ShapeCache.h"

namespace lexiloop {

class NullRenderer : public IRenderer {
public:
    struct DrawCounts {
        int textures = 0;
        int rects = 0;
        int lines = 0;
        int texts = 0;
    };

    // `metrics` (not owned) replaces the fixed-advance metrics when given.
    explicit NullRenderer(int width = 540, int height = 960, ITextMetrics* metrics = nullptr);

    int Width() const override;
    int Height() const override;
    PointF ScreenToTarget(PointF screen) const override { return screen; }
    void BeginFrame(Color clear) override;
    void EndFrame() override {}

    TextureHandle LoadImage(const std::string& path) override;
    TextureHandle LoadSvg(const std::string& path, int width, int height) override;
    TextureHandle MakeShape(const ShapeParams& shape) override;
    TextureHandle CreateTexture(const PixelBuffer& pixels) override;
    TextureSize GetTextureSize(TextureHandle texture) const override;
    void ReleaseTexture(TextureHandle texture) override;

    using IRenderer::DrawTexture;
    void DrawTexture(TextureHandle texture, const RectF& dest, const DrawOptions& options) override;
    void FillRect(const RectF& rect, Color color) override;
    void DrawLine(PointF a, PointF b, float width, Color color) override;
    void DrawText(std::string_view utf8, PointF position, const TextStyle& style) override;

    void PushClip(const RectF& rect) override { ++clipDepth_; }
    void PopClip() override {
        if (clipDepth_ > 0) --clipDepth_;
    }

    TextureHandle CreateRenderTarget(int width, int height) override;
    void SetRenderTarget(TextureHandle target) override;
    void Clear(Color color) override {}
    PixelBuffer ReadPixels() override;

    ITextMetrics& TextMetrics() override { return *metrics_; }

    // Calls since the last BeginFrame.
    const DrawCounts& Counts() const { return counts_; }

private:
    TextureHandle Add(TextureSize size);

    int width_;
    int height_;
    FixedTextMetrics fixedMetrics_;
    ITextMetrics* metrics_;
    std::unordered_map<std::uint32_t, TextureSize> textures_;
    std::map<std::string, TextureHandle> fileCache_;  // images by path, SVGs by path and size
    ShapeCache shapes_;
    std::uint32_t nextId_ = 1;
    TextureHandle target_;
    int clipDepth_ = 0;
    DrawCounts counts_;
};

}  // namespace lexiloop
