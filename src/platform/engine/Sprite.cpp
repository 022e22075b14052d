/*
 * Draws a sprite as one quad: the node's transform gives a pixel rectangle and rotation, the shape
 * picks the texture, and colour and material give the tint. Invisible or sub-half-pixel sprites
 * are skipped before any shape is requested.
 */
#include "platform/engine/Sprite.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/DrawContext.h"
#include "platform/engine/Node.h"

namespace lexiloop {

void Sprite::Draw(DrawContext& context) const {
    if (color.a * context.alpha <= 0) return;
    DrawOptions options;
    RectF dest = context.QuadRect(node().LocalToWorld(), {0, 0}, size, &options.rotationDegrees);
    if (dest.w < 0.5f || dest.h < 0.5f) return;
    options.tint = color.WithAlpha(color.a * context.alpha);
    if (material) options.gradient = material->ToGradient();
    TextureHandle tex = texture;
    IRenderer& r = context.renderer();
    // Turns scene lengths into pixels: a height of 2 units drawn 100 pixels tall gives 50, so a
    // radius of 0.15 becomes 7.5. The lower bound avoids dividing by zero.
    float scale = dest.h / std::max(1e-6f, std::fabs(size.y));  // pixels per local unit, vertically
    switch (shape) {
        case Shape::Texture:
        case Shape::Rect: break;
        case Shape::RoundedRect:
            tex = context.Shape(ShapeKind::RoundedRect, dest.w, dest.h, cornerRadius * scale, 0, stroke * scale);
            break;
        case Shape::Circle: tex = context.Shape(ShapeKind::Circle, dest.w, dest.h, 0, 0, stroke * scale); break;
        case Shape::SoftShadow: {
            float b = blur * scale;
            tex = context.Shape(ShapeKind::SoftShadow, dest.w, dest.h, cornerRadius * scale, b);
            // Leaves room for the blur on every side: 100 by 50 with a blur of 10 becomes 120 by
            // 70, still centred.
            dest = {dest.x - b, dest.y - b, dest.w + 2 * b, dest.h + 2 * b};
            break;
        }
    }
    // Drops any texture that was set, as the empty handle draws a solid quad.
    if (shape == Shape::Rect) tex = {};
    r.DrawTexture(tex, dest, options);
}

}  // namespace lexiloop
