/*
 * Draws a line as a rotated, stretched quad, computed from its two end points in pixels.
 */
#include "platform/engine/LineRenderer.h"

#include <cmath>
#include <numbers>

#include "platform/engine/DrawContext.h"
#include "platform/engine/Node.h"

namespace lexiloop {

void LineRenderer::Draw(DrawContext& context) const {
    Vector2 a = start.xy(), b = end.xy();
    float w = width;
    if (!useWorldSpace) {
        Affine2 m = node().LocalToWorld();
        a = m.Apply(a);
        b = m.Apply(b);
        // Only the node's y scale affects the width, whatever direction the line runs in.
        w *= m.Scale().y;
    }
    PointF pa = context.ToPixels(a), pb = context.ToPixels(b);
    float dx = pb.x - pa.x, dy = pb.y - pa.y;
    float length = std::sqrt(dx * dx + dy * dy);
    float thickness = w * context.pixelsPerUnit();
    // Lines under half a pixel long, without thickness or fully transparent are skipped.
    if (length < 0.5f || thickness <= 0 || color.a * context.alpha <= 0) return;
    // Drawn as a rotated quad so a gradient material runs along the line.
    DrawOptions options;
    options.tint = color.WithAlpha(color.a * context.alpha);
    // Measured in pixels with y down, so positive angles turn clockwise: ends (0, 0) and (30, 40)
    // give length 50 and about 53 degrees.
    options.rotationDegrees = std::atan2(dy, dx) * 180.0f / std::numbers::pi_v<float>;
    if (material) options.gradient = material->ToGradient();
    RectF dest = RectF::FromCenter({(pa.x + pb.x) / 2, (pa.y + pb.y) / 2}, length, thickness);
    context.renderer().DrawTexture({}, dest, options);
}

}  // namespace lexiloop
