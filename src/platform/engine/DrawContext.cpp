/*
 * Converts scene units to pixels for drawing through one camera. The constructor copies the
 * camera's centre and visible size and the renderer's pixel size, so a context keeps its mapping
 * even if the camera moves later.
 */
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
    // The camera's centre lands at half the width and height; y is subtracted because pixels count
    // downwards.
    return {((world.x - center_.x) / viewWidth_ + 0.5f) * width_, (0.5f - (world.y - center_.y) / viewHeight_) * height_};
}

namespace {

// Steps of 2^(1/8) (about 9 %) above 16 pixels; exact below.
float QuantizePixels(float px) {
    if (px <= 16) return std::max(1.0f, std::ceil(px));
    // For example 100 px: log2 is 6.644, rounded to 53 eighths, and 2^6.625 is 98.7, giving 99.
    return std::round(std::exp2(std::round(std::log2(px) * 8) / 8));
}

}  // namespace

TextureHandle DrawContext::Shape(ShapeKind kind, float width, float height, float radius, float blur,
                                 float stroke) const {
    float qw = QuantizePixels(width), qh = QuantizePixels(height);
    // The texture is later stretched to the exact size, so radius, stroke and blur are scaled by
    // the height's rounding factor to compensate.
    float k = height > 0 ? qh / height : 1.0f;
    return renderer_.MakeShape({kind, static_cast<int>(qw), static_cast<int>(qh), radius * k, stroke * k, blur * k});
}

RectF DrawContext::QuadRect(const Affine2& world, Vector2 localCenter, Vector2 size, float* rotationDegrees) const {
    PointF c = ToPixels(world.Apply(localCenter));
    Vector2 s = world.Scale();
    float w = std::fabs(size.x * s.x) * pixelsPerUnit_;
    float h = std::fabs(size.y * s.y) * pixelsPerUnit_;
    // Negated because the y axis flips between scene and screen.
    if (rotationDegrees) *rotationDegrees = -world.RotationDegrees();
    return RectF::FromCenter(c, w, h);
}

}  // namespace lexiloop
