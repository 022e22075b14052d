/*
 * Keeps a queue of aged points that runs from oldest at the front to newest at the back. Updating
 * ages and expires points before it adds the node's position, and drawing turns each pair of
 * neighbours into one rotated quad.
 */
#include "platform/engine/TrailRenderer.h"

#include <cmath>
#include <numbers>

#include "platform/engine/DrawContext.h"
#include "platform/engine/Node.h"

namespace lexiloop {

void TrailRenderer::Update(float dt) {
    for (auto& p : points_) p.age += dt;
    while (!points_.empty() && points_.front().age > time) points_.pop_front();
    // Expiry above runs even when emission is off, so an existing trail still drains away.
    if (!emitting) return;
    Vector3 here = node().position();
    if (points_.empty() || (here - points_.back().position).Length() >= minVertexDistance) points_.push_back({here, 0});
}

void TrailRenderer::Draw(DrawContext& context) const {
    // Leaving at a zero time also keeps the division by `time` below defined.
    if (points_.size() < 2 || time <= 0) return;
    for (size_t i = 1; i < points_.size(); ++i) {
        const Point& a = points_[i - 1];
        const Point& b = points_[i];
        float life = 1 - std::min(1.0f, b.age / time);  // 1 at the head, 0 at the tail
        PointF pa = context.ToPixels(a.position.xy()), pb = context.ToPixels(b.position.xy());
        float dx = pb.x - pa.x, dy = pb.y - pa.y;
        float length = std::sqrt(dx * dx + dy * dy);
        float thickness = width * life * context.pixelsPerUnit();
        // Segments under half a pixel long or thick are skipped.
        if (length < 0.5f || thickness < 0.5f) continue;
        DrawOptions o;
        o.tint = color.WithAlpha(color.a * life * context.alpha);
        o.rotationDegrees = std::atan2(dy, dx) * 180.0f / std::numbers::pi_v<float>;
        context.renderer().DrawTexture({}, RectF::FromCenter({(pa.x + pb.x) / 2, (pa.y + pb.y) / 2}, length, thickness), o);
    }
}

}  // namespace lexiloop
