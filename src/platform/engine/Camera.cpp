/*
 * Maps between screen pixels and scene units using the view size and the node's position; the
 * node's rotation and scale play no part.
 */
#include "platform/engine/Camera.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"

namespace lexiloop {

Vector2 Camera::pixelSize() const {
    if (targetSize.x > 0 && targetSize.y > 0) return targetSize;
    if (node().scene().hasEngine()) return engine().screenSize();
    return {540, 960};
}

float Camera::aspect() const {
    Vector2 s = pixelSize();
    return s.y > 0 ? s.x / s.y : 1.0f;
}

float Camera::layoutWidth() const {
    constexpr float PORTRAIT = 9.0f / 16.0f;
    return std::min(visibleWidth(), visibleHeight() * PORTRAIT);
}

Vector3 Camera::ScreenToWorldPoint(Vector2 screen) const {
    Vector2 s = pixelSize();
    Vector3 c = node().position();
    float h = visibleHeight(), w = visibleWidth();
    // Screen y grows downwards, so its term is flipped. With orthographicSize 5, 540 by 960 pixels
    // and the camera at the origin, the view is 5.625 by 10 units and pixel (540, 0) maps to
    // (2.8125, 5).
    return {c.x + (screen.x / s.x - 0.5f) * w, c.y + (0.5f - screen.y / s.y) * h, 0};
}

Vector2 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector2 s = pixelSize();
    Vector3 c = node().position();
    float h = visibleHeight(), w = visibleWidth();
    return {((world.x - c.x) / w + 0.5f) * s.x, (0.5f - (world.y - c.y) / h) * s.y};
}

}  // namespace lexiloop
