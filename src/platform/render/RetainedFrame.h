#pragma once
// Our compositor drawing a window's frames by changes: a frame's draws on the screen are kept,
// and at its end only the areas where they differ from the last frame's are cleared and drawn
// again, pixel for pixel as a whole redraw would draw them. Most frames move a few letters
// over a still screen, so this spares nearly all of the blending. Draws into other targets,
// and reading the screen mid-frame, fall back to drawing at once (the whole screen counts as
// changed). Owns the compositor.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <utility>

#include "platform/render/OffscreenRenderer.h"

namespace lexiloop {

class RetainedFrame final : public IRenderer {
public:
    explicit RetainedFrame(std::unique_ptr<OffscreenRenderer> frame);

    OffscreenRenderer& Frame() { return *frame_; }
    // New screen size (the next frame is drawn whole); false for a bad size.
    bool Resize(int width, int height);
    // The screen areas the last frame changed, for a window to show only those; empty when it
    // changed nothing.
    const std::vector<PixelBox>& Changed() const { return changed_; }

    int Width() const override { return frame_->Width(); }
    int Height() const override { return frame_->Height(); }
    PointF ScreenToTarget(PointF screen) const override { return screen; }
    void BeginFrame(Color clear) override;
    void EndFrame() override;

    TextureHandle LoadImage(const std::string& path) override { return frame_->LoadImage(path); }
    TextureHandle LoadSvg(const std::string& path, int width, int height) override {
        return frame_->LoadSvg(path, width, height);
    }
    TextureHandle MakeShape(const ShapeParams& shape) override { return frame_->MakeShape(shape); }
    TextureHandle CreateTexture(const PixelBuffer& pixels) override { return frame_->CreateTexture(pixels); }
    TextureHandle AdoptTexture(PixelBuffer&& pixels) override { return frame_->AdoptTexture(std::move(pixels)); }
    TextureSize GetTextureSize(TextureHandle texture) const override { return frame_->GetTextureSize(texture); }
    void ReleaseTexture(TextureHandle texture) override { frame_->ReleaseTexture(texture); }

    using IRenderer::DrawTexture;
    void DrawTexture(TextureHandle texture, const RectF& dest, const DrawOptions& options) override;
    void FillRect(const RectF& rect, Color color) override;
    void DrawLine(PointF a, PointF b, float width, Color color) override;
    void DrawText(std::string_view utf8, PointF position, const TextStyle& style) override;
    void DrawTextHalo(std::string_view utf8, PointF position, const TextStyle& style, float radius) override;
    void PushClip(const RectF& rect) override { frame_->PushClip(rect); }
    void PopClip() override { frame_->PopClip(); }
    TextureHandle CreateRenderTarget(int width, int height) override { return frame_->CreateRenderTarget(width, height); }
    void SetRenderTarget(TextureHandle target) override;
    void Clear(Color color) override;
    PixelBuffer ReadPixels() override;
    ITextMetrics& TextMetrics() override { return frame_->TextMetrics(); }

private:
    enum class Kind : std::uint8_t { Texture, Fill, Line, Text, Halo, Clear };
    struct Draw {
        Kind kind = Kind::Texture;
        TextureHandle texture;
        RectF dest;  // a line's ends as (x, y) and (w, h)
        float value = 0;  // rotation, a line's width or a halo's radius
        Color color;
        bool hasSource = false;
        RectF source;
        Gradient gradient;
        FontStyle font = FontStyle::Regular;
        float pixelSize = 0;
        TextAlign align = TextAlign::Left;
        std::uint32_t textAt = 0, textSize = 0;  // in the frame's text store
        std::optional<PixelBox> clip;
        PixelBox bounds;  // every pixel it may change
        std::uint32_t partsAt = 0, partsSize = 0;  // in the frame's parts: finer than `bounds`, if any
        std::uint64_t hash = 0;
    };
    struct List {
        std::vector<Draw> draws;
        std::string text;
        std::vector<PixelBox> parts;
        Color clear;
        int width = 0, height = 0;
    };

    bool Recording() const { return inFrame_ && onScreen_; }
    void Record(Draw d, std::string_view text = {});
    void Execute(const Draw& d, const List& list, bool withClip);
    bool Hides(const Draw& d, const PixelBox& box) const;
    bool Same(const Draw& a, const List& la, const Draw& b, const List& lb) const;
    void MarkChanges();
    bool Match(std::size_t p, std::size_t na, std::size_t nb);
    void Mark(const PixelBox& box);
    void Mark(const Draw& d, const List& list);
    void CollectChanged();
    void DrawAtOnce();

    std::unique_ptr<OffscreenRenderer> frame_;
    List last_, now_;
    bool inFrame_ = false;
    bool onScreen_ = true;
    bool atOnce_ = false;     // this frame is drawn as it comes
    bool wholeThis_ = true;   // this frame is drawn whole
    bool wholeNext_ = true;   // the next frame is drawn whole
    std::vector<std::uint8_t> tiles_;  // changed tiles of the screen
    int tilesX_ = 0, tilesY_ = 0;
    std::vector<int> edits_;  // scratch for matching the lists
    std::vector<PixelBox> changed_;
};

}  // namespace lexiloop
