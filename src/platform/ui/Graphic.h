#pragma once

#include <memory>

#include "platform/engine/Behaviour.h"
#include "platform/engine/IColorTarget.h"
#include "platform/render/Material.h"

namespace lexiloop {

class DrawContext;
class RectTransform;

// Base of the UI widgets that draw (Image, Text): a colour, an optional gradient material, and
// whether it catches the pointer (a graphic that catches it blocks everything below, visible or
// not). Adds a RectTransform to its node if it has none. Drawn in tree order within its canvas.
class Graphic : public Behaviour, public IColorTarget {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    std::shared_ptr<Material> material;
    // Multiplied into the colour by a Button's state (pressed, disabled).
    Color stateTint = Color::White();

    RectTransform& rect() const;
    Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }
    Node& ColorNode() const override { return node(); }
    virtual void DrawUi(DrawContext& context) const = 0;

protected:
    void Awake() override;
    Color DrawColor(const DrawContext& context) const;
};

}  // namespace lexiloop
