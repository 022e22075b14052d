/*
 * Builds the confirmation sheet as a tree of UI nodes under the scene root and later switches it
 * to its waiting state. Open creates a canvas node with a dimmed backdrop and a panel, fills the
 * panel with texts and two buttons, and keeps pointers to the changeable parts in the sheet
 * component. The buttons get their listeners from the store, not here. ShowProcessing works
 * through those pointers, so it needs a sheet that came from Open.
 */
#include "platform/store/SandboxPurchaseSheet.h"

#include "platform/engine/Node.h"
#include "platform/render/Color.h"
#include "platform/store/SandboxStore.h"
#include "platform/store/StoreProduct.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace lexiloop {

namespace {

// The store's own look, plainly not the game's: a white sheet with system blue.
const Color SHEET = Color::FromBytes(0xFF, 0xFF, 0xFF);
const Color INK = Color::FromBytes(0x20, 0x21, 0x24);
const Color MUTED = Color::FromBytes(0x5F, 0x63, 0x68);
const Color ACCENT = Color::FromBytes(0x1A, 0x73, 0xE8);
const Color BAND = Color::FromBytes(0xFE, 0xF7, 0xE0);

// The returned reference points at a component of the new node, so it must not be used after that
// node is gone.
Text& AddText(Node& parent, const char* name, const std::string& text, float size, Vector2 position, Vector2 box,
              bool bold, Color color) {
    Node* node = parent.CreateChild(name);
    auto* label = node->AddComponent<Text>();
    label->text = text;
    label->fontSize = size;
    label->fontStyle = bold ? FontStyle::Bold : FontStyle::Regular;
    label->color = color;
    node->rectTransform()->anchoredPosition = position;
    node->rectTransform()->sizeDelta = box;
    return *label;
}

// A filled button has the accent face with a white label and marks the main action; the other kind
// swaps in a pale face with an accent label.
Button& AddButton(Node& parent, const char* name, const char* label, Vector2 position, bool filled) {
    Node* node = parent.CreateChild(name);
    auto* face = node->AddComponent<Image>();
    face->shape = Image::Shape::RoundedRect;
    face->cornerRadius = 24;
    face->color = filled ? ACCENT : Color::FromBytes(0xE8, 0xF0, 0xFE);
    node->rectTransform()->anchoredPosition = position;
    node->rectTransform()->sizeDelta = {400, 130};
    auto* button = node->AddComponent<Button>();
    AddText(*node, "Label", label, 54, {0, 0}, {400, 130}, true, filled ? Color::White() : ACCENT)
        .rect()
        .Stretch();
    return *button;
}

}  // namespace

SandboxPurchaseSheet* SandboxPurchaseSheet::Open(Node& sceneRoot, const StoreProduct& product) {
    Node* root = sceneRoot.CreateChild("StoreSheet");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = SandboxStore::SHEET_SORTING_ORDER;
    canvas->matchWidthOrHeight = 1;
    Node* backdrop = root->CreateChild("Backdrop");
    auto* dim = backdrop->AddComponent<Image>();
    dim->shape = Image::Shape::Rect;
    dim->color = Color::Black().WithAlpha(0.6f);
    backdrop->rectTransform()->Stretch();

    Node* panel = root->CreateChild("Sheet");
    auto* face = panel->AddComponent<Image>();
    face->shape = Image::Shape::RoundedRect;
    face->cornerRadius = 40;
    face->color = SHEET;
    RectTransform* rect = panel->rectTransform();
    // Anchors and pivot sit at the bottom centre, and the offset moves the panel 40 units below
    // that edge. This equals the corner radius, so the rounded lower corners fall outside and 720
    // of the 760 units of height show.
    rect->SetAnchors({0.5f, 0}, {0.5f, 0});
    rect->pivot = {0.5f, 0};
    rect->anchoredPosition = {0, -40};
    rect->sizeDelta = {1000, 760};

    Node* band = panel->CreateChild("Notice");
    auto* bandFace = band->AddComponent<Image>();
    bandFace->shape = Image::Shape::RoundedRect;
    bandFace->cornerRadius = 20;
    bandFace->color = BAND;
    band->rectTransform()->anchoredPosition = {0, 270};
    band->rectTransform()->sizeDelta = {900, 100};
    AddText(*band, "Text", NOTICE, 40, {0, 0}, {880, 100}, true, Color::FromBytes(0x8A, 0x5A, 0x00)).rect().Stretch();

    // The component goes on the canvas node, not on the panel, so that destroying the sheet's node
    // takes the backdrop and the panel with it.
    auto* sheet = root->AddComponent<SandboxPurchaseSheet>();
    // The catalogue accepts a product without a title, so the id stands in for it; id and price
    // are required there and need no substitute.
    sheet->titleText = &AddText(*panel, "Title", product.title.empty() ? product.id : product.title, 58, {0, 140},
                                {900, 90}, true, INK);
    sheet->priceText = &AddText(*panel, "Price", product.price, 72, {0, 40}, {900, 100}, true, INK);
    sheet->statusText = &AddText(*panel, "Status", "Sandbox store \xC2\xB7 one-time purchase", 36, {0, -50},
                                 {900, 60}, false, MUTED);
    // With centred pivots the 400 wide buttons span -420 to -20 and 20 to 420, which leaves a gap
    // of 40 between them.
    sheet->cancelButton = &AddButton(*panel, "CancelButton", "Cancel", {-220, -220}, false);
    sheet->buyButton = &AddButton(*panel, "BuyButton", "Buy", {220, -220}, true);
    return sheet;
}

// Raises the flag that the store's Buy and Cancel handlers test, so a second press can neither
// record another receipt nor cancel a purchase already recorded. Nothing lowers it again: one
// sheet serves one purchase.
void SandboxPurchaseSheet::ShowProcessing() {
    processing_ = true;
    // The buttons are switched off rather than destroyed, because this runs inside the Buy
    // button's own listener.
    buyButton->node().SetActive(false);
    cancelButton->node().SetActive(false);
    statusText->text = "Processing\xE2\x80\xA6";
    statusText->fontSize = 52;
}

}  // namespace lexiloop
