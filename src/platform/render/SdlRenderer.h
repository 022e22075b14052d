#pragma once
// IRenderer over an SDL_Renderer, for the window. Owns the SDL renderer, every texture, the
// glyph cache and the window it draws into, releasing them in that order.

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/render/IRenderer.h"
#include "platform/render/ShapeCache.h"
#include "platform/render/TtfFonts.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace lexiloop {

class SdlRenderer : public IRenderer {
public:
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    int Width() const override;
    int Height() const override;
    PointF ScreenToTarget(PointF screen) const override;
    void BeginFrame(Color clear) override;
    void EndFrame() override;

    TextureHandle LoadImage(const std::string& path) override;  // cached per path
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

    void PushClip(const RectF& rect) override;
    void PopClip() override;

    TextureHandle CreateRenderTarget(int width, int height) override;
    void SetRenderTarget(TextureHandle target) override;
    void Clear(Color color) override;
    PixelBuffer ReadPixels() override;

    ITextMetrics& TextMetrics() override { return fonts_; }

    // The window drawn into.
    SDL_Window* Window() const { return window_; }
    // Textures held, glyphs included (for figures and leak checks).
    std::size_t TextureCount() const { return textures_.size() + glyphs_.size(); }

protected:
    // Takes ownership of both.
    SdlRenderer(SDL_Renderer* renderer, SDL_Window* window, FontLibrary fonts);
    SDL_Renderer* Sdl() const { return renderer_; }
    // Gives up the window: the destructor then leaves it (and the video subsystem) open.
    SDL_Window* DetachWindow() {
        SDL_Window* w = window_;
        window_ = nullptr;
        return w;
    }
    // Place of the game's area in output pixels (letterboxing).
    void SetScreenArea(int x, int y, int w, int h);
    virtual void Present() {}

private:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };
    struct Glyph {
        SDL_Texture* texture = nullptr;  // null for blank glyphs
        int width = 0;
        int height = 0;
        int xOffset = 0;
    };
    struct Area {
        int x = 0, y = 0, w = 0, h = 0;
    };

    TextureHandle Adopt(SDL_Texture* texture, int width, int height);
    TextureHandle FromPixels(const PixelBuffer& pixels);
    void Quad(SDL_Texture* texture, int texW, int texH, const std::optional<RectF>& source, const RectF& dest,
              float rotationDegrees, Color tint, const Gradient& gradient);
    const Glyph* GlyphFor(FontStyle style, int size, char32_t cp);
    void ApplyClip();
    void ApplyView();
    void DropGlyphs();

    SDL_Renderer* renderer_;
    SDL_Window* window_;
    TtfFonts fonts_;
    Area screen_;
    TextureHandle target_;
    std::vector<Area> clips_;
    std::unordered_map<std::uint32_t, Texture> textures_;
    std::uint32_t nextId_ = 1;
    std::map<std::string, TextureHandle> fileCache_;
    ShapeCache shapes_;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    std::vector<float> scratchAdvances_;
};

}  // namespace lexiloop
