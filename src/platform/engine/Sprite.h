#pragma once

#include <memory>

#include "platform/engine/IColorTarget.h"
#include "platform/engine/Renderable.h"
#include "platform/engine/Vector2.h"
#include "platform/render/Material.h"
#include "platform/render/TextureHandle.h"

namespace lexiloop {

// A picture or a generated shape of `size` scene units centred on its node, tinted by `color`
// and, with a material, by the material's gradient. A shape sprite needs no texture, so plates,
// tiles and shadows are drawn at any size ("resizable").
class Sprite : public Renderable, public IColorTarget {
public:
    enum class Shape { Texture, Rect, RoundedRect, Circle, SoftShadow };

    Shape shape = Shape::Texture;
    TextureHandle texture;       // Shape::Texture; the empty handle draws a solid quad
    Vector2 size{1, 1};
    float cornerRadius = 0.15f;  // scene units (RoundedRect, SoftShadow)
    float blur = 0.1f;           // scene units (SoftShadow)
    float stroke = 0;            // scene units; > 0 draws only an outline that wide (RoundedRect, Circle)
    Color color = Color::White();
    std::shared_ptr<Material> material;

    Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }
    Node& ColorNode() const override { return node(); }
    void Draw(DrawContext& context) const override;
};

}  // namespace lexiloop
