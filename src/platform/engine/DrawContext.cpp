#include "platform/engine/DrawContext.h"

#include <cmath>

#include "platform/engine/Camera.h"
#include "platform/engine/Node.h"

namespace lexiloop {

DrawContext::DrawContext(IRenderer& renderer, const Camera& camera)
    : renderer_(renderer),
      center_(camera.node().position().xy()),
      width_(static_cast<float>(renderer.Width())),
      height_(static_cast<float>(renderer.Height())),
      viewWidth_(camera.visibleWidth()),
      viewHeight_(camera.visibleHeight()),
      pixelsPerUnit_(camera.visibleHeight() > 0 ? height_ / camera.visibleHeight() : 1.0f) {}

PointF DrawContext::ToPixels(Vector2 world) const {
    return {((world.x - center_.x) / viewWidth_ + 0.5f) * width_, (0.5f - (world.y - center_.y) / viewHeight_) * height_};
}

RectF DrawContext::QuadRect(const Affine2& world, Vector2 localCenter, Vector2 size, float* rotationDegrees) const {
    PointF c = ToPixels(world.Apply(localCenter));
    Vector2 s = world.Scale();
    float w = std::fabs(size.x * s.x) * pixelsPerUnit_;
    float h = std::fabs(size.y * s.y) * pixelsPerUnit_;
    if (rotationDegrees) *rotationDegrees = -world.RotationDegrees();
    return RectF::FromCenter(c, w, h);
}

}  // namespace lexiloop
