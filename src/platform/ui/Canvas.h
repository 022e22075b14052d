#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Vector2.h"

namespace lexiloop {

class Camera;

// The root of a UI tree. Lays a reference resolution (1080x1920 canvas units) over the camera's
// view, scaled to the screen by blending the width and height ratios (`matchWidthOrHeight` 0 =
// width, 1 = height), so UI and scene share one coordinate space and a widget has a scene
// position. Canvases draw above scene objects of a lower or equal drawing order.
class Canvas : public Behaviour {
public:
    Vector2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;
    Camera* camera = nullptr;  // not owned; null means the engine's main camera

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The canvas rectangle in canvas units.
    Vector2 size() const;
    Camera& viewCamera() const;
    // Sizes the canvas and places it over its camera (the engine does this every frame).
    void Refresh();

protected:
    void Awake() override;
};

}  // namespace lexiloop
