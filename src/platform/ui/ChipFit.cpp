/*
 * Measures the text at full size, shrinks the font if needed, then sets the chip's width.
 */
#include "platform/ui/ChipFit.h"

#include <algorithm>

#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace lexiloop {

void ChipFit::Apply(Text& text, RectTransform& chip, ITextMetrics& metrics) const {
    // Resetting the size first keeps an earlier shrink from compounding.
    text.fontSize = fontSize;
    float width = text.PreferredWidth(metrics);
    const float room = maxWidth - padding;
    if (width > room && width > 0) {
        // With 140 units of room, a 280-unit text at size 48 drops to 24.
        text.fontSize = fontSize * room / width;
        width = room;
    }
    chip.sizeDelta.x = std::clamp(padding + width, minWidth, maxWidth);
}

}  // namespace lexiloop
