/*
 * Builds a plate with a medal and two lines of text once, hidden, and afterwards only switches its
 * root node on or off. No separate flag is kept: the node's active state is the answer IsShown
 * gives.
 */
#include "shell/intro/IntroFinishedNotice.h"

#include "core/flow/GameConfig.h"
#include "platform/engine/Node.h"
#include "platform/render/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/PlayWidgets.h"

namespace lexiloop {

namespace {
const Color PLATE = Color::FromBytes(0xFF, 0xFF, 0xFF, 0xE6);
const Color INK = Color::FromBytes(0x3A, 0x2E, 0x4F);

// The Text is added before rectTransform() is used, since no RectTransform is added by hand here.
Text* Line(Node& parent, const char* text, float size, FontStyle style, float y, float height) {
    Node* node = parent.CreateChild("Text");
    auto* label = node->AddComponent<Text>();
    label->text = text;
    label->fontSize = size;
    label->fontStyle = style;
    label->color = INK;
    node->rectTransform()->anchoredPosition = {0, y};
    node->rectTransform()->sizeDelta = {800, height};
    return label;
}
}  // namespace

IntroFinishedNotice IntroFinishedNotice::Create(Node& introUI) {
    IntroFinishedNotice notice;
    notice.root = PlayWidgets::Block(&introUI, "FinishedNotice", {0, 30}, {900, 300});
    PlayWidgets::Plate(notice.root, PLATE, 56)->raycastTarget = false;
    Node* medal = PlayWidgets::Block(notice.root, "Medal", {0, 150}, {130, 130});
    PlayWidgets::Icon(medal, "Medal", 128)->raycastTarget = false;
    notice.title = Line(*notice.root, "You finished every level!", 58, FontStyle::Bold, 30, 80);
    notice.message = Line(*notice.root, "Replay any level from the chapters, or play today's daily puzzle.", 38,
                          FontStyle::Regular, -70, 110);
    notice.root->SetActive(false);
    return notice;
}

void IntroFinishedNotice::Refresh(int level) {
    // A level equal to MAX_LEVEL is still to be played, so the notice waits for one past it.
    if (root) root->SetActive(level > GameConfig::MAX_LEVEL);
}

// False before Create. The home screen asks this before activating its own root, so it must go by
// the notice's own flag.
bool IntroFinishedNotice::IsShown() const { return root && root->activeSelf(); }

}  // namespace lexiloop
