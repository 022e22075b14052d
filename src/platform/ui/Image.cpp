/*
 * Draws one quad: the rectangle is shrunk to the texture's aspect if asked, turned into pixels,
 * then filled with a texture or a generated shape.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/DrawContext.h"
#include "platform/engine/Node.h"
#include "platform/ui/RectTransform.h"

namespace lexiloop {

void Image::DrawUi(DrawContext& context) const {
    Color c = DrawColor(context);
    if (c.a <= 0) return;
    auto r = rect().rect();
    Vector2 size{r.width, r.height};
    IRenderer& renderer = context.renderer();
    if (preserveAspect && texture) {
        TextureSize ts = renderer.GetTextureSize(texture);
        if (ts.width > 0 && ts.height > 0 && size.x > 0 && size.y > 0) {
            float aspect = static_cast<float>(ts.width) / static_cast<float>(ts.height);
            // Shrinks the side that is too long: a square texture in a 200 by 100 box gives 100 by
            // 100. The shape is not consulted, so a Circle with a texture set is fitted too.
            if (size.x / size.y > aspect) size.x = size.y * aspect;
            else size.y = size.x / aspect;
        }
    }
    DrawOptions options;
    RectF dest = context.QuadRect(node().LocalToWorld(), r.center(), size, &options.rotationDegrees);
    if (dest.w < 0.5f || dest.h < 0.5f) return;
    options.tint = c;
    if (material) options.gradient = material->ToGradient();
    TextureHandle tex = texture;
    // Brings the corner radius to drawn pixels: 100 units drawn 50 pixels high give 0.5, so radius
    // 24 becomes 12.
    float pxPerUnit = size.y != 0 ? dest.h / std::fabs(size.y) : 1.0f;
    if (shape == Shape::Rect) tex = {};
    if (shape == Shape::RoundedRect)
        tex = context.Shape(ShapeKind::RoundedRect, dest.w, dest.h, cornerRadius * pxPerUnit);
    if (shape == Shape::Circle)
        tex = context.Shape(ShapeKind::Circle, dest.w, dest.h);
    renderer.DrawTexture(tex, dest, options);
}

}  // namespace lexiloop
