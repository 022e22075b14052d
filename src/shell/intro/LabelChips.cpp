#include "shell/intro/LabelChips.h"

#include <algorithm>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/render/ITextMetrics.h"
#include "platform/ui/ChipFit.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace lexiloop {

float LabelChips::NaturalWidth() {
    for (Chip& c : chips_) {
        if (!c.text->node().activeSelf()) continue;
        if (c.measuredText != c.text->text || c.measuredText.empty()) {
            const float size = c.text->fontSize;
            c.text->fontSize = FONT;
            c.naturalWidth = std::max(c.text->PreferredWidth(engine().textMetrics()) + PADDING, MIN_WIDTH);
            c.text->fontSize = size;
            c.measuredText = c.text->text;
        }
        return c.naturalWidth;
    }
    return 0;
}

bool LabelChips::IsLabelPart(const Node& node) const {
    return std::any_of(chips_.begin(), chips_.end(), [&](const Chip& c) { return c.chip == &node || &c.text->node() == &node; });
}

void LabelChips::Update(float) {
    ITextMetrics& metrics = engine().textMetrics();
    for (Chip& c : chips_) {
        const bool shown = c.text->node().activeSelf();
        c.chip->SetActive(shown);
        if (!shown || (c.fittedText == c.text->text && c.fittedWidth == maxWidth)) continue;
        c.fittedText = c.text->text;
        c.fittedWidth = maxWidth;
        c.text->wrap = false;
        RectTransform& chipRect = *c.chip->rectTransform();
        ChipFit{PADDING, MIN_WIDTH, maxWidth, FONT}.Apply(*c.text, chipRect, metrics);
        const float lines = static_cast<float>(std::count(c.text->text.begin(), c.text->text.end(), '\n') + 1);
        const float height = LINE + c.text->fontSize * (lines - 1);
        chipRect.sizeDelta.y = height;
        c.text->rect().sizeDelta = {chipRect.sizeDelta.x, height};
    }
    for (Pill& p : pills_) {
        if (!p.pill->activeSelf()) continue;
        if (pillFont_ == 0) pillFont_ = p.text->fontSize;
        const std::string shown = p.text->text;
        std::string figures = shown;
        std::replace_if(figures.begin(), figures.end(), [](char ch) { return ch >= '0' && ch <= '9'; }, '0');
        if (figures == p.fittedFigures) continue;
        p.fittedFigures = figures;
        p.text->text = figures;
        ChipFit{PADDING + 8, MIN_WIDTH + 30, p.widest, pillFont_}.Apply(*p.text, *p.pill->rectTransform(), metrics);
        p.text->text = shown;
    }
}

}  // namespace lexiloop
