/*
 * Builds the node tree of a full-screen scrolling popup and hands back pointers to the parts its
 * owner goes on to use. Both browser popups call Build once from Awake, then size the content and
 * place items in it. The content starts with no height, so a caller has to set sizeDelta.y before
 * there is anything to scroll. Back-button listeners are also left to the owner.
 */
#include "shell/chapters/BrowserFrame.h"

#include "platform/engine/Node.h"
#include "platform/render/Color.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "play/PlayWidgets.h"

namespace lexiloop {

namespace {
const Color BACKDROP = Color::FromBytes(0x24, 0x1A, 0x38, 0xEB);
const Color HEADER = Color::FromBytes(0x1A, 0x12, 0x28, 0x80);
const Color PLATE = Color::FromBytes(0xFF, 0xFF, 0xFF, 0xD9);
}  // namespace

BrowserFrame BrowserFrame::Build(Node& popupNode, const std::string& title, float contentWidth, bool opaque) {
    BrowserFrame frame;
    Node* backdrop = popupNode.CreateChild("Backdrop");
    auto* dim = backdrop->AddComponent<Image>();
    dim->shape = Image::Shape::Rect;
    dim->color = opaque ? BACKDROP.WithAlpha(1) : BACKDROP;
    backdrop->rectTransform()->Stretch();

    Node* header = popupNode.CreateChild("Header");
    auto* band = header->AddComponent<Image>();
    band->shape = Image::Shape::Rect;
    band->color = HEADER;
    RectTransform* h = header->rectTransform();
    // Anchored across the parent's top edge, so a sizeDelta width of 0 means exactly the parent's
    // width.
    h->SetAnchors({0, 1}, {1, 1});
    h->pivot = {0.5f, 1};
    h->anchoredPosition = {0, 0};
    h->sizeDelta = {0, HEADER_HEIGHT};
    Node* titleNode = header->CreateChild("Title");
    frame.title = titleNode->AddComponent<Text>();
    frame.title->text = title;
    frame.title->fontSize = 80;
    frame.title->fontStyle = FontStyle::Bold;
    frame.title->color = Color::White();
    // The 220 side margins keep the title clear of the back button, which is centred at 110 and
    // 140 wide, so it ends at 180.
    titleNode->rectTransform()->Stretch({220, 0}, {220, 0});

    // The back arrow on a light round plate at the header's left, where a player looks for it.
    Node* back = header->CreateChild("BackButton");
    RectTransform* b = back->AddComponent<RectTransform>();
    b->SetAnchors({0, 0.5f}, {0, 0.5f});
    b->anchoredPosition = {110, 0};
    b->sizeDelta = {140, 140};
    // A radius of 70 is half the 140 side, which makes the plate a circle.
    PlayWidgets::Plate(back, PLATE, 70);
    frame.backButton = back->AddComponent<Button>();
    Node* arrow = back->CreateChild("Icon");
    arrow->AddComponent<RectTransform>()->sizeDelta = {96, 96};
    PlayWidgets::Icon(arrow, "Back", 128)->raycastTarget = false;

    Node* viewport = popupNode.CreateChild("Viewport");
    auto* catcher = viewport->AddComponent<Image>();  // takes drags that start between the items
    catcher->shape = Image::Shape::Rect;
    catcher->color = Color::Clear();
    frame.viewport = viewport->rectTransform();
    frame.viewport->Stretch({0, 0}, {0, HEADER_HEIGHT});
    viewport->AddComponent<RectMask>();
    Node* content = viewport->CreateChild("Content");
    RectTransform* c = content->AddComponent<RectTransform>();
    c->SetAnchors({0.5f, 1}, {0.5f, 1});
    // With the pivot and anchors at the top, anchoredPosition.y is the distance scrolled: 0 shows
    // the start of the content and larger values move it up. Both popups rely on this when they
    // choose an opening position.
    c->pivot = {0.5f, 1};
    c->sizeDelta = {contentWidth, 0};
    frame.content = content;
    frame.scrollRect = viewport->AddComponent<ScrollRect>();
    frame.scrollRect->content = c;
    frame.scrollRect->viewport = frame.viewport;
    return frame;
}

}  // namespace lexiloop
