#pragma once

#include "platform/engine/Affine2.h"
#include "platform/engine/Vector2.h"
#include "platform/render/IRenderer.h"

namespace lexiloop {

class Camera;

// What a draw call needs: the renderer and the mapping from scene units to pixels of the current
// target through one camera. Made by the engine's draw pass; lives for one pass.
class DrawContext {
public:
    DrawContext(IRenderer& renderer, const Camera& camera);

    IRenderer& renderer() const { return renderer_; }
    PointF ToPixels(Vector2 world) const;
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // A quad of `size` scene units centred on `localCenter` under `world`, as a pixel rectangle
    // and a clockwise screen rotation.
    RectF QuadRect(const Affine2& world, Vector2 localCenter, Vector2 size, float* rotationDegrees) const;
    // A generated shape texture of about `width` x `height` pixels, from a bounded set of sizes so
    // that animated scales reuse cached shapes instead of rasterising new ones every frame; the
    // texture is drawn stretched to the exact size. Radii and blur are in exact pixels.
    // `stroke` > 0 draws only an outline that wide (rounded rects and circles).
    TextureHandle Shape(ShapeKind kind, float width, float height, float radius = 0, float blur = 0,
                        float stroke = 0) const;
    // Multiplies the alpha of what is drawn (canvas groups); 1 outside the UI.
    float alpha = 1;

private:
    IRenderer& renderer_;
    Vector2 center_;
    float width_, height_;
    float viewWidth_, viewHeight_;
    float pixelsPerUnit_;
};

}  // namespace lexiloop
