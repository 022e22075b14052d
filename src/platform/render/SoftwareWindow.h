#pragma once
// The desktop window for machines without a GPU: frames are drawn by our own compositor (much
// faster than SDL's software renderer, and than OpenGL on a software rasteriser) at the window's
// pixel size, redrawn and copied onto the window's surface only where they changed. Owns the
// window.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include <utility>

#include "platform/render/RetainedFrame.h"
#include "platform/render/WindowPlacement.h"

struct SDL_Window;
struct SDL_Surface;
struct SDL_Rect;

namespace lexiloop {

class SoftwareWindow : public IRenderer {
public:
    // Null (with a log line) when no window can be opened.
    static std::unique_ptr<SoftwareWindow> Create(const std::string& title, const WindowPlacement& placement,
                                                  FontLibrary fonts = FontLibrary());
    // Draws into a window that is already open (taking it over); null when that fails, the
    // window then destroyed.
    static std::unique_ptr<SoftwareWindow> Adopt(SDL_Window* window, FontLibrary fonts = FontLibrary());
    ~SoftwareWindow() override;
    SoftwareWindow(const SoftwareWindow&) = delete;
    SoftwareWindow& operator=(const SoftwareWindow&) = delete;

    SDL_Window* Window() const { return window_; }
    // The areas the last frame changed (empty when none).
    const std::vector<PixelBox>& Changed() const { return frame_->Changed(); }

    int Width() const override { return frame_->Width(); }
    int Height() const override { return frame_->Height(); }
    PointF ScreenToTarget(PointF screen) const override;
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
    void DrawTexture(TextureHandle texture, const RectF& dest, const DrawOptions& options) override {
        frame_->DrawTexture(texture, dest, options);
    }
    void FillRect(const RectF& rect, Color color) override { frame_->FillRect(rect, color); }
    void DrawLine(PointF a, PointF b, float width, Color color) override { frame_->DrawLine(a, b, width, color); }
    void DrawText(std::string_view utf8, PointF position, const TextStyle& style) override {
        frame_->DrawText(utf8, position, style);
    }
    void DrawTextHalo(std::string_view utf8, PointF position, const TextStyle& style, float radius) override {
        frame_->DrawTextHalo(utf8, position, style, radius);
    }
    void PushClip(const RectF& rect) override { frame_->PushClip(rect); }
    void PopClip() override { frame_->PopClip(); }
    TextureHandle CreateRenderTarget(int width, int height) override { return frame_->CreateRenderTarget(width, height); }
    void SetRenderTarget(TextureHandle target) override { frame_->SetRenderTarget(target); }
    void Clear(Color color) override { frame_->Clear(color); }
    PixelBuffer ReadPixels() override { return frame_->ReadPixels(); }
    ITextMetrics& TextMetrics() override { return frame_->TextMetrics(); }

private:
    SoftwareWindow(SDL_Window* window, std::unique_ptr<OffscreenRenderer> frame);
    void RefreshArea();
    bool CopyOnto(SDL_Surface* surface, const std::uint32_t* pixels, int w, int h);

    SDL_Window* window_;
    std::unique_ptr<RetainedFrame> frame_;
    SDL_Surface* shown_ = nullptr;  // the window surface the last frame went to
    std::vector<SDL_Rect> rects_;
};

}  // namespace lexiloop
