#pragma once
// The drawing contract of the engine's draw pass: immediate mode, in pixels of the current
// target (origin top-left, x right, y down; the window renderer letterboxes the game's aspect
// and these are pixels inside that box). The renderer owns every texture it hands out; handles
// stay valid until ReleaseTexture or the renderer dies. Callers never see SDL types.

#include <string>
#include <string_view>

#include "platform/render/Color.h"
#include "platform/render/DrawOptions.h"
#include "platform/render/ITextMetrics.h"
#include "platform/render/PixelBuffer.h"
#include "platform/render/PointF.h"
#include "platform/render/RectF.h"
#include "platform/render/ShapeParams.h"
#include "platform/render/TextStyle.h"
#include "platform/render/TextureHandle.h"
#include "platform/render/TextureSize.h"

namespace lexiloop {

class IRenderer {
public:
    virtual ~IRenderer() = default;

    // Size of the current target in pixels (the letterboxed game area for the window).
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Window pixel → target pixel (identity off screen), for pointer input.
    virtual PointF ScreenToTarget(PointF screen) const = 0;

    // Frame: clears the screen target, then EndFrame shows it (no-op off screen).
    virtual void BeginFrame(Color clear) = 0;
    virtual void EndFrame() = 0;

    // Textures. Failures return the empty handle and log why; nothing throws.
    virtual TextureHandle LoadImage(const std::string& path) = 0;                    // PNG/JPEG
    virtual TextureHandle LoadSvg(const std::string& path, int width, int height) = 0;  // cached per size
    // Cached per shape, newest 512 kept: ask again each frame rather than keeping the handle.
    virtual TextureHandle MakeShape(const ShapeParams& shape) = 0;
    virtual TextureHandle CreateTexture(const PixelBuffer& pixels) = 0;
    // The same for pixels the caller is done with: a renderer that can keeps their memory
    // instead of a copy, so a big picture is not held twice.
    virtual TextureHandle AdoptTexture(PixelBuffer&& pixels) { return CreateTexture(pixels); }
    virtual TextureSize GetTextureSize(TextureHandle texture) const = 0;
    virtual void ReleaseTexture(TextureHandle texture) = 0;

    // Drawing. The empty handle draws a solid quad (tint × gradient).
    virtual void DrawTexture(TextureHandle texture, const RectF& dest, const DrawOptions& options) = 0;
    void DrawTexture(TextureHandle texture, const RectF& dest) { DrawTexture(texture, dest, DrawOptions{}); }
    virtual void FillRect(const RectF& rect, Color color) = 0;
    virtual void DrawLine(PointF a, PointF b, float width, Color color) = 0;  // flat ends
    // One line of text; position is the top of the line box at the aligned edge.
    virtual void DrawText(std::string_view utf8, PointF position, const TextStyle& style) = 0;
    // A halo round one line of text: the line in `style` at offsets all round a circle of
    // `radius` pixels, under where the line itself goes. This draws each copy; a renderer that
    // can draw the whole ring at once overrides it.
    virtual void DrawTextHalo(std::string_view utf8, PointF position, const TextStyle& style, float radius);

    // Clipping nests: each push intersects with the one below it.
    virtual void PushClip(const RectF& rect) = 0;
    virtual void PopClip() = 0;

    // Render targets: a texture that can be drawn into and then drawn or read back.
    virtual TextureHandle CreateRenderTarget(int width, int height) = 0;
    // The empty handle returns to the screen target.
    virtual void SetRenderTarget(TextureHandle target) = 0;
    virtual void Clear(Color color) = 0;  // the current target, ignoring clips
    // Pixels of the current target.
    virtual PixelBuffer ReadPixels() = 0;

    virtual ITextMetrics& TextMetrics() = 0;
};

}  // namespace lexiloop
