/*
 * Gives a widget its rectangle on waking and mixes its drawing colour from own colour, state tint
 * and the context's alpha.
 */
#include "platform/ui/Graphic.h"

#include "platform/engine/DrawContext.h"
#include "platform/engine/Node.h"
#include "platform/ui/RectTransform.h"

namespace lexiloop {

void Graphic::Awake() {
    if (!node().rectTransform()) node().AddComponent<RectTransform>();
}

// Needs the RectTransform that Awake ensures.
RectTransform& Graphic::rect() const { return *node().rectTransform(); }

Color Graphic::DrawColor(const DrawContext& context) const {
    Color c = color * stateTint;
    return c.WithAlpha(c.a * context.alpha);
}

}  // namespace lexiloop
