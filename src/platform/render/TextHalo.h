#pragma once
// A halo around lettering: the text drawn in the halo colour at offsets all round it, under the
// letters themselves, so light letters keep a dark edge (or dark ones a light edge) on any
// picture or tile. `width` is a fraction of the font's pixel size.
#include <string>

#include "platform/render/Color.h"
#include "platform/render/PointF.h"
#include "platform/render/TextStyle.h"

namespace lexiloop {

class IRenderer;

struct TextHalo {
    Color color = Color::Clear();
    float width = 0.12f;

    bool On() const { return color.a > 0 && width > 0; }
    // Draws the halo of one line whose top left is `at`; `alpha` multiplies the halo's own.
    void Draw(IRenderer& renderer, const std::string& line, PointF at, const TextStyle& style, float alpha) const;
    // How many copies of the text make a halo of this radius in pixels.
    static int Copies(float radius);
};

}  // namespace lexiloop
