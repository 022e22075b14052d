#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/IColorTarget.h"
#include "platform/engine/Renderable.h"
#include "platform/engine/Vector3.h"
#include "platform/render/FontStyle.h"
#include "platform/render/Material.h"
#include "platform/render/TextHalo.h"

namespace lexiloop {

class ITextMetrics;

// Text placed in the scene (letters of the wheel and tiles, the word being built). `fontSize` is
// the em height in scene units; lines ('\n') are centred vertically on the node and aligned
// horizontally by `alignment`. Reports where each character sits, for letters that fly out of it.
class TextMesh : public Renderable, public IColorTarget {
public:
    std::string text;
    float fontSize = 0.5f;
    FontStyle fontStyle = FontStyle::Bold;
    TextAlign alignment = TextAlign::Center;
    Color color = Color::White();
    std::shared_ptr<Material> material;
    // An edge all round the letters, so they read on whatever they stand on.
    TextHalo halo;

    // Code points of the text, line breaks included.
    size_t characterCount() const;
    // Centre of character `index` in the node's local units, and in the scene.
    Vector2 GetCharacterLocalCenter(size_t index) const;
    Vector3 GetCharacterPosition(size_t index) const;
    // Every character's scene centre from one layout, where asking one by one lays out each time.
    std::vector<Vector3> GetCharacterPositions() const;
    // Width of the widest line, in local units.
    float Width() const;

    Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }
    Node& ColorNode() const override { return node(); }
    void Draw(DrawContext& context) const override;

private:
    struct Glyph {
        std::string utf8;
        float x = 0;      // left edge, local units
        float advance = 0;
        int line = 0;
    };
    struct Layout {
        std::vector<Glyph> glyphs;
        std::vector<float> lineLeft;
        float lineHeight = 0;
        float top = 0;  // top of the first line box
        float ascent = 0;
    };
    Layout MakeLayout(ITextMetrics& metrics) const;
    ITextMetrics& metrics() const;
};

}  // namespace lexiloop
