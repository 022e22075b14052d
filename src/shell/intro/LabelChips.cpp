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
    for (auto [chip, text] : chips_) {
        if (!text->node().activeSelf()) continue;
        const float size = text->fontSize;
        text->fontSize = FONT;
        const float width = text->PreferredWidth(engine().textMetrics()) + PADDING;
        text->fontSize = size;
        return std::max(width, MIN_WIDTH);
    }
    return 0;
}

bool LabelChips::IsLabelPart(const Node& node) const {
    return std::any_of(chips_.begin(), chips_.end(),
                       [&](const auto& c) { return c.first == &node || &c.second->node() == &node; });
}

void LabelChips::Update(float) {
    ITextMetrics& metrics = engine().textMetrics();
    for (auto [chip, text] : chips_) {
        const bool shown = text->node().activeSelf();
        chip->SetActive(shown);
        if (!shown) continue;
        text->wrap = false;
        RectTransform& chipRect = *chip->rectTransform();
        ChipFit{PADDING, MIN_WIDTH, maxWidth, FONT}.Apply(*text, chipRect, metrics);
        const float lines = static_cast<float>(std::count(text->text.begin(), text->text.end(), '\n') + 1);
        const float height = LINE + text->fontSize * (lines - 1);
        chipRect.sizeDelta.y = height;
        text->rect().sizeDelta = {chipRect.sizeDelta.x, height};
    }
    for (Pill& p : pills_) {
        if (!p.pill->activeSelf()) continue;
        if (pillFont_ == 0) pillFont_ = p.text->fontSize;
        const std::string shown = p.text->text;
        std::string zeros = shown;
        std::replace_if(zeros.begin(), zeros.end(), [](char c) { return c >= '0' && c <= '9'; }, '0');
        p.text->text = zeros;
        ChipFit{PADDING + 8, MIN_WIDTH + 30, p.widest, pillFont_}.Apply(*p.text, *p.pill->rectTransform(), metrics);
        p.text->text = shown;
    }
}

}  // namespace lexiloop
