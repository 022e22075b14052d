#include "shell/intro/HomeButtonFace.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/TweenRunner.h"
#include "platform/render/ITextMetrics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/PlayWidgets.h"
#include "shell/intro/LabelChips.h"

namespace lexiloop {

namespace {

constexpr float LABEL_FONT = LabelChips::FONT;
constexpr float LINE = LabelChips::LINE;
constexpr float BADGE = 66;
constexpr Vector2 TIME_AREA{200, 50};
const Color INK = Color::FromBytes(0x3A, 0x2E, 0x4F);

// Under the plate, with room for the countdown pill between them so labels line up in a row
// whether a pill shows or not.
Text* LabelUnder(Node& button, const std::string& name, const std::string& text) {
    Node* chip = button.CreateChild(name + "Chip");
    auto* rect = chip->AddComponent<RectTransform>();
    rect->SetAnchors({0.5f, 0}, {0.5f, 0});
    rect->pivot = {0.5f, 1};
    rect->anchoredPosition = {0, -TIME_AREA.y / 2 - 6};
    rect->sizeDelta = {HomeButtonFace::LABEL_WIDTH, LINE};
    PlayWidgets::Plate(chip, HomeButtonFace::PLATE_COLOR, LINE / 2)->raycastTarget = false;
    Node* node = button.CreateChild(name);
    auto* textRect = node->AddComponent<RectTransform>();
    textRect->SetAnchors({0.5f, 0}, {0.5f, 0});
    textRect->pivot = {0.5f, 1};
    textRect->anchoredPosition = rect->anchoredPosition;
    textRect->sizeDelta = {HomeButtonFace::LABEL_WIDTH, LINE};
    auto* label = node->AddComponent<Text>();
    label->text = text;
    label->fontSize = LABEL_FONT;
    label->fontStyle = FontStyle::Bold;
    label->color = INK;
    label->wrap = false;
    LabelChips* chips = button.GetComponent<LabelChips>();
    if (!chips) {
        chips = button.AddComponent<LabelChips>();
        chips->maxWidth = HomeButtonFace::LABEL_WIDTH;
    }
    chips->Add(*chip, *label);
    return label;
}

}  // namespace

HomeButtonFace HomeButtonFace::Build(Node& parent, const std::string& name, const std::string& icon,
                                     const std::string& label, float plate) {
    HomeButtonFace face;
    Node* node = parent.CreateChild(name);
    auto* rect = node->AddComponent<RectTransform>();
    rect->sizeDelta = {plate, plate};
    Node* shadow = PlayWidgets::Block(node, "shadow", {0, -8}, {plate, plate});
    PlayWidgets::Plate(shadow, Color::Black().WithAlpha(0.25f), plate / 2)->raycastTarget = false;
    // An opaque disc under the plate: a dimmed (locked) plate stays light on the darkest picture.
    PlayWidgets::Plate(PlayWidgets::Block(node, "base", {0, 0}, {plate, plate}), Color::White(), plate / 2)
        ->raycastTarget = false;
    // The plate is drawn over its shadow; the button takes presses on the whole round.
    face.plate = PlayWidgets::Plate(PlayWidgets::Block(node, "bg", {0, 0}, {plate, plate}), PLATE_COLOR, plate / 2);
    const float iconSize = plate * 0.66f;
    PlayWidgets::Icon(PlayWidgets::Block(node, "icon", {0, 4}, {iconSize, iconSize}), icon, static_cast<int>(iconSize))
        ->raycastTarget = false;
    face.button = node->AddComponent<Button>();
    face.button->targetGraphic = face.plate;
    face.label = LabelUnder(*node, "label", label);
    return face;
}

Text* HomeButtonFace::Caption(Node& button, const std::string& name, const std::string& text) {
    Text* caption = LabelUnder(button, name, text);
    caption->node().SetActive(false);
    return caption;
}

Node* HomeButtonFace::Badge(Node& button, const std::string& name, Color color, const std::string& text,
                            const std::string& icon) {
    const float offset = button.rectTransform()->sizeDelta.x * 0.36f;
    // A word ("NEW") gets a pill; a figure or an icon a disc.
    const float width = text.size() > 2 ? BADGE + 16 * static_cast<float>(text.size() - 1) : BADGE;
    // Kept over the label's width, clear of the neighbouring button.
    const float x = std::min(offset, HomeButtonFace::LABEL_WIDTH / 2 - width / 2);
    Node* badge = PlayWidgets::Block(&button, name, {x, offset}, {width, BADGE});
    Image* disc = PlayWidgets::Plate(badge, color, BADGE / 2);
    disc->raycastTarget = false;
    if (!icon.empty()) {
        const float size = BADGE * 0.7f;
        PlayWidgets::Icon(PlayWidgets::Block(badge, "icon", {0, 0}, {size, size}), icon, static_cast<int>(size))
            ->raycastTarget = false;
    } else {
        Text* label = PlayWidgets::Label(badge, text, text.size() > 2 ? 28 : 42, Color::White());
        label->wrap = false;
    }
    badge->SetActive(false);
    return badge;
}

Node* HomeButtonFace::TimeArea(Node& button, Text** textOut) {
    const float foot = -button.rectTransform()->sizeDelta.y / 2;
    Node* area = PlayWidgets::Block(&button, "timeArea", {0, foot}, TIME_AREA);
    PlayWidgets::Plate(area, BADGE_DARK, TIME_AREA.y / 2)->raycastTarget = false;
    Text* text = PlayWidgets::Label(area, "", 28, Color::White());
    text->wrap = false;
    // Sized to its figures, so the row can bring its neighbours closer.
    LabelChips* chips = button.GetComponent<LabelChips>();
    if (!chips) {
        chips = button.AddComponent<LabelChips>();
        chips->maxWidth = HomeButtonFace::LABEL_WIDTH;
    }
    chips->AddPill(*area, *text, TIME_AREA.x);
    // On its own dark pill the figures need no edge.
    text->halo.color = Color::Clear();
    text->shadowColor = Color::Clear();
    if (textOut) *textOut = text;
    area->SetActive(false);
    return area;
}

void HomeButtonFace::PlayLockedTween(Text& tweenText, Text& lockedLabel, int unlockLevel, float seconds) {
    tweenText.text = "Unlock at\nLevel " + std::to_string(unlockLevel);
    tweenText.node().SetActive(true);
    TweenRunner& tweens = tweenText.engine().tweens();
    tweens.KillTweensOf(&tweenText.node());
    lockedLabel.node().SetActive(false);
    // In the labels' ink, on the same light pill.
    tweenText.color = INK.WithAlpha(0);
    tweens.Color(&tweenText, INK, seconds)
        ->SetEase(Ease::OutSine)
        ->SetLoops(2, LoopType::Yoyo)
        ->OnComplete([&tweenText, &lockedLabel] {
            tweenText.node().SetActive(false);
            lockedLabel.node().SetActive(true);
        });
}

}  // namespace lexiloop
