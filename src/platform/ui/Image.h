#pragma once

#include "platform/render/TextureHandle.h"
#include "platform/ui/Graphic.h"

namespace lexiloop {

// A UI picture or generated shape filling its rectangle (or fitted inside it, keeping the
// texture's aspect, with `preserveAspect`).
class Image : public Graphic {
public:
    enum class Shape { Texture, Rect, RoundedRect, Circle };
    Shape shape = Shape::Texture;
    TextureHandle texture;      // Shape::Texture; the empty handle draws a solid rectangle
    float cornerRadius = 24;    // canvas units (RoundedRect)
    bool preserveAspect = false;

    void DrawUi(DrawContext& context) const override;
};

}  // namespace lexiloop
