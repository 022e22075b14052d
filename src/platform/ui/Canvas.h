#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Vector2.h"

namespace lexiloop {

class Camera;

// The root of a UI tree. Lays a reference resolution (1080x1920 canvas units) over the camera's
// view, fitted inside it (to the height in a window wider than the reference, to the width in a
// narrower one), so UI and scene share one coordinate space and a widget has a scene position.
// Canvases draw above scene objects of a lower or equal drawing order.
class Canvas : public Behaviour {
public:
    Vector2 referenceResolution{1080, 1920};
    // The canvas is the reference width, centred: a wide window keeps the portrait layout and
    // shows the background at its sides. Off for a canvas whose full-screen parts (a popup's
    // dimming) must cover the whole window.
    bool portrait = true;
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
