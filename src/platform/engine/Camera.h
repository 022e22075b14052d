#pragma once

#include <cstdint>

#include "platform/engine/Behaviour.h"
#include "platform/render/Color.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace lexiloop {

// An orthographic view of the scene centred on its node: `orthographicSize` is half the visible
// height in scene units. Its pixel size is the engine's screen unless a target size is set (a
// camera that renders into a texture). Draws the nodes whose layer is in its culling mask.
class Camera : public Behaviour {
public:
    float orthographicSize = 5;
    Color background{0, 0, 0, 1};
    uint32_t cullingMask = 0xFFFFFFFFu;
    Vector2 targetSize{};  // pixels; zero means the engine's screen

    Vector2 pixelSize() const;
    float aspect() const;
    float visibleWidth() const { return 2 * orthographicSize * aspect(); }
    float visibleHeight() const { return 2 * orthographicSize; }
    // The width the layout uses: the view's, but no wider than a 9:16 portrait of its height, so
    // a wide window shows more background rather than a wider board or wheel.
    float layoutWidth() const;
    // Screen pixels (y down) to scene units, at depth 0, and back.
    Vector3 ScreenToWorldPoint(Vector2 screen) const;
    Vector2 WorldToScreenPoint(Vector3 world) const;
    bool Sees(int layer) const { return (cullingMask >> layer) & 1u; }
};

}  // namespace lexiloop
