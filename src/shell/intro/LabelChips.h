#pragma once

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"

namespace lexiloop {

class Node;
class Text;

// The light chips under a home button's labels, so each label reads on every picture: a chip is
// sized to its label's words on one line and shows while its label does. A label longer than the
// room it has shrinks rather than wrap or spill into a neighbour's place; a text with its own
// line breaks keeps them. The countdown pill across the plate's foot is sized the same way.
// Lives on the button; the chips, pills and texts are its children.
class LabelChips : public Behaviour {
public:
    static constexpr float FONT = 30;
    static constexpr float LINE = 46;
    // The chip's width beside its words.
    static constexpr float PADDING = 28;
    static constexpr float MIN_WIDTH = 90;

    void Add(Node& chip, Text& text) { chips_.push_back({&chip, &text}); }
    // A countdown pill: sized to its figures (every digit counted as wide as a zero, so it keeps
    // its width as they change), `widest` at most, its font shrinking past that.
    void AddPill(Node& pill, Text& text, float widest) { pills_.push_back({&pill, &text, widest}); }
    // The chip width the label on show needs at full size (0 with none on show).
    float NaturalWidth();
    // Whether `node` is one of the labels or their chips.
    bool IsLabelPart(const Node& node) const;
    // The widest the chip may be: a lone button's label width, or what the row's neighbours leave.
    float maxWidth = 200;

protected:
    void Update(float) override;

private:
    // A text is measured again only when its words or its room change.
    struct Chip {
        Node* chip;
        Text* text;
        std::string fittedText{};
        float fittedWidth = -1;
        std::string measuredText{};
        float naturalWidth = 0;
    };
    struct Pill {
        Node* pill;
        Text* text;
        float widest;
        std::string fittedFigures{};
    };
    std::vector<Chip> chips_;
    std::vector<Pill> pills_;
    float pillFont_ = 0;
};

}  // namespace lexiloop
