#include "shell/intro/HomeButtonRow.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "platform/engine/Node.h"
#include "platform/ui/RectTransform.h"
#include "shell/intro/LabelChips.h"

namespace lexiloop {

namespace {

// The width a button's parts take across, centred on it: its plate, badges and countdown pill,
// and (`label` true) its label at full size; a label's chip counts only so, as it may shrink.
float Extent(RectTransform& button, bool label) {
    float half = button.sizeDelta.x / 2;
    LabelChips* chips = button.node().GetComponent<LabelChips>();
    for (std::size_t i = 0; i < button.node().childCount(); ++i) {
        Node* part = button.node().child(i);
        if (!part->activeSelf() || !part->rectTransform() || (chips && chips->IsLabelPart(*part))) continue;
        const RectTransform& r = *part->rectTransform();
        half = std::max(half, std::fabs(r.anchoredPosition.x) + r.sizeDelta.x / 2);
    }
    if (label && chips) half = std::max(half, chips->NaturalWidth() / 2);
    return 2 * half;
}

}  // namespace

void HomeButtonRow::Layout() {
    std::vector<RectTransform*> shown;
    for (size_t i = 0; i < node().childCount(); ++i) {
        Node* child = node().child(i);
        if (child->activeSelf() && child->rectTransform()) shown.push_back(child->rectTransform());
    }
    if (shown.empty()) return;
    // Each button gets a slot: the row's even share when its parts fit in it, more when its label
    // is long. When the slots overflow the row, the widest give way first, down to what their plate
    // and countdown need; their labels then shrink to the slot.
    const float even = std::min(MAX_SPACING, WIDTH / static_cast<float>(shown.size()));
    std::vector<float> need, least;
    for (RectTransform* rect : shown) {
        need.push_back(Extent(*rect, true) + LABEL_GAP);
        least.push_back(Extent(*rect, false) + LABEL_GAP);
    }
    const auto total = [](const std::vector<float>& w) { return std::accumulate(w.begin(), w.end(), 0.0f); };
    // The slots with every one at least `floor` wide, none wider than `cap` unless it needs to be
    // for its plate and countdown.
    const auto slots = [&](float floor, float cap) {
        std::vector<float> out;
        for (std::size_t i = 0; i < need.size(); ++i) out.push_back(std::max({least[i], std::min(need[i], cap), floor}));
        return out;
    };
    // The value in [low, high] at which `fits` turns from true to false.
    const auto edge = [](float low, float high, auto fits) {
        for (int step = 0; step < 30; ++step) {
            const float mid = (low + high) / 2;
            (fits(mid) ? low : high) = mid;
        }
        return low;
    };
    const float widest = *std::max_element(need.begin(), need.end());
    std::vector<float> width = slots(even, widest);
    if (total(width) > WIDTH) {
        if (total(slots(0, widest)) <= WIDTH) {
            // Every label fits: the short ones share what the long ones leave.
            width = slots(edge(0, even, [&](float floor) { return total(slots(floor, widest)) <= WIDTH; }), widest);
        } else {
            // Too little room: the widest slots give way, their labels shrink.
            width = slots(0, edge(0, widest, [&](float cap) { return total(slots(0, cap)) <= WIDTH; }));
        }
    }
    float x = -total(width) / 2;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        shown[i]->anchoredPosition.x = x + width[i] / 2;
        x += width[i];
        if (LabelChips* chips = shown[i]->node().GetComponent<LabelChips>()) chips->maxWidth = width[i] - LABEL_GAP;
    }
}

}  // namespace lexiloop
