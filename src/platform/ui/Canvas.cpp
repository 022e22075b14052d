/*
 * Fits the canvas over its camera's view. scaleFactor picks the pixel scale, size converts the
 * window to canvas units with it, and Refresh turns both into the node's rectangle, scale and
 * position. Awake supplies the RectTransform that Refresh needs.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/ui/RectTransform.h"

namespace lexiloop {

void Canvas::Awake() {
    if (!node().rectTransform()) node().AddComponent<RectTransform>();
    Refresh();
}

Camera& Canvas::viewCamera() const { return camera ? *camera : engine().mainCamera(); }

float Canvas::scaleFactor() const {
    Vector2 px = viewCamera().pixelSize();
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || px.x <= 0 || px.y <= 0) return 1;
    // The smaller ratio makes the whole reference fit: 1080x1920 in a 1920x1080 window gives
    // min(1.78, 0.5625) = 0.5625.
    return std::min(px.x / referenceResolution.x, px.y / referenceResolution.y);
}

Vector2 Canvas::size() const {
    Vector2 px = viewCamera().pixelSize();
    float s = scaleFactor();
    // In that window the height is 1080 / 0.5625 = 1920 units, and the width of about 3413 is cut
    // to 1080 in portrait mode.
    return {portrait ? std::min(px.x / s, referenceResolution.x) : px.x / s, px.y / s};
}

void Canvas::Refresh() {
    RectTransform* rect = node().rectTransform();
    if (!rect) return;
    Camera& cam = viewCamera();
    rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 0.5f};
    rect->sizeDelta = size();
    Vector2 px = cam.pixelSize();
    // Scene units per pixel times pixels per canvas unit, so the canvas height spans exactly the
    // camera's visible height.
    float unitsPerCanvas = px.y > 0 ? cam.visibleHeight() / px.y * scaleFactor() : 1.0f;
    node().SetLocalRotation(0);
    node().SetLocalScale(unitsPerCanvas);
    Vector3 c = cam.node().position();
    node().SetPosition({c.x, c.y, 0});
}

}  // namespace lexiloop
