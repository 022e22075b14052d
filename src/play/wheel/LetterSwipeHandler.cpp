/*
 * Builds one letter of the wheel, shows it as selected or not, and passes pointer presses and
 * entries to its controller. Template describes the node, Awake finds its parts by name, and Init
 * fills in the letter and colours each time a pooled node is used. The choice of which letters are
 * selected is the controller's; the handler keeps just its own flag and look.
 */
#include "play/wheel/LetterSwipeHandler.h"

#include "core/level/WordText.h"
#include "platform/engine/Collider.h"
#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TextMesh.h"
#include "play/wheel/LetterSwipeController.h"

namespace lexiloop {

namespace {
// Sizes in the letter's own units; the wheel scales letters by 3.68 to 5.
constexpr float kDiscSize = 0.2f;
// At a wheel scale of 5 this makes 0.75, on a disc 1.0 wide.
constexpr float kFontSize = 0.15f;
constexpr int kShadowOrder = 500;
constexpr int kDiscOrder = 510;
constexpr int kTextOrder = 520;
}  // namespace

const NodeTemplate& LetterSwipeHandler::Template() {
    static const NodeTemplate tmpl{"Letter", [](Node& node) {
        Node* selection = node.CreateChild("SelectionBg");
        // A grey-tinted copy of the disc, slightly lower and drawn behind it, so a thin darker rim
        // shows below.
        auto* shadow = selection->CreateChild("Bottom")->AddComponent<Sprite>();
        shadow->shape = Sprite::Shape::Circle;
        shadow->size = {kDiscSize, kDiscSize};
        shadow->color = Color{0.55f, 0.55f, 0.55f, 1.0f};
        shadow->sortingOrder = kShadowOrder;
        shadow->node().SetLocalPosition({0.0f, -0.012f, 0.0f});
        auto* disc = selection->CreateChild("Background")->AddComponent<Sprite>();
        disc->shape = Sprite::Shape::Circle;
        disc->size = {kDiscSize, kDiscSize};
        disc->sortingOrder = kDiscOrder;
        auto* label = node.CreateChild("Text")->AddComponent<TextMesh>();
        label->fontSize = kFontSize;
        label->fontStyle = FontStyle::Bold;
        label->sortingOrder = kTextOrder;
        // A touch a little inside the disc counts, so a diagonal swipe does not clip a neighbour.
        Collider::MakeCircle(node, kDiscSize * 0.42f);
        node.AddComponent<LetterSwipeHandler>();
    }};
    return tmpl;
}

// The names and paths must match those in Template. A part that isn't found stays null, and Init
// uses them without a check.
void LetterSwipeHandler::Awake() {
    if (Node* n = node().Find("Text")) text = n->GetComponent<TextMesh>();
    selectionBg = node().Find("SelectionBg");
    if (Node* n = node().Find("SelectionBg/Background")) background = n->GetComponent<Sprite>();
    if (Node* n = node().Find("SelectionBg/Bottom")) bottom = n->GetComponent<Sprite>();
}

bool LetterSwipeHandler::DarkContrast() const {
    return LetterSwipeController::ContrastModeOn() && levelSetData.isDarkTheme;
}

// The level set data is stored first because SetUnselected reads its colours. That call also
// clears the look left from the node's last use.
void LetterSwipeHandler::Init(LetterSwipeController* owner, const LevelSetData& levelSet, char16_t value) {
    controller = owner;
    levelSetData = levelSet;
    letter = value;
    text->text = WordText::ToUtf8(GetLetter());
    background->material = LetterSwipeController::GetLevelSetMaterial();
    bottom->material = background->material;
    SetUnselected();
}

void LetterSwipeHandler::SetSelected() {
    // Black replaces the level set's own colour only when contrast mode is on and the theme is
    // dark.
    text->color = DarkContrast() ? Color::Black() : levelSetData.tileRevealedTextColor;
    text->halo = LetterSwipeController::LetterHalo();
    selectionBg->SetActive(true);
    isSelected = true;
}

void LetterSwipeHandler::SetUnselected() {
    text->color = levelSetData.swipeAreaTextColor;
    text->halo = TextHalo{};
    selectionBg->SetActive(false);
    isSelected = false;
}

// The letter is stored as given and raised to upper case on each read, so the text shown, the
// lookups and the spelled word all agree.
char16_t LetterSwipeHandler::GetLetter() const {
    return WordText::ToUpper(letter);
}

void LetterSwipeHandler::OnPointerDown(const PointerEvent&) {
    // A letter returned to the pool has no controller, so its events end here.
    if (controller) controller->OnClick(this);
}

void LetterSwipeHandler::OnPointerEnter(const PointerEvent&) {
    if (controller) controller->OnEnter(this);
}

}  // namespace lexiloop
