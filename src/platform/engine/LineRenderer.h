#pragma once

#include <memory>

#include "platform/engine/IColorTarget.h"
#include "platform/engine/Renderable.h"
#include "platform/engine/Vector3.h"
#include "platform/render/Material.h"

namespace lexiloop {

// A stroked line between two points (scene units, world space unless `useWorldSpace` is off),
// `width` scene units wide, tinted by `color` and a material's gradient along its length.
class LineRenderer : public Renderable, public IColorTarget {
public:
    Vector3 start{};
    Vector3 end{};
    float width = 0.1f;
    bool useWorldSpace = true;
    Color color = Color::White();
    std::shared_ptr<Material> material;

    void SetPositions(Vector3 a, Vector3 b) { start = a; end = b; }
    Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }
    Node& ColorNode() const override { return node(); }
    void Draw(DrawContext& context) const override;
};

}  // namespace lexiloop
