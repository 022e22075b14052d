#pragma once
// A renderer that draws nothing: it adds up every draw call of a frame into one number, so the
// frame loop can tell a frame that would look exactly like the one on screen and skip drawing
// and presenting it. Textures, targets and text metrics come from the real renderer it wraps
// (texture ids are never reused, so an id stands for its pixels).

#include <cstdint>
#include <string_view>
#include <utility>

#include "platform/render/IRenderer.h"

namespace lexiloop {

class FrameSignature final : public IRenderer {
public:
    explicit FrameSignature(IRenderer& real) : real_(real) {}

    std::uint64_t Value() const { return hash_; }

    int Width() const override;
    int Height() const override;
    PointF ScreenToTarget(PointF screen) const override { return real_.ScreenToTarget(screen); }
    void BeginFrame(Color clear) override;
    void EndFrame() override { Mix(2); }

    TextureHandle LoadImage(const std::string& path) override { return real_.LoadImage(path); }
    TextureHandle LoadSvg(const std::string& path, int width, int height) override {
        return real_.LoadSvg(path, width, height);
    }
    TextureHandle MakeShape(const ShapeParams& shape) override { return real_.MakeShape(shape); }
    TextureHandle CreateTexture(const PixelBuffer& pixels) override { return real_.CreateTexture(pixels); }
    TextureHandle AdoptTexture(PixelBuffer&& pixels) override { return real_.AdoptTexture(std::move(pixels)); }
    TextureSize GetTextureSize(TextureHandle texture) const override { return real_.GetTextureSize(texture); }
    void ReleaseTexture(TextureHandle texture) override { real_.ReleaseTexture(texture); }

    using IRenderer::DrawTexture;
    void DrawTexture(TextureHandle texture, const RectF& dest, const DrawOptions& options) override;
    void FillRect(const RectF& rect, Color color) override;
    void DrawLine(PointF a, PointF b, float width, Color color) override;
    void DrawText(std::string_view utf8, PointF position, const TextStyle& style) override;
    void DrawTextHalo(std::string_view utf8, PointF position, const TextStyle& style, float radius) override;
    void PushClip(const RectF& rect) override;
    void PopClip() override { Mix(9); }
    TextureHandle CreateRenderTarget(int width, int height) override { return real_.CreateRenderTarget(width, height); }
    void SetRenderTarget(TextureHandle target) override;
    void Clear(Color color) override;
    PixelBuffer ReadPixels() override { return real_.ReadPixels(); }
    ITextMetrics& TextMetrics() override { return real_.TextMetrics(); }

private:
    void Mix(std::uint64_t v);
    void Add(float v);
    void Add(Color c);
    void Add(const RectF& r);
    void Add(const Gradient& g);

    IRenderer& real_;
    TextureHandle target_;
    std::uint64_t hash_ = 1469598103934665603ull;
};

}  // namespace lexiloop
